// The layout pass runs only after something it depends on changed, and then in the same frame:
// each kind of change made by gameplay code during a frame shows in that frame's layout, and a
// frame in which nothing changed lays nothing out. Positions are read straight from the transforms
// (which do not bring the layout up to date on their own, unlike screenRect()).

#include "platform/render/DisplayModule.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Presentation.h"
#include "platform/runtime/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/math/MathTestHelpers.h"
#include "support/RectElement.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using MathTesting::Near;

namespace {

// Makes a change from its Update, as gameplay code would, once.
struct ChangeInUpdate : Component {
    std::function<void()> change;
    void Update() override {
        if (change) std::exchange(change, nullptr)();
    }
};

// A 1600 x 720 screen with a canvas that follows its height (scale 1): a full-screen panel holding
// a box in its top-right corner and a bar along its bottom; a second, narrow panel on the left.
struct Screenful {
    Screenful() {
        Presentation::Install(w.world(), 1600, 720);
        canvas = w.Create("canvas")->AddComponent<Canvas>();
        canvas->matchWidthOrHeight = 1.0f;
        panel = Element("panel", &canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        corner = Element("corner", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
        bar = Element("bar", &panel->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0});
        side = Element("side", &canvas->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {300, 0}, {0, 0});
        changer = w.Create("changer")->AddComponent<ChangeInUpdate>();
        w.Frame();
    }

    RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 pivot, Vector2 sizeDelta, Vector2 anchored) {
        return Testing::MakeRectElement(w, name, parent, anchorMin, anchorMax, pivot, sizeDelta, anchored);
    }

    // One frame with `change` made during its Update; returns the layout passes that frame ran.
    uint64_t FrameWith(std::function<void()> change) {
        const uint64_t before = ui().layoutPasses();
        changer->change = std::move(change);
        w.Frame();
        return ui().layoutPasses() - before;
    }

    UiSystem& ui() { return UiSystem::Of(w.world()); }
    DisplayModule& display() { return DisplayModule::Of(w.world()); }

    Testing::TestWorld w;
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* corner = nullptr;
    RectTransform* bar = nullptr;
    RectTransform* side = nullptr;
    ChangeInUpdate* changer = nullptr;
};

class LayoutPass : public ::testing::Test, protected Screenful {};

} // namespace

TEST(LayoutChangeKinds, EachIsLaidOutInTheFrameItIsMadeIn) {
    struct Case {
        const char* what;
        std::function<void(Screenful&)> change;
        RectTransform* Screenful::*probe;
        Vector3 expected;   // the probe's pivot on the screen, in pixels
    };
    const Case cases[] = {
        {"the screen narrows", [](Screenful& t) { t.display().SetSize(1280, 720); }, &Screenful::corner,
         {1270, 710, 0}},
        {"the canvas follows the width", [](Screenful& t) { t.canvas->matchWidthOrHeight = 0.0f; },
         &Screenful::corner, {1587.5f, 707.5f, 0}},   // scale 1.25: 1280 x 576 canvas units
        {"a new reference resolution", [](Screenful& t) { t.canvas->referenceResolution = {1600, 900}; },
         &Screenful::corner, {1592, 712, 0}},   // scale 0.8
        {"a constant pixel size",
         [](Screenful& t) {
             t.canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
             t.canvas->scaleFactor = 2.0f;
         },
         &Screenful::corner, {1580, 700, 0}},
        {"the HUD scale",
         [](Screenful& t) {
             t.canvas->followsHudScale = true;
             DisplaySettings s = t.display().settings();
             s.hudScale = 2.0f;
             t.display().SetSettings(s);
         },
         &Screenful::corner, {1580, 700, 0}},
        {"the parent's size", [](Screenful& t) { t.panel->sizeDelta = Vector2{-200, -100}; },
         &Screenful::corner, {1490, 660, 0}},
        {"the parent's size, set as a size", [](Screenful& t) { t.panel->SetSize({1000, 400}); },
         &Screenful::corner, {1290, 550, 0}},
        {"the anchors", [](Screenful& t) { t.corner->anchorMin = t.corner->anchorMax = Vector2{0, 0}; },
         &Screenful::corner, {-10, -10, 0}},
        {"one anchor", [](Screenful& t) { t.bar->anchorMax = Vector2{0.5f, 0}; }, &Screenful::bar,
         {400, 0, 0}},
        {"the pivot of a stretched element", [](Screenful& t) { t.bar->pivot = Vector2{0, 0}; },
         &Screenful::bar, {0, 0, 0}},
        {"the parent's pivot", [](Screenful& t) { t.panel->pivot = Vector2{0, 0}; }, &Screenful::corner,
         {1590, 710, 0}},   // the panel keeps its place: it moves with its own pivot
    };
    for (const Case& c : cases) {
        Screenful t;
        ASSERT_TRUE(Near(t.corner->transform().position(), {1590, 710, 0}, 1e-3f));
        EXPECT_GE(t.FrameWith([&] { c.change(t); }), 1u) << c.what;
        const Vector3 at = (t.*c.probe)->transform().position();
        EXPECT_TRUE(Near(at, c.expected, 1e-3f)) << c.what << ": at " << at.x << ", " << at.y;
        EXPECT_EQ(t.FrameWith({}), 0u) << c.what << ": the frame after";
    }
}

TEST_F(LayoutPass, AFrameWithNothingChangedLaysNothingOut) {
    const uint64_t elements = ui().elementsLaidOut();
    EXPECT_EQ(FrameWith({}), 0u);
    // Moving an element itself, or writing a value it already has, is not a layout change.
    EXPECT_EQ(FrameWith([&] {
                  corner->transform().SetPosition({400, 300, 0});
                  bar->sizeDelta = Vector2{0, 40};
                  panel->anchorMin = Vector2{0, 0};
              }),
              0u);
    EXPECT_EQ(ui().elementsLaidOut(), elements);
    // A canvas moved off the screen goes back without laying out its elements again.
    EXPECT_EQ(FrameWith([&] { canvas->transform().SetPosition({5, 5, 5}); }), 0u);
    EXPECT_TRUE(Near(canvas->transform().position(), {800, 360, 0}, 1e-3f));
    EXPECT_EQ(ui().elementsLaidOut(), elements);
}

TEST_F(LayoutPass, AnElementMovedToAnotherParentFollowsItsNewParent) {
    EXPECT_GE(FrameWith([&] { corner->transform().SetParent(&side->transform()); }), 1u);
    EXPECT_TRUE(Near(corner->transform().position(), {1590, 710, 0}, 1e-3f)) << "it stays where it was";
    EXPECT_GE(FrameWith([&] { side->sizeDelta = Vector2{400, 0}; }), 1u);
    EXPECT_TRUE(Near(corner->transform().position(), {1690, 710, 0}, 1e-3f));
}

TEST_F(LayoutPass, AnElementShownAgainIsLaidOutForTheScreenItIsShownOn) {
    EXPECT_GE(FrameWith([&] { panel->gameObject().SetActive(false); }), 1u);
    FrameWith([&] { display().SetSize(1280, 720); });
    EXPECT_GE(FrameWith([&] { panel->gameObject().SetActive(true); }), 1u);
    EXPECT_TRUE(Near(corner->transform().position(), {1270, 710, 0}, 1e-3f));
}

TEST_F(LayoutPass, ANewElementAndANewCanvasAreLaidOutInTheirFirstFrame) {
    RectTransform* late = nullptr;
    EXPECT_GE(FrameWith([&] {
                  late = Element("late", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {50, 50}, {-5, -5});
                  display().SetSize(1280, 720);
              }),
              1u);
    EXPECT_TRUE(Near(late->transform().position(), {1275, 715, 0}, 1e-3f));
    Canvas* second = nullptr;
    FrameWith([&] {
        second = w.Create("second")->AddComponent<Canvas>();
        second->scaleMode = CanvasScaleMode::ConstantPixelSize;
    });
    EXPECT_TRUE(Near(second->transform().position(), {640, 360, 0}, 1e-3f));
    EXPECT_EQ(ui().Canvases().size(), 2u);
    FrameWith([&] { second->SetEnabled(false); });
    EXPECT_EQ(ui().Canvases().size(), 1u);
}
