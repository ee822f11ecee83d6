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
    g_active = this;
}

void GuiModule::BeforeComponentGUI(Component&) { ResetState(); }

void GuiModule::EndGUI() {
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

GuiModule& GuiModule::Of(World& world) {
    if (auto* gui = world.GetModule<GuiModule>()) return *gui;
    return *world.AddModule(std::make_unique<GuiModule>());
}

} // namespace Engine
