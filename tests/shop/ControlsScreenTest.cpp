// The Controls screen's rebinding and settings as a player works them: a key pressed after picking
// a slot is bound (swapped or refused with a message), the sound and display settings are stored,
// applied at once and read back checked, the switches light the current choice, and the overlay
// stills the game's own controls.

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputModule.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "effects/ToggleLook.h"
#include "shop/ControlsScreen.h"
#include "shop/PlayerSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Engine::InputAction;
using Engine::KeyCode;
using Engine::PlayerPrefs;

// The pointers refer to objects created in the world, so they are good for as long as the
// fixture's world is. The helpers below drive the screen through its buttons and key input, then
// run frames where the result needs one.
struct Screen : ::testing::Test {
    Engine::Testing::TestWorld w;
    ControlsScreen* screen = nullptr;
    Engine::Text* message = nullptr;
    Engine::Text* fireKey = nullptr;

    void SetUp() override {
        Engine::World::BuildScope scope(w.world());
        auto* g = w.Create("ControlsScreen");
        screen = g->AddComponent<ControlsScreen>();
        message = w.Create("Message")->AddComponent<Engine::Text>();
        fireKey = w.Create("FireKey")->AddComponent<Engine::Text>();
        screen->message = message;
        // Just the first Fire slot gets a label here, so fireKey is the one text that shows a
        // change of binding.
        screen->labels.push_back({InputAction::Fire, 0, false, fireKey});
        // The on/off switches hold 1 and 0, so Lit gives back the same number that the matching
        // button function takes.
        MakeSwitch(screen->invertPitch, {1, 0});
        MakeSwitch(screen->fullscreen, {1, 0});
        MakeSwitch(screen->vsync, {1, 0});
        MakeSwitch(screen->antialias, {1, 0});
        MakeSwitch(screen->frameCap, {0, 30, 60, 120});
        // The sizes come from the screen itself and are percentages, while the stored setting is a
        // factor: the choice 125 becomes 1.25.
        MakeSwitch(screen->hudScale, ControlsScreen::HudSizes());
        MakeSwitch(screen->renderScale, {0, 50, 75, 100});
    }
    // A face per value, lit or not as the game's switches are.
    void MakeSwitch(ControlsScreen::Switch& choices, const std::vector<int>& values) {
        // The image and its look sit on the same object, since Lit goes from the face to its
        // ToggleLook through GetComponent.
        for (int v : values) {
            auto* face = w.Create("Choice")->AddComponent<Engine::Image>();
            face->gameObject().AddComponent<ToggleLook>();
            choices.push_back({v, face});
        }
    }
    // The value of the one lit button of a switch, after a frame; -1 when none or more than one is.
    int Lit(const ControlsScreen::Switch& choices) {
        // Calling Lit therefore also advances the world by one frame, which matters where a test
        // wants to see an effect before any frame has run.
        w.Frame();
        int lit = -1, count = 0;
        for (const auto& c : choices)
            if (c.face->GetComponent<ToggleLook>()->chosen()) {
                lit = c.value;
                ++count;
            }
        // No switch above has a choice of -1, so it cannot be mistaken for a lit value. Two lit
        // faces fail a test just as none does.
        return count == 1 ? lit : -1;
    }
    // Returns the live bindings by reference, so a check made after a key press sees what that
    // press changed.
    Engine::InputBindings& bindings() { return w->GetModule<Engine::InputModule>()->bindings(); }
    // The tap is only queued by the first call; the screen reacts to it in the frame that follows,
    // so the order matters.
    void Press(KeyCode key) {
        w.input().TapKey(key);
        w.Frame();
    }
};

// Follows one key through a swap, a refusal and a reset. Fire starts on Space and Camera on C, so
// choosing C for Fire has something to swap with.
TEST_F(Screen, APickedSlotTakesTheNextKeyAndTheScreenSaysWhatHappened) {
    w.Frame();
    EXPECT_EQ(fireKey->text, "Space");
    // The text names the action and then the slot, separated by a space, as the scene's buttons
    // pass it.
    screen->btn_RebindKey("Fire 0");
    EXPECT_TRUE(screen->listening());
    // A frame without a key must not end the listening or bind an empty key.
    w.Frame();
    EXPECT_TRUE(screen->listening()) << "nothing pressed yet";
    Press(KeyCode::C);
    EXPECT_FALSE(screen->listening());
    EXPECT_EQ(bindings().Key(InputAction::Fire, 0), KeyCode::C);
    // The replaced key goes to the action that lost its own, so Camera is not left without one.
    EXPECT_EQ(bindings().Key(InputAction::Camera, 0), KeyCode::Space);
    EXPECT_EQ(fireKey->text, "C");
    EXPECT_EQ(message->text, "C was on Camera; Camera now has the one it replaced.");
    // The binding is stored at once as readable key names, under the name of the action.
    EXPECT_EQ(PlayerPrefs::GetString("Bindings.Keys.Fire"), "C");

    // This slot is empty, so there is nothing to give Camera in exchange for Space. The swap would
    // leave Camera with no key, so it is refused and the slot stays at None.
    screen->btn_RebindKey("Pause 1");
    Press(KeyCode::Space);   // the camera's only key now
    EXPECT_EQ(message->text, "Space is the only one Camera has; choose another.");
    EXPECT_EQ(bindings().Key(InputAction::Pause, 1), KeyCode::None);

    screen->btn_ResetBindings();
    // The reset must restore all bindings, not just the ones changed here, and it writes the
    // defaults to the store too: Fire reads "Space" again, not an empty text.
    EXPECT_EQ(bindings(), Engine::InputBindings());
    EXPECT_EQ(PlayerPrefs::GetString("Bindings.Keys.Fire"), "Space");
    // An unknown action must not leave the screen waiting for a key that it could not bind to
    // anything.
    screen->btn_RebindKey("Bananas 0");
    EXPECT_FALSE(screen->listening());
    EXPECT_EQ(w.log().Count("ControlsScreen: no binding \"Bananas 0\" to change"), 1);
}

TEST_F(Screen, SoundAndDisplaySettingsApplyAtOnceAndAreStored) {
    auto* music = w.Create("Music")->AddComponent<Engine::AudioSource>();
    music->clip = Engine::AudioClip::Tone("tune", 440, 5);
    // A looping clip is still audible in the later frames where its volume is measured.
    music->loop = true;
    music->group = Engine::AudioGroup::Music;
    music->Play();
    w.Frame();
    // Three steps of a tenth take the music from 1.0 to 0.7. The checks compare as floats because
    // repeated steps of 0.1 are not exact in binary.
    for (int i = 0; i < 3; ++i) screen->btn_MusicVolume(-0.1f);
    // A step up from full is held at 1.0, and that value is stored even though nothing audible
    // changed.
    screen->btn_EffectsVolume(0.1f);   // already full
    w.Frame();
    EXPECT_FLOAT_EQ(Engine::AudioListener::groupVolume(Engine::AudioGroup::Music), 0.7f);
    // An assertion that stops the test, because front() on an empty list would be undefined.
    ASSERT_EQ(w.audio().Audible().size(), 1u);
    EXPECT_FLOAT_EQ(w.audio().Audible().front().volume, 0.7f) << "the playing music follows at once";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("EffectsVolume"), 1.0f);

    // What a new save shows before any button is pressed. The values chosen below all differ from
    // these, so each switch has to move.
    EXPECT_EQ(Lit(screen->fullscreen), 0);
    EXPECT_EQ(Lit(screen->vsync), 1);
    EXPECT_EQ(Lit(screen->frameCap), 0);
    EXPECT_EQ(Lit(screen->hudScale), 100);
    EXPECT_EQ(Lit(screen->renderScale), 0) << "a fresh save picks AUTO";
    screen->btn_Fullscreen(1);
    screen->btn_VSync(0);
    screen->btn_FrameCap(120);
    // Both scales are chosen in percent, but the HUD size is kept as a factor of 1.25 while the
    // render scale stays the whole number 75.
    screen->btn_HudScale(125);
    screen->btn_RenderScale(75);
    // No frame has run since the presses, so the settings must have been applied inside the button
    // calls themselves.
    const Engine::DisplaySettings& d = Engine::DisplayModule::Of(w.world()).settings();
    EXPECT_TRUE(d.fullscreen);
    EXPECT_FALSE(d.vsync);
    EXPECT_EQ(d.frameCap, 120);
    EXPECT_FLOAT_EQ(d.hudScale, 1.25f);
    EXPECT_EQ(d.renderScale, 75);
    EXPECT_EQ(PlayerPrefs::GetInt("RenderScale"), 75);
    EXPECT_EQ(PlayerPrefs::GetInt("FrameCap"), 120);
    EXPECT_EQ(Lit(screen->fullscreen), 1);
    EXPECT_EQ(Lit(screen->vsync), 0);
    EXPECT_EQ(Lit(screen->frameCap), 120);
    EXPECT_EQ(Lit(screen->hudScale), 125);
    EXPECT_EQ(Lit(screen->renderScale), 75);
    screen->btn_RenderScale(0);
    EXPECT_EQ(Engine::DisplayModule::Of(w.world()).settings().renderScale, 0);
    EXPECT_EQ(Lit(screen->renderScale), 0) << "AUTO";

    // A value no button offers changes nothing and says what the setting takes.
    screen->btn_FrameCap(45);
    // A press with 110 is refused and not rounded to 100 or 125, so the earlier choice of 1.25
    // stays. Values read from the store are treated differently: there a bad one is replaced by an
    // allowed one.
    screen->btn_HudScale(110);
    screen->btn_RenderScale(90);
    EXPECT_EQ(PlayerPrefs::GetInt("FrameCap"), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("HudScale"), 1.25f);
    EXPECT_EQ(PlayerPrefs::GetInt("RenderScale"), 0);
    EXPECT_EQ(w.log().Count("ControlsScreen: 45 is not a frame cap to choose; it takes 0 (none), 30, 60 or 120"), 1);
    EXPECT_EQ(w.log().Count("ControlsScreen: 110 is not a HUD size to choose"), 1);
    EXPECT_EQ(w.log().Count("ControlsScreen: 90 is not a resolution to choose"), 1);
    EXPECT_EQ(Lit(screen->frameCap), 120);
}

// The button passes the wanted state, 1 or 0, and does not flip the current one. That is why a
// second press of the same half has no effect.
TEST_F(Screen, InvertPitchIsASwitchKeptWithTheBindings) {
    EXPECT_EQ(Lit(screen->invertPitch), 0);
    screen->btn_InvertPitch(1);
    EXPECT_TRUE(bindings().invertPitch);
    EXPECT_EQ(Lit(screen->invertPitch), 1);
    screen->btn_InvertPitch(1);   // pressing the lit half again keeps it
    EXPECT_TRUE(bindings().invertPitch);
    screen->btn_InvertPitch(0);
    EXPECT_FALSE(bindings().invertPitch);
    EXPECT_EQ(Lit(screen->invertPitch), 0);
}

// The Settings' SOUND switch off (a fresh save's default): the volumes read OFF, not a level
// nobody hears, and a press says where sound is turned on; switched on, they read as stored.
TEST_F(Screen, TheVolumesReadOffWhileTheSoundSwitchIsOff) {
    Engine::Text* musicText = w.Create("MusicText")->AddComponent<Engine::Text>();
    Engine::Text* effectsText = w.Create("EffectsText")->AddComponent<Engine::Text>();
    screen->musicText = musicText;
    screen->effectsText = effectsText;
    // The overall volume at zero is what the screen takes as sound being off; the two group
    // volumes are left alone.
    Engine::AudioListener::SetVolume(0.0f);
    w.Frame();
    EXPECT_EQ(musicText->text, "OFF");
    EXPECT_EQ(effectsText->text, "OFF");
    screen->btn_MusicVolume(-0.1f);
    // Checked without a frame in between, so the press itself refreshes the text and must not show
    // 90% there.
    EXPECT_EQ(musicText->text, "OFF");
    EXPECT_EQ(message->text, "Sound is off: turn SOUND on in Settings to hear it");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume"), 0.9f) << "the level is still kept";
    Engine::AudioListener::SetVolume(1.0f);
    // Only the effects button is pressed, yet both texts are expected to change: one press
    // refreshes the two of them. The music's 90% is the level stored while the sound was off.
    screen->btn_EffectsVolume(-0.1f);
    EXPECT_EQ(musicText->text, "90%");
    EXPECT_EQ(effectsText->text, "90%");
}

// Anti-aliasing is on unless switched off; the window takes it when it opens, and the screen says so.
TEST_F(Screen, AntiAliasingIsSwitchedForTheNextStart) {
    EXPECT_EQ(Lit(screen->antialias), 1);
    screen->btn_Antialias(1);
    EXPECT_NE(message->text, "Anti-aliasing changes at the next start") << "pressing the lit half changes nothing";
    screen->btn_Antialias(0);
    EXPECT_EQ(Lit(screen->antialias), 0);
    // The default given here is 1, so a result of 0 proves that the key was really written.
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerSettings::kAntialiasKey, 1), 0);
    EXPECT_EQ(message->text, "Anti-aliasing changes at the next start");
    screen->btn_Antialias(1);
    EXPECT_TRUE(PlayerSettings::Stored().antialias);
}

// Five keys get bad values and are read twice. Volumes are limited to 0..1 and the HUD scale to
// its minimum, while a render scale of 90 goes to 100.
TEST(PlayerSettings, StoredValuesOutOfRangeAreReadAsTheNearestAllowedWithOneLinePerKey) {
    Engine::Testing::TestWorld w;
    PlayerPrefs::SetFloat("MusicVolume", 3.0f);
    PlayerPrefs::SetFloat("EffectsVolume", -1e30f);
    PlayerPrefs::SetInt("FrameCap", 45);
    PlayerPrefs::SetFloat("HudScale", 0.1f);
    PlayerPrefs::SetInt("RenderScale", 90);
    PlayerSettings::Stored();   // read again each time a screen opens: still one line per key
    const PlayerSettings::Values v = PlayerSettings::Stored();
    EXPECT_FLOAT_EQ(v.effects, 0.0f);
    EXPECT_EQ(w.log().Count("Settings: EffectsVolume"), 1);
    EXPECT_FLOAT_EQ(v.music, 1.0f);
    // A cap that is not on the list is not moved to a neighbour: 45 lies between 30 and 60 and
    // reads as 0, no cap.
    EXPECT_EQ(v.display.frameCap, 0);
    EXPECT_FLOAT_EQ(v.display.hudScale, PlayerSettings::kHudScaleMin);
    EXPECT_EQ(w.log().Count("Settings: MusicVolume = 3 is out of 0..1; using 1"), 1);
    EXPECT_EQ(w.log().Count("Settings: FrameCap = 45 is not 30, 60, 120 or 0 (none); using none"), 1);
    EXPECT_EQ(w.log().Count("Settings: HudScale"), 1);
    EXPECT_EQ(v.display.renderScale, 100);
    EXPECT_EQ(w.log().Count("Settings: RenderScale = 90 is not 0 (AUTO), 50, 75 or 100; using 100"), 1);
    PlayerPrefs::SetInt("RenderScale", -3);
    EXPECT_EQ(PlayerSettings::Stored().display.renderScale, 0) << "below every scale: AUTO";
    // The next size is the first one above the current: 1.1 is no size of its own and goes to
    // 1.25. From the largest, 1.5, it wraps round to 0.75.
    const std::pair<float, float> scales[] = {{0.75f, 1.0f}, {1.25f, 1.5f}, {1.5f, 0.75f}, {1.1f, 1.25f}};
    for (const auto& [now, next] : scales) EXPECT_FLOAT_EQ(PlayerSettings::NextHudScale(now), next) << now;
}

// Opening has to do three things at once: show the panel, disable the on-screen controls and hide
// what lies beneath. Closing has to undo each of them.
TEST(ControlsOverlay, StillsTheGamesControlsWhileOpenAndHidesThePanelsUnderIt) {
    Engine::Testing::TestWorld w;
    Engine::OnScreenControls* controls = nullptr;
    Engine::GameObject *panel = nullptr, *settings = nullptr, *pause = nullptr;
    ControlsScreen* screen = nullptr;
    {
        Engine::World::BuildScope scope(w.world());
        controls = w.Create("Hud")->AddComponent<Engine::OnScreenControls>();
        settings = w.Create("SettingPanel");
        pause = w.Create("pnPause");
        // Already hidden before the overlay opens, so closing it must not show this one along with
        // the settings panel.
        pause->SetActive(false);
        panel = w.Create("ControlsPanel");
        panel->SetActive(false);
        screen = w.Create("ControlsScreen")->AddComponent<ControlsScreen>();
        screen->panel = panel;
        screen->hideWhileOpen = {settings, pause};
    }
    w.Frame();
    screen->btn_Controls();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(controls->enabled());
    EXPECT_FALSE(settings->activeSelf());
    // The same key that leaves other screens is used here in place of a close button; it takes a
    // frame to be noticed, unlike the direct call above.
    w.input().TapKey(Engine::KeyCode::Escape);   // the back key leaves it too
    w.Frame();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(controls->enabled());
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(pause->activeSelf()) << "only what was shown comes back";
}

} // namespace
