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

#include "platform/input/InputBindings.h"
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
    Engine::Ref<Engine::Text> message;
    Engine::Ref<Engine::Text> invertPitchText;
    // Read-outs of the sound and display settings (PlayerSettings).
    Engine::Ref<Engine::Text> musicText, effectsText, fullscreenText, vsyncText, frameCapText, hudScaleText, antialiasText,
        renderScaleText;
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
    void btn_InvertPitch();
    void btn_MusicVolume(float change);
    void btn_EffectsVolume(float change);
    void btn_Fullscreen();
    void btn_VSync();
    void btn_Antialias();   // taken at the next start
    void btn_FrameCap();
    void btn_HudScale();
    void btn_RenderScale();

    bool listening() const { return _listening.has_value(); }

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
