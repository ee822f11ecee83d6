// An automated player's input laid over the device's: both reach the game, its fingers go through
// the UI's hit testing, and its presses and releases fall in separate frames.

#include "platform/backends/scripted/ScriptedInput.h"
#include "platform/input/AutomationInput.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/SystemInfo.h"
#include "platform/input/TouchControls.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using InputKind = InputEvent::Kind;

class AutomationInputTest : public ::testing::Test {
protected:
    AutomationInputTest() : overlay(AutomationInput::Install(w.world())) {}
    Testing::TestWorld w;
    AutomationInput* overlay;

    // A 200 x 60 button at (100, 500) on a canvas of screen pixels, counting its clicks.
    void MakeButton(int& clicks) {
        auto* canvas = w.Create("canvas")->AddComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
        GameObject* b = w.Create("button", &canvas->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = Vector2::zero;
        rt->sizeDelta = {200, 60};
        rt->SetAnchoredPosition({100, 500});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
        w.Frame();
    }
};

TEST_F(AutomationInputTest, DeviceAndAutomatedInputBothReachTheGame) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(AutomationInput::Install(w.world()), overlay);   // laid over once
    EXPECT_EQ(ScriptedInput::Install(w.world()), &w.input());    // the device is still found under it
    w.input().PressKey(KeyCode::Q);
    w.input().SetControlAxis("Mouse X", 0.2f);
    w.input().SetControlAxis("Mouse Y", 0.5f);
    overlay->router().Key(KeyCode::B, true);
    overlay->router().PadStick({-0.6f, 0.05f}, /*deadZone=*/false);   // a virtual pad reads exactly
    overlay->router().PadButtonChanged(PadButton::Fire, true);
    w.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    // Axis by axis, the larger deflection wins.
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse X"), -0.6f);
    EXPECT_FLOAT_EQ(TouchControls::GetAxis("Mouse Y"), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    EXPECT_TRUE(TouchControls::GetButton("Fire1"));
}

TEST_F(AutomationInputTest, QueuedFingerActionsRunOnePerPollAndPressUiButtons) {
    int clicks = 0;
    MakeButton(clicks);

    overlay->Queue([](DesktopInputRouter& router, double) {
        router.Finger(7, InputKind::TouchDown, {150, 520});
        return true;
    });
    overlay->Queue([](DesktopInputRouter& router, double) {
        router.Finger(7, InputKind::TouchUp, {150, 520});
        return true;
    });
    w.Frame();
    EXPECT_TRUE(overlay->busy());
    EXPECT_EQ(clicks, 0);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_GE(Input::GetTouch(0).fingerId, AutomationInput::kFirstPointer);   // clear of the device's fingers
    w.Frame();
    EXPECT_FALSE(overlay->busy());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    // An action that is not done runs again at the next poll, and holds back the ones behind it.
    int runs = 0;
    overlay->Queue([&](DesktopInputRouter&, double) { return ++runs == 3; });
    bool after = false;
    overlay->Queue([&](DesktopInputRouter&, double) { return after = true; });
    w.Frames(3);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(after);
    w.Frame();
    EXPECT_TRUE(after);
}

// A panel over everything (an advert) takes every new touch: the button under it stays unpressed
// until the panel goes.
TEST_F(AutomationInputTest, APanelOverEverythingTakesTheTouchesFromTheUiUnderIt) {
    int clicks = 0;
    MakeButton(clicks);
    auto tap = [&] {
        overlay->Queue([](DesktopInputRouter& router, double) {
            router.Finger(7, InputKind::TouchDown, {150, 520});
            return true;
        });
        overlay->Queue([](DesktopInputRouter& router, double) {
            router.Finger(7, InputKind::TouchUp, {150, 520});
            return true;
        });
        w.Frames(2);
    };
    UiSystem* ui = w->GetModule<UiSystem>();
    ASSERT_NE(ui, nullptr);
    ui->SetPointersBlocked(true);
    tap();
    EXPECT_EQ(clicks, 0);
    ui->SetPointersBlocked(false);
    tap();
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutomationInputTest, ItsTiltAndGyroscopeReplaceTheDevicesOnceSet) {
    w.input().SetAcceleration({0.3f, 0.0f, -0.9f});
    w.Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.3f, 0.0f, -0.9f));   // the device's until the overlay speaks

    overlay->Tilt({0.0f, -0.5f, -0.8f});
    overlay->SetGyroscopePresent(true);
    w.Frame();
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, -0.5f, -0.8f));
    EXPECT_TRUE(SystemInfo::supportsGyroscope());
    Input::gyro().SetEnabled(true);
    EXPECT_EQ(Input::gyro().gravity(), Vector3(0.0f, -0.5f, -0.8f));   // held still: all of it is gravity

    overlay->SetGyroscopePresent(false);
    w.Frame();
    EXPECT_FALSE(SystemInfo::supportsGyroscope());
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f, -0.5f, -0.8f));
}

} // namespace
