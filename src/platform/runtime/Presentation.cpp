/*
 * Sets the screen size, then makes sure the render, GUI and UI modules are present.
 */
#include "platform/runtime/Presentation.h"

#include "platform/render/DisplayModule.h"
#include "platform/gui/GuiModule.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/UiSystem.h"
#include "platform/runtime/World.h"

namespace Engine {

void Presentation::Install(World& world, int screenWidth, int screenHeight, bool rendersCameras) {
    DisplayModule::Of(world).SetSize(screenWidth, screenHeight);
    // A render module added earlier is kept, and `rendersCameras` then has no effect.
    if (!world.GetModule<RenderModule>()) world.AddModule(std::make_unique<RenderModule>(rendersCameras));
    GuiModule::Of(world);
    UiSystem::Of(world);
}

} // namespace Engine
