/*
 * Records GUI calls made from components' OnGUI during a frame and checks the resulting list of
 * draw commands. A test hands its drawing code to Drawer, runs a frame and reads the commands from
 * the GuiModule. The colour, matrix and skin are state shared by the calls of one component, so
 * the tests check that each command keeps the values in force when it was made and that the next
 * component starts afresh.
 */
#include "platform/gui/GUI.h"
#include "platform/gui/GUIUtility.h"
#include "platform/runtime/GameObject.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/TextureGenerator.h"
#include "platform/runtime/World.h"
#include "platform/math/MathTestHelpers.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using MathTesting::Near;

namespace {

// An empty callback is skipped, which allows a drawer made with no GUI code at first.
struct GuiDrawer : Component {
    std::function<void()> gui, update;
    void OnGUI() override {
        if (gui) gui();
    }
    void Update() override {
        if (update) update();
    }
};

class GuiFixture : public ::testing::Test {
protected:
    // Makes a new object on each call, so two calls give two separate components in the same GUI
    // pass. The callback runs later, in the frame, so whatever it captures by reference must still
    // exist then.
    GuiDrawer* Drawer(std::function<void()> gui) {
        auto* d = w.Create("drawer")->AddComponent<GuiDrawer>();
        d->gui = std::move(gui);
        return d;
    }

    Testing::TestWorld w;
    // Uses w, so it has to be declared after it: members are initialised in the order of
    // declaration.
    GuiModule* gui = &GuiModule::Of(w.world());
    std::shared_ptr<Texture2D> tex = TextureGenerator::Solid("marker", 80, 40, Color::white);
};

} // namespace

TEST_F(GuiFixture, ARotatedMatrixTravelsWithTheCommand) {
    Drawer([&] {
        // Saved to undo the rotation later; the third command must come out with the identity
        // matrix again.
        const Matrix4x4 kept = GUI::matrix();
        GUIUtility::RotateAroundPivot(90.0f, {640, 360});
        GUI::DrawTexture(Rect(600, 340, 80, 40), tex);
        GUI::DrawTextureWithTexCoords(Rect(600, 160, 80, 400), tex.get(), Rect(1, 0.25f, 1, 5));
        GUI::SetMatrix(kept);
        GUI::DrawTexture(Rect(0, 0, 80, 40), tex);
    });
    w.Frame();

    const auto& commands = gui->commands();
    ASSERT_EQ(commands.size(), 3u);
    const GuiDrawCommand& turned = commands[0];
    EXPECT_EQ(turned.kind, GuiCommandKind::Texture);
    EXPECT_EQ(turned.texture, tex.get());
    // The command keeps the rectangle as it was given; the rotation is held separately in its
    // matrix and applied when the corners are asked for.
    EXPECT_EQ(turned.rect, Rect(600, 340, 80, 40));
    // A quarter turn clockwise on screen (y down) about the pivot: the right end goes to the bottom.
    const auto corners = turned.Corners();
    // The top-left corner is (-40, -20) from the pivot. A clockwise quarter turn with y down makes
    // (x, y) into (-y, x), giving (20, -40) and so (660, 320). The others follow in the order top
    // right, bottom right, bottom left.
    const Vector2 expected[4] = {{660, 320}, {660, 400}, {620, 400}, {620, 320}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(corners[i], expected[i], 1e-3f)) << "corner " << i;
    // The upright box around the turned corners: x from 620 to 660 and y from 320 to 400, so width
    // and height have changed places.
    EXPECT_EQ(turned.Bounds(), Rect(620, 320, 40, 80));

    EXPECT_EQ(commands[1].kind, GuiCommandKind::TextureWithTexCoords);
    EXPECT_EQ(commands[1].uv, Rect(1, 0.25f, 1, 5));
    EXPECT_TRUE(commands[1].matrix == turned.matrix);
    EXPECT_TRUE(commands[2].matrix == Matrix4x4::identity);
}

TEST_F(GuiFixture, ColourAndStyleTintWhatFollows) {
    Drawer([&] {
        GUI::DrawTexture(Rect(0, 0, 10, 10), tex);
        GUI::SetColor(Color(1, 1, 1, 0.7f));
        GUI::DrawTexture(Rect(0, 0, 10, 10), tex);
        // Changes the label style in the current skin, which the label drawn next without a style
        // of its own picks up.
        GUI::skin().label.alignment = TextAnchor::UpperLeft;
        GUI::skin().label.textColor = Color(0.5f, 1, 1, 1);
        GUI::Label(Rect(470, 210, 400, 30), "412.5");
        GUIStyle big;
        big.fontSize = 40;
        big.alignment = TextAnchor::MiddleCenter;
        GUI::SetColor(Color::green);
        GUI::Label(Rect(0, 0, 100, 50), "GO", big);
    });
    w.Frame();

    const auto& c = gui->commands();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].Tint(), Color::white);
    EXPECT_EQ(c[1].Tint(), Color(1, 1, 1, 0.7f));
    EXPECT_EQ(c[2].kind, GuiCommandKind::Label);
    EXPECT_EQ(c[2].text, "412.5");
    EXPECT_EQ(c[2].style.alignment, TextAnchor::UpperLeft);
    // The text colour times the GUI colour, part by part: 0.5 * 1 for red and 1 * 0.7 for alpha.
    EXPECT_EQ(c[2].Tint(), Color(0.5f, 1, 1, 0.7f));
    EXPECT_EQ(c[3].style.fontSize, 40);
    // The style passed to the call is used instead of the skin's label, which was set to the upper
    // left.
    EXPECT_EQ(c[3].style.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(c[3].color, Color::green);
}

TEST_F(GuiFixture, EachComponentStartsFromTheDefaults) {
    // Handed over by address, so it must outlive the frame that draws with it.
    GUISkin custom;
    custom.label.fontSize = 30;
    Drawer([&] {
        // Leaves everything changed behind it.
        GUI::SetColor(Color::red);
        GUIUtility::RotateAroundPivot(45.0f, {10, 10});
        GUI::SetSkin(&custom);
        GUI::Label(Rect(0, 0, 10, 10), "first");
    });
    Drawer([&] { GUI::Label(Rect(0, 0, 10, 10), "second"); });
    w.Frame();
    const auto& c = gui->commands();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].style.fontSize, 30);
    // The first drawer left red, a rotation and its own skin behind, and none of these reach the
    // second.
    EXPECT_EQ(c[1].color, Color::white);
    EXPECT_TRUE(c[1].matrix == Matrix4x4::identity);
    EXPECT_EQ(c[1].style.fontSize, GUISkin{}.label.fontSize);
}

TEST_F(GuiFixture, EachFrameReplacesTheLastOne) {
    int calls = 0;
    Drawer([&] {
        // Draws in the first frame only, so the second one records an empty list.
        if (++calls == 1) GUI::DrawTexture(Rect(0, 0, 1, 1), tex);
    });
    w.Frame();
    EXPECT_EQ(gui->commands().size(), 1u);
    w.Frame();
    EXPECT_TRUE(gui->commands().empty());
    // A frame without commands is counted as well.
    EXPECT_EQ(gui->framesRecorded(), 2u);
}

TEST_F(GuiFixture, OutsideTheGuiPassCallsDoNothing) {
    auto* d = Drawer(nullptr);
    // Update is outside the GUI pass, so the colour set here is dropped: it reads back as white at
    // once and is still white when OnGUI runs.
    d->update = [&] {
        GUI::SetColor(Color::red);
        GUI::DrawTexture(Rect(0, 0, 10, 10), tex);
        GUI::Label(Rect(0, 0, 10, 10), "nope");
        EXPECT_EQ(GUI::color(), Color::white);
        EXPECT_FALSE(GUI::inPass());
    };
    d->gui = [&] {
        EXPECT_TRUE(GUI::inPass());
        EXPECT_EQ(GUI::color(), Color::white);
        GUI::DrawTexture(Rect(0, 0, 10, 10), nullptr);   // a missing texture draws nothing
    };
    w.Frame();
    GUI::DrawTexture(Rect(0, 0, 10, 10), tex);   // between frames
    // Neither the Update calls, the missing texture nor the call after the frame left a command,
    // and none of them wrote to the log.
    EXPECT_TRUE(gui->commands().empty());
    EXPECT_TRUE(w.log().Lines().empty());
}

TEST_F(GuiFixture, ACommandKeepsItsTextureAlive) {
    auto owned = TextureGenerator::Solid("temporary", 2, 2, Color::white);
    // A plain pointer to compare with later; it does not keep the texture alive.
    const Texture2D* raw = owned.get();
    Drawer([&] {
        GUI::DrawTexture(Rect(0, 0, 2, 2), owned);
        // Gives up the test's share in the middle of the pass, leaving the command's keepAlive to
        // hold the texture.
        owned.reset();   // e.g. its component was destroyed after drawing
    });
    w.Frame();
    ASSERT_EQ(gui->commands().size(), 1u);
    EXPECT_EQ(gui->commands()[0].keepAlive.get(), raw);
    // Reading the id through the plain pointer depends on the command still owning the texture
    // after the frame.
    EXPECT_EQ(gui->commands()[0].textureId, raw->id());
}
