// Rebinding the game's keys and pad buttons: a rebound key works its action and the old one no
// longer does, clashes swap or are refused but never leave an action without a key, and the stored
// bindings come back, with unknown or doubled names falling back to the defaults and saying so.

#include "platform/input/DesktopInputRouter.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputModule.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

using Kind = InputEvent::Kind;
using Outcome = InputBindings::Outcome;

// Feeds raw key, pad, finger and mouse events to a DesktopInputRouter and reads back what the game
// would get from a poll: axis values and named events. The fixture's router and the bindings it
// obeys belong to the same test world, so a binding changed through bindings() affects the next
// event sent. A poll takes the gathered events away, which is why some tests poll just to clear a
// release before they go on. The clash and storage tests need no router: they work on plain
// InputBindings values, and the storage one also on PlayerPrefs.
class Rebinding : public ::testing::Test {
protected:
    InputBindings& bindings() { return w->GetModule<InputModule>()->bindings(); }
    InputPoll Poll() {
        InputPoll poll;
        // The clock moves on before the call, so the first poll is at 1/60 s and no two polls
        // share a time.
        router.TakePoll(now += 1.0 / 60.0, poll);
        return poll;
    }
    // "down C", "up Escape", "down Fire1", ... in order.
    static std::vector<std::string> Events(const InputPoll& poll) {
        std::vector<std::string> out;
        for (const auto& e : poll.events) {
            // Events of other kinds, such as touches, are left out, so a test can compare the
            // whole list.
            if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
                out.push_back(std::string(e.kind == Kind::KeyDown ? "down " : "up ") + std::string(KeyCodeName(e.key)));
            if (e.kind == Kind::ControlDown || e.kind == Kind::ControlUp)
                out.push_back((e.kind == Kind::ControlDown ? "down " : "up ") + e.name);
        }
        return out;
    }

    Testing::TestWorld w;
    // Must stay below w: members are built in the order they are declared, and the router is built
    // from that world.
    DesktopInputRouter router{w.world()};
    double now = 0.0;
};

using Seen = std::vector<std::string>;

TEST_F(Rebinding, AReboundKeySteersAndTheOldOneNoLongerDoes) {
    router.Key(KeyCode::LeftArrow, true);
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], -1);
    router.Key(KeyCode::LeftArrow, false);
    // Takes the release away, so that the poll after the rebinding starts with no events waiting.
    Poll();

    // Only slot 0 changes hands. Slot 1 keeps A, which the end of this test relies on.
    ASSERT_EQ(bindings().BindKey(InputAction::SteerLeft, 0, KeyCode::J).outcome, Outcome::Bound);
    router.Key(KeyCode::LeftArrow, true);
    InputPoll old = Poll();
    EXPECT_FLOAT_EQ(old.state.controlAxes["Mouse X"], 0);
    EXPECT_TRUE(Events(old).empty()) << "a default key bound to nothing is silent";
    router.Key(KeyCode::LeftArrow, false);

    router.Key(KeyCode::J, true);
    InputPoll rebound = Poll();
    EXPECT_FLOAT_EQ(rebound.state.controlAxes["Mouse X"], -1);
    EXPECT_EQ(Events(rebound), (Seen{"down LeftArrow"})) << "gameplay sees the action's own key";
    // A, the second left key, still steers; the arrow goes up only when both are released.
    router.Key(KeyCode::A, true);
    // J and A work the same action, so pressing A gives no second "down" and releasing J gives no
    // "up" while A is still held.
    router.Key(KeyCode::J, false);
    EXPECT_TRUE(Events(Poll()).empty());
    router.Key(KeyCode::A, false);
    EXPECT_EQ(Events(Poll()), (Seen{"up LeftArrow"}));
}

TEST_F(Rebinding, ReboundCameraFireAndPadButtonsReachTheGameAsTheirActions) {
    bindings().BindKey(InputAction::Camera, 0, KeyCode::V);
    bindings().BindKey(InputAction::Fire, 0, KeyCode::G);
    bindings().BindPad(InputAction::Fire, 0, GamepadButton::X);
    // These three are the default inputs of camera and fire. They stay pressed for the rest of the
    // test and must not show up in any later poll either.
    router.Key(KeyCode::C, true);
    router.Key(KeyCode::Space, true);
    router.GamepadButtonChanged(GamepadButton::A, true);
    EXPECT_TRUE(Events(Poll()).empty());

    router.Key(KeyCode::V, true);
    router.Key(KeyCode::G, true);
    // Fire from the keyboard shows up twice, as the key Space and as the control Fire1, while the
    // camera is just the key C.
    EXPECT_EQ(Events(Poll()), (Seen{"down C", "down Space", "down Fire1"}));
    router.Key(KeyCode::G, false);
    router.GamepadButtonChanged(GamepadButton::X, true);
    // X adds only the control Fire1, as a pad button brings no Space with it. Y is the camera's
    // default pad button and adds nothing while V holds that action down.
    router.GamepadButtonChanged(GamepadButton::Y, true);
    // C is held already, by V.
    EXPECT_EQ(Events(Poll()), (Seen{"up Space", "up Fire1", "down Fire1"}));
    router.Key(KeyCode::V, false);
    router.GamepadButtonChanged(GamepadButton::Y, false);
    // The camera's C goes up once, when both V and Y have been let go.
    EXPECT_EQ(Events(Poll()), (Seen{"up C"}));
    // X is still down, so fire counts as held although G was released long before.
    EXPECT_TRUE(router.fireHeld());
    // Keys that are no action's are themselves.
    router.Key(KeyCode::Alpha7, true);
    EXPECT_EQ(Events(Poll()), (Seen{"down Alpha7"}));
}

TEST(InputBindings, AClashSwapsOrIsRefusedAndNeverLeavesAnActionWithoutAKey) {
    struct Case {
        const char* what;
        InputAction action;
        int slot;
        KeyCode key;
        Outcome outcome;
        InputAction changed;   // the action whose slots are checked afterwards
        std::array<KeyCode, 2> keys;
    };
    // A swap hands over what the slot held before: Camera takes Space and gives Fire its C. In the
    // same way SteerUp takes D and SteerRight gets UpArrow in slot 1, where D was. Fire's slot 1
    // is empty, so it has nothing to give for the camera's only key and the binding is refused.
    // Within one action the two slots trade places, and that counts as Bound.
    const Case cases[] = {
        {"a free key", InputAction::Fire, 1, KeyCode::G, Outcome::Bound, InputAction::Fire, {KeyCode::Space, KeyCode::G}},
        {"the fire key onto the camera", InputAction::Camera, 0, KeyCode::Space, Outcome::Swapped, InputAction::Fire,
         {KeyCode::C, KeyCode::None}},
        {"the camera's only key into an empty slot", InputAction::Fire, 1, KeyCode::C, Outcome::Refused, InputAction::Camera,
         {KeyCode::C, KeyCode::None}},
        {"a key of the same action", InputAction::SteerLeft, 0, KeyCode::A, Outcome::Bound, InputAction::SteerLeft,
         {KeyCode::A, KeyCode::LeftArrow}},
        {"another steering key", InputAction::SteerUp, 0, KeyCode::D, Outcome::Swapped, InputAction::SteerRight,
         {KeyCode::RightArrow, KeyCode::UpArrow}},
        {"no key", InputAction::Pause, 0, KeyCode::None, Outcome::Refused, InputAction::Pause, {KeyCode::Escape, KeyCode::None}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the defaults, so the rows do not depend on their order.
        InputBindings b;
        EXPECT_EQ(b.BindKey(c.action, c.slot, c.key).outcome, c.outcome);
        EXPECT_EQ(b.Key(c.changed, 0), c.keys[0]);
        EXPECT_EQ(b.Key(c.changed, 1), c.keys[1]);
        // Slot 0 is checked for the actions not named in the case too, since a clash could empty
        // one of those.
        for (int a = 0; a < InputActionCount; ++a)
            EXPECT_NE(b.Key(static_cast<InputAction>(a), 0), KeyCode::None) << InputBindings::ActionName(static_cast<InputAction>(a));
    }
    InputBindings pad;
    // B is the pause button in slot 0, so Pause gets the camera's Y in its place and keeps Back in
    // slot 1.
    const auto swapped = pad.BindPad(InputAction::Camera, 0, GamepadButton::B);
    EXPECT_EQ(swapped.outcome, Outcome::Swapped);
    EXPECT_EQ(swapped.other, InputAction::Pause);
    EXPECT_EQ(pad.PadText(InputAction::Pause), "Y / Back");
    EXPECT_EQ(pad.BindPad(InputAction::SteerLeft, 0, GamepadButton::X).outcome, Outcome::Refused) << "the stick steers";
    pad.ResetToDefaults();
    EXPECT_EQ(pad, InputBindings());
}

TEST(InputBindings, StoredBindingsComeBackAndUnknownOrDoubledNamesFallBackWithALogLine) {
    Testing::TestWorld w;
    InputBindings saved;
    // One key, one pad button and one flag differ from the defaults, so the comparison after
    // loading covers the three kinds of setting.
    saved.BindKey(InputAction::Fire, 0, KeyCode::G);
    saved.BindPad(InputAction::Camera, 1, GamepadButton::LeftShoulder);
    saved.invertPitch = true;
    saved.Save();
    InputBindings loaded;
    loaded.Load();
    EXPECT_EQ(loaded, saved);
    // An entry holds the key names of one action with a space between the slots. An empty slot is
    // left out, and actions still on their defaults are written as well.
    EXPECT_EQ(PlayerPrefs::GetString("Bindings.Keys.Fire"), "G");
    EXPECT_EQ(PlayerPrefs::GetString("Bindings.Keys.SteerLeft"), "LeftArrow A");

    PlayerPrefs::SetString("Bindings.Keys.Camera", "Bananas");
    // A is a known button and Z is not. One bad name discards the whole entry, so slot 1 comes
    // back as RightTrigger instead of staying empty.
    PlayerPrefs::SetString("Bindings.Pad.Fire", "A Z");
    PlayerPrefs::SetString("Bindings.Keys.Pause", "G");   // G is already fire's
    loaded.Load();
    EXPECT_EQ(loaded.Key(InputAction::Camera, 0), KeyCode::C);
    EXPECT_EQ(loaded.Pad(InputAction::Fire, 0), GamepadButton::A);
    EXPECT_EQ(loaded.Pad(InputAction::Fire, 1), GamepadButton::RightTrigger);
    // Fire keeps the doubled G and Pause gives way, so the two never share a key after loading.
    EXPECT_EQ(loaded.Key(InputAction::Pause, 0), KeyCode::Escape);
    EXPECT_EQ(loaded.Key(InputAction::Fire, 0), KeyCode::G);
    EXPECT_EQ(w.log().Count("the stored keys \"Bananas\" for Camera are not known; Camera keeps its default keys"), 1);
    EXPECT_EQ(w.log().Count("the stored pad buttons \"A Z\" for Fire are not known"), 1);
    EXPECT_EQ(w.log().Count("G is stored for both Fire and Pause; Pause keeps its default keys"), 1);
}

TEST_F(Rebinding, InvertPitchTurnsTheStickOver) {
    router.Key(KeyCode::UpArrow, true);
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse Y"], 1);
    // The key stays down across both polls: the flag acts on the axis when it is read and needs no
    // new press.
    bindings().invertPitch = true;
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse Y"], -1);
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], 0);
}

// Not rebinding, but the same router without on-screen controls: a drag that nothing takes turns
// the view through "Mouse X", by its travel in each frame.
using ViewDrag = Rebinding;

TEST_F(ViewDrag, AFingerOrMouseDragOverAScreenWithoutControlsMovesMouseX) {
    router.Finger(7, Kind::TouchDown, {600, 300});
    router.Finger(7, Kind::TouchMove, {610, 300});
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], 10 * DesktopInputRouter::kLookAxisPerPixel);
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], 0) << "no travel this frame";
    // From 610 to 100 is 510 pixels to the left in one frame, enough to hit the limit of -1.
    router.Finger(7, Kind::TouchMove, {100, 300});
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], -1) << "kept in the kit's range";
    router.Finger(7, Kind::TouchUp, {100, 300});
    router.MouseMove({300, 300});
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], 0) << "a pointer that is not pressed turns nothing";
    // The drag is measured from where the button went down, so moving to 280 is 20 pixels to the
    // left. The earlier move without a button does not count.
    router.MouseButton(0, true, {300, 300});
    router.MouseMove({280, 300});
    EXPECT_FLOAT_EQ(Poll().state.controlAxes["Mouse X"], -20 * DesktopInputRouter::kLookAxisPerPixel);
}

} // namespace
} // namespace Engine
