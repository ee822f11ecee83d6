// The on-screen control layout: what a drag stores, how a stored place is applied (and when it is
// not), one control's keys apart from another's, and a stored place beyond today's screen shown
// inside it while the store keeps it.

#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shop/ControlFamilies.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using Engine::PlayerPrefs;
using Engine::Vector3;

// The keys are sorted so a test can compare them with a list written in alphabetical order,
// whatever order the store returns its entries in.
std::vector<std::string> StoredKeys() {
    std::vector<std::string> keys;
    for (const auto& e : PlayerPrefs::Store()->Entries()) keys.push_back(e.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// GoogleTest builds a new fixture for each test, so every test below runs in a world of its own
// and sets up the controls it needs.
struct Layout : ::testing::Test {
    Engine::Testing::TestWorld w;

    Engine::PointerEventData At(float x, float y) {
        Engine::PointerEventData e;
        e.position = {x, y};
        return e;
    }
};

// Covers both kinds of component, a drop and a drag, since either one could write a default by
// mistake. Three frames run so that a write made after the first one would show up in the key list
// too.
TEST_F(Layout, AFreshInstallKeepsEveryControlAtItsScenePositionAndWritesNothing) {
    auto* stick = w.Create("Stick");
    stick->transform().SetPosition({150, 120, 0});
    auto* drop = stick->AddComponent<Movement_Drop>();
    drop->Movement = stick;
    auto* editorFire = w.Create("FireHandle");
    editorFire->transform().SetPosition({900, 100, 0});
    editorFire->AddComponent<Fire_Drag>()->Fire = editorFire;
    w.Frames(3);
    EXPECT_EQ(stick->transform().position(), (Vector3{150, 120, 0}));
    EXPECT_EQ(editorFire->transform().position(), (Vector3{900, 100, 0}));
    EXPECT_TRUE(StoredKeys().empty());
}

// Two moves are sent and no end-of-drag event, so the store has to be written by each OnDrag call.
// The flag and x are checked after the first move; the second then replaces 300 with 310.5.
TEST_F(Layout, EachDragMoveStoresThePointerAndTheNextStartPlacesTheControlThere) {
    auto* handle = w.Create("Movement");
    auto* drag = handle->AddComponent<Movement_Drag>();
    drag->Movement = handle;
    w.Frame();
    auto first = At(300, 200);
    drag->OnDrag(first);
    EXPECT_EQ(PlayerPrefs::GetString("Customized7"), "true");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MovementX"), 300);
    auto last = At(310.5f, 222);
    drag->OnDrag(last);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MovementX"), 310.5f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MovementY"), 222);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MovementZ"), 0);
    // The component's own copy has to agree with the three stored floats, including the z of 0
    // that a pointer position does not supply.
    EXPECT_EQ(drag->ButtonPosition, (std::array<float, 3>{310.5f, 222, 0}));

    // In play, on another object: placed at the last position written, and held there.
    auto* stick = w.Create("Stick");
    // The scene position differs from the stored one on both axes, so the check after the frame
    // cannot pass unless the store was applied.
    stick->transform().SetPosition({10, 10, 0});
    stick->AddComponent<Movement_Drop>()->Movement = stick;
    w.Frame();
    EXPECT_EQ(stick->transform().position(), (Vector3{310.5f, 222, 0}));
    // Moves the control away after it was placed. One more frame brings it back, which shows that
    // the place is applied again on later frames and not just at the start.
    stick->transform().SetPosition({0, 0, 0});
    w.Frame();
    EXPECT_EQ(stick->transform().position(), (Vector3{310.5f, 222, 0}));
}

TEST_F(Layout, OnlyTheExactTextTrueCustomizesAndMissingPositionKeysReadAsZero) {
    // One row gives the text of the flag, whether FireX is written at all, and where the button
    // must stand after a frame.
    struct Case {
        const char* flag;
        bool storeX;
        Vector3 expected;
    };
    const Case cases[] = {
        {"true", true, {40, 0, 0}},      // y and z missing: 0
        {"true", false, {0, 0, 0}},      // every position key missing: the origin
        {"True", true, {500, 60, 0}},    // not "true": the scene position
        {"1", true, {500, 60, 0}},
        {"", true, {500, 60, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        // Without this the FireX of 40 from the first row would still be there for the second,
        // which needs every position key to be missing.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString("Customized1", c.flag);
        if (c.storeX) PlayerPrefs::SetFloat("FireX", 40);
        auto* button = w.Create("FireButton");
        button->transform().SetPosition({500, 60, 0});
        auto* drop = button->AddComponent<Fire_Drop>();
        drop->Fire = button;
        w.Frame();
        EXPECT_EQ(button->transform().position(), c.expected);
        // For a refused flag the copy stays 0 although FireX holds 40, so the stored numbers are
        // not taken over either. The std::string makes this a comparison of text and not of
        // pointers.
        EXPECT_EQ(drop->ButtonPosition[0], c.flag == std::string("true") ? (c.storeX ? 40.0f : 0.0f) : 0.0f);
    }
}

TEST_F(Layout, DraggingOneControlLeavesEveryOtherControlsKeysAlone) {
    // Two keys the Reload control does not use, given values that a stray write or a cleared store
    // would change.
    PlayerPrefs::SetString("Customized2", "true");
    PlayerPrefs::SetFloat("ZoomX", 7);
    auto* handle = w.Create("Reload");
    auto* drag = handle->AddComponent<Reload_Drag>();
    drag->Reload = handle;
    w.Frame();
    auto e = At(64, 32);
    drag->OnDrag(e);
    // Comparing the whole list catches extra keys as well as lost ones: the two seeded above, plus
    // the flag and three coordinates that one drag writes.
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"Customized2", "Customized8", "ReloadX", "ReloadY", "ReloadZ", "ZoomX"}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ZoomX"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Customized2"), "true");
}

// The names are compared as literal text because layouts are stored under them: a key spelled
// differently, even to tidy up "Gernade", would no longer find the place a player had saved.
TEST_F(Layout, TheElevenFamiliesUseTheirOwnKeys) {
    EXPECT_EQ(Fire_Drag::Position().customizedKey(), "Customized1");
    EXPECT_EQ(Movement_Drag::Position().xKey(), "MovementX");
    EXPECT_EQ(Gernade_Drag::Position().customizedKey(), "Customized11");
    EXPECT_EQ(Gernade_Drag::Position().xKey(), "GernadeX");
    EXPECT_EQ(Crouch_Drag::Position().customizedKey(), "Customized10");
    EXPECT_EQ(GunChange_Drag::Position().xKey(), "GunChangeX");
}

TEST_F(Layout, ResetClearsTheStoreAndPutsTheHandleBackWhereTheSceneHadIt) {
    auto* handle = w.Create("Fire");
    handle->transform().SetPosition({1000, 90, 0});
    auto* drag = handle->AddComponent<Fire_Drag>();
    drag->Fire = handle;
    // This frame runs while the handle still stands at 1000, 90, before a drag stores anything,
    // and that is the place the reset has to bring back.
    w.Frame();
    auto e = At(200, 300);
    drag->OnDrag(e);
    w.Frame();
    EXPECT_EQ(handle->transform().position(), (Vector3{200, 300, 0}));
    // After the reset both halves are checked: the handle returns on the next frame, and the flag
    // and x are gone from the store, not overwritten with the scene position.
    drag->ResetLayout();
    w.Frame();
    EXPECT_EQ(handle->transform().position(), (Vector3{1000, 90, 0}));
    EXPECT_FALSE(PlayerPrefs::HasKey("Customized1"));
    EXPECT_FALSE(PlayerPrefs::HasKey("FireX"));
}

TEST_F(Layout, AStoredPlaceBeyondTheScreenIsShownWholeOnItWithoutChangingTheStore) {
    // Made on a 2560 x 1440 window; shown on the 1280 x 720 one.
    PlayerPrefs::SetString("Customized1", "true");
    PlayerPrefs::SetFloat("FireX", 2400);
    PlayerPrefs::SetFloat("FireY", -50);
    Engine::GameObject* button = nullptr;
    {
        Engine::World::BuildScope scope(w.world());
        auto* canvas = w.Create("Canvas");
        // With a constant pixel size the 100 x 80 of the button counts in screen pixels, which the
        // expected numbers below depend on.
        canvas->AddComponent<Engine::Canvas>()->scaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
        button = w.Create("FireButton", &canvas->transform());
        auto* rect = button->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = {100, 80};   // pivot in the middle
        button->AddComponent<Fire_Drop>()->Fire = button;
    }
    w.Frame();
    // Half the button's size is kept free at each edge it would cross: x is 1280 - 50 = 1230, and
    // y rises from -50 to 0 + 40 = 40.
    EXPECT_EQ(button->transform().position(), (Vector3{1230, 40, 0}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("FireX"), 2400);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("FireY"), -50);
}

TEST_F(Layout, AStoredPlaceThatIsNoPlaceOnAScreenLeavesTheControlWhereTheSceneHasItSaidOnce) {
    // Not a number, infinite, finite but huge, and past the limit on the negative side: the last
    // one shows that the range is checked in both directions.
    const float cases[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f,
                           -ControlPosition::kFarthestPlace * 2};
    for (const float bad : cases) {
        Engine::PreferenceStore* bound = PlayerPrefs::Store();   // said again for a new case
        PlayerPrefs::Bind(nullptr);
        PlayerPrefs::Bind(bound);
        // Messages from the previous case would otherwise be counted along with this one's.
        w.log().Clear();
        PlayerPrefs::SetString("Customized1", "true");
        // The x is a good value on purpose. One bad coordinate has to reject the whole place, so
        // the button stays at x 500 and does not move to 300.
        PlayerPrefs::SetFloat("FireX", 300);
        PlayerPrefs::SetFloat("FireY", bad);
        // Two buttons start one after the other with the same bad value, and the count after the
        // loop must still be one message.
        for (int start = 0; start < 2; ++start) {
            Engine::GameObject* button = nullptr;
            {
                Engine::World::BuildScope scope(w.world());
                button = w.Create("FireButton");
                button->transform().SetPosition({500, 60, 0});
                button->AddComponent<Fire_Drop>()->Fire = button;
            }
            w.Frame();
            EXPECT_EQ(button->transform().position(), (Vector3{500, 60, 0})) << bad;
            Engine::Object::Destroy(button);
            w.Frame();
        }
        EXPECT_EQ(w.log().Count("Controls: the stored FireY"), 1) << bad;
    }
}

// The function is static and works on plain numbers, so no world is needed. The rectangle's edges
// are the position plus the extent, which lets a row describe any pivot.
TEST(KeptInside, MovesTheLeastThatKeepsTheRectangleWhole) {
    const Engine::Vector2 screen{800, 600};
    struct Case {
        Vector3 at;
        Engine::Rect extent;   // relative to the position
        Vector3 shown;
    };
    // In the second row the left edge is at -30 - 50 = -80 and moves to 0, giving x 50, while the
    // top edge at 700 + 50 = 750 moves down to 600, giving y 550. In the last the width of 1000
    // cannot fit into 800, so the middle goes to 400. The first row's z of 5 passes through
    // unchanged.
    const Case cases[] = {
        {{400, 300, 5}, {-50, -50, 100, 100}, {400, 300, 5}},   // inside: untouched
        {{-30, 700, 0}, {-50, -50, 100, 100}, {50, 550, 0}},    // off two edges
        {{790, 10, 0}, {-100, 0, 100, 40}, {790, 10, 0}},       // a top-right pivot that just fits
        {{900, 10, 0}, {-100, 0, 100, 40}, {800, 10, 0}},
        {{100, 100, 0}, {-500, -10, 1000, 20}, {400, 100, 0}},  // wider than the screen: centred
    };
    for (const Case& c : cases) EXPECT_EQ(ControlPosition::KeptInside(c.at, c.extent, screen), c.shown);
}

} // namespace
