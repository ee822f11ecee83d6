/*
 * Collects one pass's draw commands in `_building` and publishes them as `_frame` when the pass
 * ends. BeginGUI makes this module the active one, each component starts from reset state, and
 * EndGUI draws the overlays last before it swaps the lists.
 */
#include "platform/gui/GuiModule.h"

#include "platform/runtime/World.h"

namespace Engine {

namespace {
GuiModule* g_active = nullptr;
}

GuiModule::~GuiModule() {
    if (g_active == this) g_active = nullptr;
}

GuiModule* GuiModule::Active() { return g_active; }

void GuiModule::ResetState() {
    color = Color::white;
    matrix = Matrix4x4::identity;
    _skin = nullptr;
}

void GuiModule::BeginGUI() {
    _building.clear();
    ResetState();
    _inPass = true;
    _overlaysDrawn = false;
    g_active = this;
}

void GuiModule::BeforeComponentGUI(Component&) { ResetState(); }

void GuiModule::DrawOverlays() {
    if (!_inPass || _overlaysDrawn) return;
    // Set before drawing, so a nested call returns at once. A draw function must not add or remove
    // overlays, as that changes the vector being walked.
    _overlaysDrawn = true;
    for (auto& [owner, draw] : _overlays) {
        ResetState();
        draw();
    }
}

void GuiModule::EndGUI() {
    DrawOverlays();
    // Swapping rather than copying lets both vectors keep their storage from frame to frame.
    _frame.swap(_building);
    _building.clear();
    ResetState();
    _inPass = false;
    ++_framesRecorded;
    if (g_active == this) g_active = nullptr;
}

void GuiModule::Record(GuiDrawCommand command) {
    if (_inPass) _building.push_back(std::move(command));
}

void GuiModule::AddOverlay(const void* owner, std::function<void()> draw) {
    // Replacing an overlay also moves it to the end, so it draws on top.
    RemoveOverlay(owner);
    _overlays.emplace_back(owner, std::move(draw));
}

void GuiModule::RemoveOverlay(const void* owner) {
    std::erase_if(_overlays, [owner](const auto& overlay) { return overlay.first == owner; });
}

GuiModule& GuiModule::Of(World& world) {
    if (auto* gui = world.GetModule<GuiModule>()) return *gui;
    return *world.AddModule(std::make_unique<GuiModule>());
}

} // namespace Engine
