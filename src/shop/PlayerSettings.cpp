/*
 * Moves the player's settings between the preference store, a Values struct and the running audio
 * and display. Stored builds a Values from the store, replacing what is not allowed; Apply hands
 * one to the engine; Set applies it and then writes each key. Nothing is cached here, so a caller
 * changes a setting by reading Stored, altering a field, for instance with one of the Next
 * functions, and passing the whole struct to Set.
 */
#include "shop/PlayerSettings.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioModule.h"
#include "platform/render/Screen.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/property/SettingRange.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Engine::PlayerPrefs;

PlayerSettings::Values PlayerSettings::Stored() {
    Values v;
    namespace Settings = Services::Property::Settings;
    v.music = Settings::kVolume.Hold("MusicVolume", PlayerPrefs::GetFloat("MusicVolume", 1.0f), 1.0f);
    v.effects = Settings::kVolume.Hold("EffectsVolume", PlayerPrefs::GetFloat("EffectsVolume", 1.0f), 1.0f);
    v.display.fullscreen = PlayerPrefs::GetInt("Fullscreen", 0) != 0;
    v.display.vsync = PlayerPrefs::GetInt("VSync", 1) != 0;
    const int cap = PlayerPrefs::GetInt("FrameCap", 0);
    // Unlike the render scale, an unlisted cap is not moved to a neighbour: 45 leaves frameCap at
    // the default of DisplaySettings.
    if (std::find(kFrameCaps.begin(), kFrameCaps.end(), cap) != kFrameCaps.end()) {
        v.display.frameCap = cap;
    } else {
        PlayerPrefs::WarnOnce("FrameCap",
                              fmt::format("Settings: FrameCap = {} is not 30, 60, 120 or 0 (none); using none", cap));
    }
    v.antialias = PlayerPrefs::GetInt(kAntialiasKey, 1) != 0;
    v.display.hudScale = Settings::kHudScale.Hold("HudScale", PlayerPrefs::GetFloat("HudScale", 1.0f), 1.0f);
    const int scale = PlayerPrefs::GetInt("RenderScale", 0);
    if (std::find(kRenderScales.begin(), kRenderScales.end(), scale) != kRenderScales.end()) {
        v.display.renderScale = scale;
    } else {
        // The nearest of the fixed scales; below them (negative) AUTO.
        int kept = 0;
        // Zero is skipped as a candidate, so a positive value never turns into AUTO: 10 gives 50,
        // 60 gives 50 (10 away against 15), 90 gives 100 and 150 gives 100.
        for (const int allowed : kRenderScales)
            if (scale > 0 && allowed && (!kept || std::abs(allowed - scale) < std::abs(kept - scale))) kept = allowed;
        v.display.renderScale = kept;
        PlayerPrefs::WarnOnce("RenderScale", fmt::format("Settings: RenderScale = {} is not 0 (AUTO), 50, 75 or 100; using {}",
                                                         scale, kept ? fmt::format("{}", kept) : std::string("AUTO")));
    }
    return v;
}

// Without an audio module or a display that part is skipped. The antialias flag is not passed on
// here.
void PlayerSettings::Apply(const Values& v) {
    if (Engine::AudioModule::Current()) {
        Engine::AudioListener::SetGroupVolume(Engine::AudioGroup::Music, v.music);
        Engine::AudioListener::SetGroupVolume(Engine::AudioGroup::Effects, v.effects);
    }
    if (Engine::DisplayModule* display = Engine::Screen::display()) display->SetSettings(v.display);
}

// Values are written as given; the range checks happen when Stored reads them.
void PlayerSettings::Set(const Values& v) {
    Apply(v);
    PlayerPrefs::SetFloat("MusicVolume", v.music);
    PlayerPrefs::SetFloat("EffectsVolume", v.effects);
    PlayerPrefs::SetInt("Fullscreen", v.display.fullscreen ? 1 : 0);
    PlayerPrefs::SetInt("VSync", v.display.vsync ? 1 : 0);
    PlayerPrefs::SetInt("FrameCap", v.display.frameCap);
    PlayerPrefs::SetFloat("HudScale", v.display.hudScale);
    PlayerPrefs::SetInt("RenderScale", v.display.renderScale);
    PlayerPrefs::SetInt(kAntialiasKey, v.antialias ? 1 : 0);
    PlayerPrefs::Save();
}

// Goes 0, 30, 60, 120 and back to 0; an unlisted 45 also gives 0. The end test must come first,
// since an iterator at the end cannot be advanced.
int PlayerSettings::NextFrameCap(int current) {
    const auto it = std::find(kFrameCaps.begin(), kFrameCaps.end(), current);
    if (it == kFrameCaps.end() || it + 1 == kFrameCaps.end()) return kFrameCaps.front();
    return *(it + 1);
}

int PlayerSettings::NextRenderScale(int current) {
    const auto it = std::find(kRenderScales.begin(), kRenderScales.end(), current);
    if (it == kRenderScales.end() || it + 1 == kRenderScales.end()) return kRenderScales.front();
    return *(it + 1);
}

float PlayerSettings::NextHudScale(float current) {
    // Snaps to the step grid before adding a step: 1.1 becomes 1.0, then 1.25. The small tolerance
    // keeps a rounding error from skipping the maximum, and a result under the minimum is raised
    // to it.
    const float next = std::round(current / kHudScaleStep) * kHudScaleStep + kHudScaleStep;
    return next > kHudScaleMax + 1e-4f ? kHudScaleMin : std::max(next, kHudScaleMin);
}
