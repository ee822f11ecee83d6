#pragma once
// The player's sound and display settings, kept in the preference store and applied at once: the
// music and effects volumes (0..1), and on the desktop fullscreen, vsync, a frame-rate cap (30, 60,
// 120 or none) and the size of the mission's HUD (75% to 150%), anti-aliasing (multisampling, on by
// default; off for weak devices), which the window takes when it opens, so at the next start, and on
// every platform the render scale (the share of the screen's pixels the 3D scene is drawn at: AUTO,
// 50%, 75% or 100%), applied at once. A stored value out of its range is read as the nearest one
// allowed, said once per key.

#include "platform/render/DisplayModule.h"
#include "services/property/SettingRange.h"

#include <array>

class PlayerSettings {
public:
    PlayerSettings() = delete;

    static constexpr std::array<int, 4> kFrameCaps{0, 30, 60, 120};
    static constexpr float kHudScaleMin = Services::Property::Settings::kHudScale.min;
    static constexpr float kHudScaleMax = Services::Property::Settings::kHudScale.max;
    static constexpr float kHudScaleStep = 0.25f;
    static constexpr float kVolumeStep = 0.1f;
    static constexpr std::array<int, 4> kRenderScales{0, 50, 75, 100};   // 0: AUTO
    static constexpr const char* kAntialiasKey = "Antialias";

    struct Values {
        float music = 1.0f;
        float effects = 1.0f;
        Engine::DisplaySettings display;
        bool antialias = true;
        bool operator==(const Values&) const = default;
    };

    static Values Stored();
    // Applies to the current world's audio and display, and stores (and saves).
    static void Set(const Values& values);
    static void Apply(const Values& values);
    static void ApplyStored() { Apply(Stored()); }

    // The next allowed value after `current`, wrapping round.
    static int NextFrameCap(int current);
    static float NextHudScale(float current);
    static int NextRenderScale(int current);
};
