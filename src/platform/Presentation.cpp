/*
 * Sets up a world's presentation modules; a repeated call updates the screen size but keeps the
 * render module.
 */
#include "platform/Presentation.h"

#include "platform/DisplayModule.h"
#include "platform/GuiModule.h"
#include "platform/RenderModule.h"
#include "platform/UiSystem.h"
#include "platform/World.h"

namespace Engine {

void Presentation::Install(World& world, int screenWidth, int screenHeight, bool rendersCameras) {
    DisplayModule::Of(world).SetSize(screenWidth, screenHeight);
    // With a render module already present, `rendersCameras` has no effect.
    if (!world.GetModule<RenderModule>()) world.AddModule(std::make_unique<RenderModule>(rendersCameras));
    GuiModule::Of(world);
    UiSystem::Of(world);
}

} // namespace Engine
