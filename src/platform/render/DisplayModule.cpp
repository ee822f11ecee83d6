/*
 * Stores the display's size and the player's settings. Values are brought into range before they
 * are compared with the stored ones, so a counter rises only when the kept value differs.
 */
#include "platform/render/DisplayModule.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/World.h"

namespace Engine {

void DisplayModule::SetSettings(const DisplaySettings& settings) {
    DisplaySettings kept = settings;
    // std::clamp lets NaN through, and a stored NaN never equals itself, so every later call would
    // count as a change.
    kept.hudScale = std::isfinite(kept.hudScale) ? std::clamp(kept.hudScale, 0.5f, 2.0f) : 1.0f;
    kept.frameCap = std::max(kept.frameCap, 0);
    if (kept.renderScale != 0) kept.renderScale = std::clamp(kept.renderScale, 50, 100);
    if (kept == _settings) return;
    _settings = kept;
    ++_settingsChangeCount;
}

void DisplayModule::SetSize(int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    ++_changeCount;
}

DisplayModule& DisplayModule::Of(World& world) {
    if (auto* display = world.GetModule<DisplayModule>()) return *display;
    return *world.AddModule(std::make_unique<DisplayModule>());
}

} // namespace Engine
