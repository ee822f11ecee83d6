/*
 * Reads the home position in Start, then moves the element only when touch support changes.
 */
#include "scenes/ClearOfTouchControls.h"

#include "platform/input/SystemInfo.h"
#include "platform/ui/RectTransform.h"

void ClearOfTouchControls::Start() {
    if (auto* rect = GetComponent<Engine::RectTransform>()) _home = rect->anchoredPosition();
    Update();
}

void ClearOfTouchControls::Update() {
    const bool touch = Engine::SystemInfo::supportsTouch();
    if (touch == _moved) return;
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // Set only once a rect is found; without one, the next Update tries again.
    _moved = touch;
    rect->SetAnchoredPosition(touch ? _home + offset : _home);
}
