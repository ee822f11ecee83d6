/*
 * Runs the camera pass and keeps track of which camera is current. Render draws each camera with a
 * usable view and records it in `_rendered`; BeginGUI later picks from that record, and EndGUI
 * clears the choice. Both hold Ref handles, so a camera destroyed between the passes can be
 * detected.
 */
#include "platform/render/RenderModule.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/runtime/World.h"

#include <algorithm>

namespace Engine {

void RenderModule::Render() {
    // Cleared before the early return, so a module with rendering switched off doesn't keep the
    // previous pass's cameras.
    _rendered.clear();
    _current.Reset();
    if (!_rendersCameras || !_world) return;
    ++_framesRendered;
    for (Camera* camera : Camera::allCameras()) {
        // A view without area is skipped entirely: it never becomes current and cannot be picked
        // for the GUI pass.
        if (camera->pixelRect().width <= 0.0f || camera->pixelRect().height <= 0.0f) continue;
        _current = camera;
        RenderCamera(*camera);
        _rendered.emplace_back(camera);
    }
    _current.Reset();
}

void RenderModule::BeginGUI() {
    _current.Reset();
    // The last one rendered that still exists: a camera destroyed meanwhile reads as empty.
    for (auto it = _rendered.rbegin(); it != _rendered.rend(); ++it)
        if (*it) {
            _current = *it;
            break;
        }
}

void RenderModule::EndGUI() { _current.Reset(); }

void RenderModule::OnSceneUnloaded() {
    _current.Reset();
    _rendered.clear();
}

std::vector<Renderer*> RenderModule::DrawList() const {
    if (!_world) return {};
    std::vector<Renderer*> list = _world->FindObjectsOfType<Renderer>();
    std::erase_if(list, [](const Renderer* r) { return !r->enabled(); });
    // The sort must be stable to keep the found order among equals: orders 1, 0, 1 become 0, then
    // the two 1s as they were.
    std::stable_sort(list.begin(), list.end(),
                     [](const Renderer* a, const Renderer* b) { return a->sortingOrder < b->sortingOrder; });
    return list;
}

RenderModule& RenderModule::Of(World& world) {
    if (auto* render = world.GetModule<RenderModule>()) return *render;
    return *world.AddModule(std::make_unique<RenderModule>());
}

} // namespace Engine
