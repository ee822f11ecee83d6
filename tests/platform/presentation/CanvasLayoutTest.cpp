/*
 * Places rectangles on a canvas and checks where they land in screen pixels, for different screen
 * sizes, scale modes, parents and anchors. The fixture makes a canvas on a 1280 x 720 display;
 * Element adds a rectangle below a given parent, and SetScreen resizes the display and refreshes
 * the layout. Element sizes and anchored positions are in canvas units, while screen rectangles
 * are in pixels with the origin at the bottom left, so the canvas scale stands between the two.
 */
#include "platform/ui/Canvas.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Presentation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"
#include "platform/math/MathTestHelpers.h"
#include "support/RectElement.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using MathTesting::Near;

namespace {

::testing::AssertionResult SameRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    // The four values are compared one by one within the tolerance. A NaN fails the test, since a
    // comparison with it is false.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.width - expected.width) <= tolerance && std::fabs(actual.height - expected.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") is not (" << expected.x << ", " << expected.y << ", "
                                         << expected.width << ", " << expected.height << ")";
}

class CanvasFixture : public ::testing::Test {
protected:
    // Tests that do not call SetScreen rely on this size for their expected numbers.
    void SetUp() override {
        Presentation::Install(w.world(), 1280, 720);
        canvasObject = w.Create("canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                           Vector2 pivot, Vector2 sizeDelta, Vector2 anchored) {
        return Testing::MakeRectElement(w, name, parent, anchorMin, anchorMax, pivot, sizeDelta, anchored);
    }

    // The resize and the refresh belong together here, so a test can read positions right after
    // the call without running a frame.
    void SetScreen(int width, int height) {
        DisplayModule::Of(w.world()).SetSize(width, height);
        UiSystem::Of(w.world()).RefreshLayout();
    }

    Testing::TestWorld w;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace

TEST_F(CanvasFixture, ScaleFollowsTheScreenAgainstTheReferenceResolution) {
    canvas->referenceResolution = {800, 600};
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Match 0 uses the width ratio, 1 the height ratio, and values between blend them as powers.
    // For 1600 x 600 against 800 x 600 the ratios are 2 and 1, and halfway gives the square root
    // of 2, not 1.5. For 400 x 1200 the ratios 0.5 and 2 cancel to 1.
    const Case cases[] = {
        {800, 600, 0.0f, 1.0f},     {1600, 1200, 0.5f, 2.0f},   {1600, 600, 0.0f, 2.0f},
        {1600, 600, 1.0f, 1.0f},    {1600, 600, 0.5f, std::sqrt(2.0f)}, {400, 1200, 0.5f, 1.0f},
        {1920, 1080, 1.0f, 1.8f},   {1920, 1080, 0.0f, 2.4f},
    };
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactorFor(c.width, c.height), c.scale, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    // In this mode the given factor is used as it is, whatever the screen or the reference
    // resolution.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor(1920, 1080), 1.5f);
}

TEST_F(CanvasFixture, CoversTheScreenInReferenceUnits) {
    canvas->referenceResolution = {640, 360};
    // Follows the width: 1920 / 640 = 3.
    canvas->matchWidthOrHeight = 0.0f;
    SetScreen(1920, 1080);
    RectTransform& root = canvas->rectTransform();
    EXPECT_FLOAT_EQ(canvas->appliedScaleFactor(), 3.0f);
    // The local rectangle is in canvas units around the central pivot, hence the negative corner;
    // the screen rectangle is three times as large and starts at 0.
    EXPECT_TRUE(SameRect(root.rect(), Rect(-320, -180, 640, 360)));
    EXPECT_TRUE(SameRect(root.screenRect(), Rect(0, 0, 1920, 1080)));
}

TEST_F(CanvasFixture, AnchorsPivotAndSizeGiveThePixelRect) {
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    Transform* root = &canvasObject->transform();
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, size, anchored;
        Rect screen;   // bottom-left origin, y up
    };
    // With one canvas unit to a pixel, the pivot sits at the anchor plus the anchored position.
    // For the top-right case that is (1275, 715), and taking off the full 200 x 80 gives (1075,
    // 635). Where the anchors differ, the size is added to the distance between them: 1280 - 40 =
    // 1240 wide, centred on 640, so it starts at 20.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {64, 64}, {10, 20}, {10, 20, 64, 64}},
        {"top-right corner, pivot inside", {1, 1}, {1, 1}, {1, 1}, {200, 80}, {-5, -5}, {1075, 635, 200, 80}},
        {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {-40, 30}, {0, 10}, {20, 10, 1240, 30}},
        {"stretched everywhere with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}, {50, 50, 1180, 620}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = Element(c.what, root, c.anchorMin, c.anchorMax, c.pivot, c.size, c.anchored);
        EXPECT_TRUE(SameRect(rt->screenRect(), c.screen)) << c.what;
        // Reading the anchored position back must give the value put in, so the layout has not
        // altered it.
        EXPECT_TRUE(Near(rt->anchoredPosition(), c.anchored, 1e-3f)) << c.what;
    }
}

TEST_F(CanvasFixture, NestedElementsAndTheGuiRect) {
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    // The pivot is the top-left corner, at (20, 720 - 20 = 700); 300 units of height below it put
    // the bottom at 400.
    RectTransform* panel = Element("panel", &canvasObject->transform(), {0, 1}, {0, 1}, {0, 1}, {400, 300}, {20, -20});
    // Anchored to the panel's bottom-right corner at (420, 400), so its own bottom-right corner is
    // at (410, 410) and its left edge at 410 - 120 = 290. Counted from the top, its y is 720 - 410
    // - 40 = 270.
    RectTransform* button = Element("button", &panel->transform(), {1, 0}, {1, 0}, {1, 0}, {120, 40}, {-10, 10});
    EXPECT_TRUE(SameRect(panel->screenRect(), Rect(20, 400, 400, 300)));
    EXPECT_TRUE(SameRect(button->screenRect(), Rect(290, 410, 120, 40)));
    // The same place with y counted down from the top, as GUI rectangles are.
    EXPECT_TRUE(SameRect(button->guiRect(), Rect(290, 270, 120, 40)));
}

TEST_F(CanvasFixture, ElementsKeepTheirAnchoringWhenTheScreenChanges) {
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform* corner = Element("corner", &canvasObject->transform(), {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10});
    RectTransform* bar = Element("bar", &canvasObject->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0});
    SetScreen(1920, 1080);
    // The corner stays 10 pixels inside the new top right: 1920 - 10 - 100 = 1810 and 1080 - 10 -
    // 100 = 970.
    EXPECT_TRUE(SameRect(corner->screenRect(), Rect(1810, 970, 100, 100)));
    // A width of 0 between anchors at both sides means exactly the parent's width, so the bar
    // grows with the screen.
    EXPECT_TRUE(SameRect(bar->screenRect(), Rect(0, 0, 1920, 40)));
    EXPECT_TRUE(Near(corner->anchoredPosition(), {-10, -10}, 1e-3f));
}

TEST_F(CanvasFixture, TransformPositionIsScreenPixelsAtAnyScale) {
    canvas->referenceResolution = {640, 360};
    // Both the width and the height ratio are 2, so the match setting plays no part.
    SetScreen(1280, 720);   // scale 2
    RectTransform* icon = Element("icon", &canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                  {32, 32}, {0, 0});
    // The world position is that of the pivot, in pixels and not in canvas units.
    EXPECT_TRUE(Near(icon->transform().position(), {640, 360, 0}, 1e-3f));
    // Gameplay code moves an icon to a projected point by its world position.
    icon->transform().SetPosition({100, 50, 7});
    // 32 units at scale 2 are 64 pixels, so the rectangle starts 32 pixels left of and below (100,
    // 50).
    EXPECT_TRUE(SameRect(icon->screenRect(), Rect(68, 18, 64, 64)));
    // The offset from the centre turned back into canvas units: (100 - 640) / 2 = -270 and (50 -
    // 360) / 2 = -155.
    EXPECT_TRUE(Near(icon->anchoredPosition(), {-270, -155}, 1e-3f));
    // Half its pixel-adjusted size is half its size in canvas units, whatever the scale.
    EXPECT_FLOAT_EQ(Canvas::PixelAdjustRect(*icon).width, 32.0f);
}

TEST_F(CanvasFixture, ACanvasUnderAMovingObjectStaysOnTheScreen) {
    GameObject* target = w.Create("target");
    // Far from the origin, and turned below, so any influence of the parent's pose on the canvas
    // would show in the screen rectangle.
    target->transform().SetPosition({500, 20, -300});
    target->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    GameObject* child = w.Create("target canvas", &target->transform());
    auto* inner = child->AddComponent<Canvas>();
    inner->scaleMode = CanvasScaleMode::ConstantPixelSize;
    UiSystem::Of(w.world()).RefreshLayout();
    EXPECT_TRUE(SameRect(inner->rectTransform().screenRect(), Rect(0, 0, 1280, 720)));
}

TEST_F(CanvasFixture, AnInactivePanelIsLaidOutForTheScreenItIsShownOn) {
    RectTransform* panel = Element("panel", &canvasObject->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* button = Element("button", &panel->transform(), {1, 0}, {1, 0}, {1, 0}, {100, 50}, {0, 0});
    SetScreen(1280, 720);
    panel->gameObject().SetActive(false);
    // The layout is refreshed while the panel is inactive, so the button may still hold its place
    // for the old screen until the panel is shown.
    SetScreen(1920, 1080);   // the screen turns while the panel is hidden
    panel->gameObject().SetActive(true);
    UiSystem::Of(w.world()).RefreshLayout();
    // Needs scale 1.5 for the new screen: the 100 x 50 button becomes 150 x 75 and ends at the
    // right edge.
    EXPECT_TRUE(SameRect(button->screenRect(), Rect(1920 - 150, 0, 150, 75)));
}
