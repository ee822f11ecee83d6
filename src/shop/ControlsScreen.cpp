/*
 * Lets the player change bindings, sound, display and control layout. The setting handlers write
 * straight to the owner of the state, the input bindings or PlayerSettings, and then Refresh
 * redraws labels and switches from what is stored, so no copy is kept here that could go stale.
 * Rebinding spans frames: Listen notes the device's press count, Update sees it move and binds the
 * latest press, and Finish saves and reports the outcome. Opening the overlay records what it
 * switched off in _stilled and _hidden, and btn_ControlsBack restores from those lists.
 */
#include "shop/ControlsScreen.h"

#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/OnScreenControls.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "shop/ControlDrag.h"
#include "shop/ControlDrop.h"
#include "shop/PlayerSettings.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include <sstream>

using Engine::InputAction;
using Engine::InputBindings;

ControlsScreen::ControlsScreen() {
    Receive("btn_Controls", &ControlsScreen::btn_Controls);
    Receive("btn_ControlsBack", &ControlsScreen::btn_ControlsBack);
    Receive("btn_ResetLayout", &ControlsScreen::btn_ResetLayout);
    Receive("btn_ResetBindings", &ControlsScreen::btn_ResetBindings);
    Receive("btn_RebindKey", &ControlsScreen::btn_RebindKey);
    Receive("btn_RebindPad", &ControlsScreen::btn_RebindPad);
    Receive("btn_InvertPitch", &ControlsScreen::btn_InvertPitch);
    Receive("btn_MusicVolume", &ControlsScreen::btn_MusicVolume);
    Receive("btn_EffectsVolume", &ControlsScreen::btn_EffectsVolume);
    Receive("btn_Fullscreen", &ControlsScreen::btn_Fullscreen);
    Receive("btn_VSync", &ControlsScreen::btn_VSync);
    Receive("btn_Antialias", &ControlsScreen::btn_Antialias);
    Receive("btn_FrameCap", &ControlsScreen::btn_FrameCap);
    Receive("btn_HudScale", &ControlsScreen::btn_HudScale);
    Receive("btn_RenderScale", &ControlsScreen::btn_RenderScale);
}

// Looked up on each call and not kept; null when there is no current input module, so callers test
// the result before using it.
Engine::InputBindings* ControlsScreen::Bindings() const {
    Engine::InputModule* input = Engine::InputModule::Current();
    return input ? &input->bindings() : nullptr;
}

void ControlsScreen::Start() {
    PlayerSettings::ApplyStored();
    Refresh();
}

namespace {

constexpr const char* kSoundOffNote = "Sound is off: turn SOUND on in Settings to hear it";

// Reads the whole stored set, lets `change` edit its part and writes everything back, so the other
// settings keep their values. The set has to be read afresh each time: an older copy would undo
// whatever was stored since.
template <class Change>
void ChangeSettings(Change change) {
    PlayerSettings::Values v = PlayerSettings::Stored();
    change(v);
    PlayerSettings::Set(v);
}

// Whether `value` is one of `allowed`; if not, a warning names the setting and what it takes.
template <class Values>
bool OneOf(const Values& allowed, int value, const char* setting, const char* takes) {
    if (std::find(std::begin(allowed), std::end(allowed), value) != std::end(allowed)) return true;
    // The `takes` text is written by hand at each call, so it has to be edited together with the
    // list it describes.
    Engine::Debug::LogWarning(fmt::format("ControlsScreen: {} is not a {} to choose; it takes {}", value, setting, takes));
    return false;
}

// The current setting's face white, the others' dimmed: their ToggleLook lights the one and not the rest.
void Mark(const ControlsScreen::Switch& choices, int current) {
    static const Engine::Color kDimmedFace{0.78f, 0.78f, 0.78f, 0.5f};
    // A current value that matches none of the choices leaves every face dimmed.
    for (const auto& choice : choices)
        if (Engine::Image* face = choice.face.get()) face->color = choice.value == current ? Engine::Color::white : kDimmedFace;
}

// A value between steps is brought onto one. With a step of 0.1, 0.34 raised by 0.1 is 0.44, which
// is 4.4 steps, rounds to 4 and gives 0.4. The clamp comes last, so a press up from 1.0 stays at
// 1.0.
float Stepped(float value, float change) {
    // Whole steps, so ten presses down from full are silence and not a rounding error above it.
    return std::clamp(std::round((value + change) / PlayerSettings::kVolumeStep) * PlayerSettings::kVolumeStep, 0.0f, 1.0f);
}

} // namespace

bool ControlsScreen::SoundOn() { return Engine::AudioListener::volume() > 0.0f; }

void ControlsScreen::btn_MusicVolume(float change) {
    ChangeSettings([change](auto& v) { v.music = Stepped(v.music, change); });
    Refresh();
    // The new volume is stored even while the sound is off; the note explains why nothing is heard
    // and why the read-out says OFF.
    if (!SoundOn()) Say(kSoundOffNote);
}

void ControlsScreen::btn_EffectsVolume(float change) {
    ChangeSettings([change](auto& v) { v.effects = Stepped(v.effects, change); });
    Refresh();
    if (!SoundOn()) Say(kSoundOffNote);
}

void ControlsScreen::btn_Fullscreen(int on) {
    ChangeSettings([on](auto& v) { v.display.fullscreen = on != 0; });
    Refresh();
}

void ControlsScreen::btn_Antialias(int on) {
    // Read before the new value is stored, or it would be compared with itself. Pressing the
    // choice already in force therefore gives no message.
    const bool changed = PlayerSettings::Stored().antialias != (on != 0);
    ChangeSettings([on](auto& v) { v.antialias = on != 0; });
    Refresh();
    if (changed) Say("Anti-aliasing changes at the next start");
}

void ControlsScreen::btn_VSync(int on) {
    ChangeSettings([on](auto& v) { v.display.vsync = on != 0; });
    Refresh();
}

void ControlsScreen::btn_FrameCap(int fps) {
    if (!OneOf(PlayerSettings::kFrameCaps, fps, "frame cap", "0 (none), 30, 60 or 120")) return;
    ChangeSettings([fps](auto& v) { v.display.frameCap = fps; });
    Refresh();
}

void ControlsScreen::btn_HudScale(int percent) {
    if (!OneOf(HudSizes(), percent, "HUD size", "75, 100, 125 or 150 (percent)")) return;
    // Stored as a factor, 125 becoming 1.25; Refresh multiplies by 100 and rounds to find the
    // button to light.
    ChangeSettings([percent](auto& v) { v.display.hudScale = static_cast<float>(percent) / 100.0f; });
    Refresh();
}

void ControlsScreen::btn_RenderScale(int percent) {
    if (!OneOf(PlayerSettings::kRenderScales, percent, "resolution", "0 (AUTO), 50, 75 or 100 (percent)")) return;
    ChangeSettings([percent](auto& v) { v.display.renderScale = percent; });
    Refresh();
}

std::vector<int> ControlsScreen::HudSizes() {
    std::vector<int> sizes;
    // The small margin keeps the largest size in the list should the repeated float additions land
    // a hair above the maximum. From 0.75 in steps of 0.25 this gives 75, 100, 125 and 150, the
    // sizes btn_HudScale names in its warning.
    for (float s = PlayerSettings::kHudScaleMin; s <= PlayerSettings::kHudScaleMax + 1e-4f; s += PlayerSettings::kHudScaleStep)
        sizes.push_back(static_cast<int>(std::lround(s * 100.0f)));
    return sizes;
}

void ControlsScreen::btn_Controls() {
    if (!panel) {
        // As the menus' other ways out, a moment after the press; the settings hold the clock, hence real time.
        StartCoroutine(LoadScreenScene(), "LoadScreenScene");
        return;
    }
    // The game's own controls would take the pointers that drag their handles.
    _stilled.clear();
    for (auto* controls : Engine::Object::FindObjectsOfType<Engine::OnScreenControls>())
        if (controls->enabled()) {
            // Only controls found enabled are recorded, so going back does not switch on one that
            // was already off.
            controls->SetEnabled(false);
            _stilled.emplace_back(controls);
        }
    _hidden.clear();
    for (auto& object : hideWhileOpen)
        if (object && Engine::IsActiveSelf(*object)) {
            // The test above is on the object's own flag, the one SetActive writes, so what goes
            // into _hidden is just what has to be set active again later.
            Engine::SetActive(*object, false);
            _hidden.push_back(object);
        }
    Engine::SetActive(*panel, true);
    // Read after the hideWhileOpen objects have been switched off, so reloadControl must not sit
    // beneath one of them: it would count as inactive and its handle would stay hidden.
    if (reloadHandle && reloadControl) Engine::SetActive(*reloadHandle, Engine::IsActiveInHierarchy(*reloadControl));
    Say("Drag a control to move it.");
    Refresh();
}

void ControlsScreen::btn_ControlsBack() {
    // Ends a pending rebinding, or the next key pressed after leaving would still be bound.
    _listening.reset();
    // backScene takes precedence over the panel: when it is set the scene is replaced and the
    // restoring below is not reached.
    if (!backScene.empty()) {
        Engine::SceneManager::LoadScene(backScene);
        return;
    }
    if (panel) Engine::SetActive(*panel, false);
    for (auto& controls : _stilled)
        if (controls) controls->SetEnabled(true);
    _stilled.clear();
    for (auto& object : _hidden)
        if (object) Engine::SetActive(*object, true);
    _hidden.clear();
}

void ControlsScreen::btn_ResetLayout() {
    // Clearing the stored places would not be enough, because ControlPosition::Apply moves nothing
    // when a control is not customized: controls in play would stay where they were dragged. Hence
    // the second loop, which moves them back; with the keys gone, their per-frame Apply then
    // leaves them there.
    for (auto* handle : Engine::Object::FindObjectsOfType<ControlDragBase>()) handle->ResetLayout();
    for (auto* drop : Engine::Object::FindObjectsOfType<ControlDropBase>()) drop->RestoreScenePosition();
    Say("The controls are back in their places.");
}

void ControlsScreen::btn_ResetBindings() {
    // A rebinding still waiting would otherwise take the next press and change the defaults just
    // restored.
    _listening.reset();
    if (InputBindings* bindings = Bindings()) {
        bindings->ResetToDefaults();
        bindings->Save();
    }
    Say("Keys and buttons are back to their defaults.");
    Refresh();
}

void ControlsScreen::btn_InvertPitch(int on) {
    if (InputBindings* bindings = Bindings()) {
        bindings->invertPitch = on != 0;
        bindings->Save();
    }
    Refresh();
}

void ControlsScreen::btn_RebindKey(std::string which) { Listen(which, false); }
void ControlsScreen::btn_RebindPad(std::string which) { Listen(which, true); }

void ControlsScreen::Listen(const std::string& which, bool pad) {
    std::istringstream in(which);
    std::string name;
    // Stays -1 when the argument is an action name alone, such as "Fire", since an exhausted
    // stream writes nothing; the range test below then refuses it.
    int slot = -1;
    in >> name >> slot;
    const std::optional<InputAction> action = InputBindings::ParseAction(name);
    Engine::InputModule* input = Engine::InputModule::Current();
    if (!action || slot < 0 || slot >= InputBindings::kSlots || !input) {
        Engine::Debug::LogWarning(fmt::format("ControlsScreen: no binding \"{}\" to change", which));
        return;
    }
    const auto& device = input->device();
    // The count is a baseline: presses already made, including one that pressed this button, do
    // not end the wait. With 41 recorded, the press that makes it 42 is the one bound. Listening
    // again before that simply replaces the earlier request.
    _listening = Listening{*action, slot, pad, pad ? device.padDowns : device.keyDowns};
    Say(fmt::format("Press the {} for {}...", pad ? "pad button" : "key", name));
}

void ControlsScreen::LateUpdate() {
    // The back key leaves the screen, as it closes the menus' panels; late, so the scene's own back
    // key handling has seen this frame's press with the screen still over it.
    if (_listening || _listenEnded == Engine::Time::frameCount()) return;
    // Without a panel the screen counts as shown only if it has a backScene; a component that
    // merely links to the scene has neither and ignores Escape.
    const bool shown = panel ? Engine::IsActiveInHierarchy(*panel) : !backScene.empty();
    if (shown && Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) btn_ControlsBack();
}

void ControlsScreen::Update() {
    if (!_listening) return;
    Engine::InputModule* input = Engine::InputModule::Current();
    InputBindings* bindings = Bindings();
    if (!input || !bindings) return;
    const auto& device = input->device();
    // Copied because _listening is reset before the action and slot are used.
    const Listening l = *_listening;
    // Tests for a difference and not for a larger count, so a counter that wraps round to 0 still
    // ends the wait. If several presses came since the last check, only the device's latest is
    // bound.
    if ((l.pad ? device.padDowns : device.keyDowns) == l.presses) return;
    _listening.reset();
    _listenEnded = Engine::Time::frameCount();   // the key just bound is not also the back key
    if (l.pad) Finish(bindings->BindPad(l.action, l.slot, device.lastPadDown), std::string(InputBindings::PadButtonName(device.lastPadDown)));
    else Finish(bindings->BindKey(l.action, l.slot, device.lastKeyDown), std::string(Engine::KeyCodeName(device.lastKeyDown)));
}

void ControlsScreen::Finish(const InputBindings::Result& result, const std::string& name) {
    using Outcome = InputBindings::Outcome;
    // Empty when no other action is involved, which is how the Refused case below tells a key that
    // cannot be used from one that is another action's last.
    const std::string other = result.other ? std::string(InputBindings::ActionName(*result.other)) : "";
    switch (result.outcome) {
    case Outcome::Bound: Say(fmt::format("{} is set.", name)); break;
    case Outcome::Swapped: Say(fmt::format("{} was on {}; {} now has the one it replaced.", name, other, other)); break;
    case Outcome::Refused:
        Say(other.empty() ? fmt::format("{} cannot be used here.", name)
                          : fmt::format("{} is the only one {} has; choose another.", name, other));
        break;
    }
    // A refusal has nothing to save. Refresh runs either way and redraws every label, since a swap
    // changes the other action's label too.
    if (result.outcome != Outcome::Refused)
        if (InputBindings* bindings = Bindings()) bindings->Save();
    Refresh();
}

void ControlsScreen::Refresh() {
    const InputBindings* bindings = Bindings();
    // Leaves before the sound and display read-outs as well, so without an input module nothing on
    // the screen is redrawn.
    if (!bindings) return;
    for (auto& label : labels) {
        Engine::Text* text = label.text.get();
        if (!text) continue;
        if (label.pad) text->text = std::string(InputBindings::PadButtonName(bindings->Pad(label.action, label.slot)));
        else text->text = std::string(Engine::KeyCodeName(bindings->Key(label.action, label.slot)));
        // Relies on both name functions spelling an empty slot exactly "None".
        if (text->text == "None") text->text = "-";
    }
    Mark(invertPitch, bindings->invertPitch ? 1 : 0);
    const PlayerSettings::Values v = PlayerSettings::Stored();
    const auto show = [](const Engine::Ref<Engine::Text>& text, const std::string& value) {
        if (Engine::Text* t = text.get()) t->text = value;
    };
    // The Settings' SOUND switch silences everything: then both volumes read as what is heard.
    const bool sound = SoundOn();
    // OFF replaces only the text: the stored volume is untouched and shows again at the next
    // Refresh with sound on.
    show(musicText, sound ? fmt::format("{}%", std::lround(v.music * 100)) : "OFF");
    show(effectsText, sound ? fmt::format("{}%", std::lround(v.effects * 100)) : "OFF");
    Mark(fullscreen, v.display.fullscreen ? 1 : 0);
    Mark(vsync, v.display.vsync ? 1 : 0);
    Mark(antialias, v.antialias ? 1 : 0);
    Mark(frameCap, v.display.frameCap);
    Mark(hudScale, static_cast<int>(std::lround(v.display.hudScale * 100.0f)));
    Mark(renderScale, v.display.renderScale);
}

void ControlsScreen::Say(const std::string& text) {
    if (Engine::Text* t = message.get()) t->text = text;
}

Engine::Coroutine ControlsScreen::LoadScreenScene() {
    co_await Engine::WaitForSecondsRealtime(kSceneDelay);
    // The time scale is global and does not belong to a scene, so it is set running before the
    // load; otherwise the new scene could start with its clock still held.
    Engine::Time::SetTimeScale(1.0f);
    Engine::SceneManager::LoadScene(kSceneName);
}
