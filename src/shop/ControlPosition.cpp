#include "shop/ControlPosition.h"

#include "platform/render/Screen.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using Engine::PlayerPrefs;

ControlPosition::ControlPosition(std::string_view name, int number)
    : _customizedKey(fmt::format("Customized{}", number)),
      _keys{fmt::format("{}X", name), fmt::format("{}Y", name), fmt::format("{}Z", name)} {}

void ControlPosition::Store(const Engine::Transform& control, std::array<float, 3>& position) const {
    PlayerPrefs::SetString(_customizedKey, "true");
    const Engine::Vector3 p = control.position();
    position = {p.x, p.y, p.z};
    for (int i = 0; i < 3; ++i) PlayerPrefs::SetFloat(_keys[i], position[i]);
    PlayerPrefs::Save();
}

bool ControlPosition::customized() const { return PlayerPrefs::GetString(_customizedKey) == "true"; }

void ControlPosition::Apply(Engine::Transform* control, std::array<float, 3>& position) const {
    position = {0.0f, 0.0f, 0.0f};
    if (!customized()) return;
    for (int i = 0; i < 3; ++i) position[i] = PlayerPrefs::GetFloat(_keys[i], 0.0f);
    // A place that is no number, or lies farther out than any screen reaches, is no place the
    // editor could have stored: the control stays where the scene put it.
    for (int i = 0; i < 3; ++i) {
        if (std::isfinite(position[i]) && std::abs(position[i]) <= kFarthestPlace) continue;
        PlayerPrefs::WarnOnce(_keys[i], fmt::format("Controls: the stored {} = {} is no place on a screen; the "
                                                    "control stays at its usual place",
                                                    _keys[i], position[i]));
        position = {0.0f, 0.0f, 0.0f};
        return;
    }
    if (!control) return;
    Engine::Vector3 at{position[0], position[1], position[2]};
    // A layout made on another screen size is shown whole on this one; the store keeps what the
    // player chose, so it comes back where it was on the larger screen.
    if (auto* rect = Engine::ComponentOf<Engine::RectTransform>(control->gameObject()); rect && rect->rootCanvas()) {
        const Engine::Vector3 now = control->position();
        const Engine::Rect r = rect->screenRect();
        at = KeptInside(at, {r.x - now.x, r.y - now.y, r.width, r.height},
                        {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
    }
    control->SetPosition(at);
}

void ControlPosition::Clear() const {
    PlayerPrefs::DeleteKey(_customizedKey);
    for (const auto& key : _keys) PlayerPrefs::DeleteKey(key);
    PlayerPrefs::Save();
}

Engine::Vector3 ControlPosition::KeptInside(Engine::Vector3 position, Engine::Rect extent, Engine::Vector2 screen) {
    // v + low is the element's near edge, v + low + length its far one.
    const auto fit = [](float v, float low, float length, float size) {
        if (length >= size) return (size - length) * 0.5f - low;
        return std::clamp(v, -low, size - low - length);
    };
    return {fit(position.x, extent.x, extent.width, screen.x), fit(position.y, extent.y, extent.height, screen.y), position.z};
}
