// The SDL input backend with events SDL itself delivers: keys and mouse buttons pushed onto its
// queue, and a virtual game controller (no window, no hardware).

#include "platform/backends/sdl/SdlInput.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

// Feeds the backend through SDL's own event queue and a virtual joystick, then compares what a
// poll hands back with lists of text. Poll moves the fixture's clock on by a sixtieth of a second
// and returns a fresh InputPoll, and Describe flattens its events into strings so that their order
// is checked too. A pad test calls PlugInPad before it sets a button or axis. TearDown then
// removes whatever pad the test left attached, before the backend itself goes.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = std::make_unique<SdlInput>(w.world(), nullptr);
        // A skip here keeps the test body from running, but TearDown still runs, so it has to cope
        // with a pad that was never attached.
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) GTEST_SKIP() << "no SDL game controller support";
    }
    void TearDown() override {
        // The handle is closed before its device is detached, and both go while the backend still
        // exists, so no SDL joystick call follows the backend's destructor.
        if (pad) SDL_JoystickClose(pad);
        if (padIndex >= 0) SDL_JoystickDetachVirtual(padIndex);
        input.reset();
    }

    InputPoll Poll() {
        InputPoll poll;
        input->Poll(now += 1.0 / 60.0, poll);
        return poll;
    }
    static std::vector<std::string> Describe(const InputPoll& poll) {
        std::vector<std::string> out;
        for (const auto& e : poll.events) {
            // Event kinds without a branch here are dropped, so a matching list does not prove
            // that the poll held nothing else.
            if (e.kind == Kind::ControlDown) out.push_back("down " + e.name);
            else if (e.kind == Kind::ControlUp) out.push_back("up " + e.name);
            else if (e.kind == Kind::KeyDown) out.push_back("key " + std::string(KeyCodeName(e.key)));
            else if (e.kind == Kind::MouseDown) out.push_back("mouse " + std::to_string(e.id));
        }
        return out;
    }
    // A standard pad: buttons and axes in SDL's game controller order.
    void PlugInPad() {
        // The counts are the sizes of SDL's controller enums, so the SDL_CONTROLLER constants can
        // be used directly as joystick axis and button numbers.
        padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // check HasFatalFailure before they touch pad.
        ASSERT_GE(padIndex, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(padIndex);
        ASSERT_TRUE(pad) << SDL_GetError();
        Poll();   // the backend opens it
    }

    Testing::TestWorld w;
    std::unique_ptr<SdlInput> input;
    SDL_Joystick* pad = nullptr;
    // Zero is a valid device index, so -1 marks that nothing is attached.
    int padIndex = -1;
    double now = 0.0;
};

TEST_F(SdlInputTest, KeysAndTheMouseArriveMapped) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_C;
    // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
    // again.
    SDL_PushEvent(&e);
    e.key.repeat = 1;   // auto-repeat: not a new press
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 100;   // points from the top
    SDL_PushEvent(&e);
    const InputPoll poll = Poll();
    // Three pushes give three entries, but not one each: the repeat adds none, while the left
    // button arrives both as mouse 0 and as the Fire1 control.
    EXPECT_EQ(Describe(poll), (std::vector<std::string>{"key C", "mouse 0", "down Fire1"}));
    // The vertical position is flipped against a height of 720: 720 - 100 = 620.
    EXPECT_EQ(poll.events[1].position, Vector2(640, 620));   // pixels from the bottom
}

TEST_F(SdlInputTest, ScancodesMapToTheGamesKeys) {
    // Two scancodes, Escape and the Back key, lead to the same game key. Caps Lock shows that a
    // key the game does not use gives None.
    const std::pair<SDL_Scancode, KeyCode> cases[] = {
        {SDL_SCANCODE_W, KeyCode::W},         {SDL_SCANCODE_UP, KeyCode::UpArrow}, {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape}, {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_9, KeyCode::Alpha9},     {SDL_SCANCODE_F12, KeyCode::F12},   {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [scancode, key] : cases) EXPECT_EQ(SdlInput::KeyFromScancode(scancode), key) << scancode;
}

TEST_F(SdlInputTest, AGamepadSteersFiresGoesBackAndSwitchesTheView) {
    PlugInPad();
    if (HasFatalFailure()) return;
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);   // pushed away: up
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
    // B is pressed after Y here, yet its Escape is expected before Y's C: the order of these calls
    // does not matter.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    InputPoll poll = Poll();
    EXPECT_EQ(Describe(poll), (std::vector<std::string>{"down Fire1", "key Escape", "key C"}));   // in button order
    EXPECT_NEAR(poll.state.controlAxes.at("Mouse X"), 1.0f, 1e-3f);
    EXPECT_NEAR(poll.state.controlAxes.at("Mouse Y"), 1.0f, 1e-3f);
    // The one stick feeds two tables, the on-screen control axes and the device axes. Vertical has
    // its sign flipped as well, from -32768 to +1.
    EXPECT_NEAR(poll.state.axes.at("Vertical"), 1.0f, 1e-3f);

    // Letting go of A while the trigger is pulled keeps firing; releasing the trigger stops.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // This poll takes in the trigger while A is still down, so the release of A is seen on its own
    // in the next one.
    Poll();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    EXPECT_TRUE(Describe(Poll()).empty());
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_EQ(Describe(Poll()), (std::vector<std::string>{"up Fire1"}));
}

TEST_F(SdlInputTest, UnpluggingThePadReleasesEverything) {
    PlugInPad();
    if (HasFatalFailure()) return;
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Poll();
    SDL_JoystickClose(pad);
    // Clearing pad and padIndex keeps TearDown from closing and detaching the same pad a second
    // time.
    pad = nullptr;
    SDL_JoystickDetachVirtual(padIndex);
    padIndex = -1;
    const InputPoll poll = Poll();
    // Nobody let go of A, so the backend has to make up the release itself, or Fire1 would stay
    // held.
    EXPECT_EQ(Describe(poll), (std::vector<std::string>{"up Fire1"}));
    // The axis entry must stay in the map with a zero, since at() throws for a missing name.
    EXPECT_EQ(poll.state.controlAxes.at("Mouse X"), 0.0f);
}

} // namespace
} // namespace Engine
