#pragma once
// The Controls screen: the on-screen controls to drag into place (their ControlDrag handles sit on
// `panel`), Reset for the layout, and the keys and pad buttons of each action with invert pitch.
//
// Where it lives: in a mission it is an overlay `panel` opened over the paused game (the mission's
// own on-screen controls stand still meanwhile); elsewhere, with no panel, "btn_Controls" loads the
// "Controls" scene, whose screen leaves for `backScene`.
//
// Rebinding: "btn_RebindKey" / "btn_RebindPad" with an argument "<Action> <slot>" ("Fire 0") wait
// for the next key or pad button pressed and bind it there, swapping with the action that had it;
// a binding that would leave another action with nothing is refused and the message says so. The
// bindings are stored at once, as are the sound and display settings (PlayerSettings) it also sets.
//
// Switches: invert pitch and each display setting is a row of buttons, one per choice, each sending
// its setting's handler the value it stands for (ON 1, OFF 0; the frame cap, HUD size and
// resolution as stored, the HUD size in percent). The screen marks the current choice's face
// white and the others dimmed, which their ToggleLook turns into lit and unlit buttons.

#include "platform/input/InputBindings.h"
#include "platform/ui/Image.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class OnScreenControls;
}

class ControlsScreen : public Engine::Component {
public:
    static constexpr const char* kSceneName = "Controls";
    static constexpr float kSceneDelay = 1.0f;   // seconds of real time

    struct BindingLabel {
        Engine::InputAction action;
        int slot = 0;
        bool pad = false;
        Engine::Ref<Engine::Text> text;
    };

    Engine::Ref<Engine::GameObject> panel;   // the overlay; none: this is a link to the scene
    std::string backScene;                   // where the scene's Back goes; empty: close the overlay
    // One button of a switch, lit while its setting has `value`.
    struct Choice {
        int value = 0;
        Engine::Ref<Engine::Image> face;
    };
    using Switch = std::vector<Choice>;

    Engine::Ref<Engine::Text> message;
    // Read-outs of the volumes (PlayerSettings).
    Engine::Ref<Engine::Text> musicText, effectsText;
    Switch invertPitch, fullscreen, vsync, antialias, frameCap, hudScale, renderScale;
    std::vector<BindingLabel> labels;
    // The reload handle shows only where its control is in play (gun missions): with
    // `reloadControl` set, it follows whether that control is active.
    Engine::Ref<Engine::GameObject> reloadHandle;
    Engine::Ref<Engine::GameObject> reloadControl;
    // Panels of the scene hidden while the overlay is open (those shown then come back after it).
    std::vector<Engine::Ref<Engine::GameObject>> hideWhileOpen;

    ControlsScreen();
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void btn_Controls();
    void btn_ControlsBack();
    void btn_ResetLayout();
    void btn_ResetBindings();
    void btn_RebindKey(std::string which);
    void btn_RebindPad(std::string which);
    void btn_MusicVolume(float change);
    void btn_EffectsVolume(float change);
    // The switches: 1 on, 0 off.
    void btn_InvertPitch(int on);
    void btn_Fullscreen(int on);
    void btn_VSync(int on);
    void btn_Antialias(int on);   // taken at the next start
    // One of PlayerSettings' choices: frames a second (0: no cap), percent of the HUD's size,
    // percent of the screen's pixels (0: AUTO). Another value is refused with a warning.
    void btn_FrameCap(int fps);
    void btn_HudScale(int percent);
    void btn_RenderScale(int percent);

    bool listening() const { return _listening.has_value(); }
    // The HUD sizes to choose, in percent, smallest first.
    static std::vector<int> HudSizes();

private:
    struct Listening {
        Engine::InputAction action;
        int slot;
        bool pad;
        uint32_t presses;   // the device's press count when listening began
    };
    void Listen(const std::string& which, bool pad);
    void Finish(const Engine::InputBindings::Result& result, const std::string& name);
    void Refresh();
    // Whether sound is heard at all (the Settings' SOUND switch).
    static bool SoundOn();
    Engine::Coroutine LoadScreenScene();
    void Say(const std::string& text);
    Engine::InputBindings* Bindings() const;

    std::optional<Listening> _listening;
    uint64_t _listenEnded = UINT64_MAX;   // the frame a binding took its key
    std::vector<Engine::Ref<Engine::OnScreenControls>> _stilled;
    std::vector<Engine::Ref<Engine::GameObject>> _hidden;
};
