#include "platform/render/DisplayModule.h"

#include "platform/runtime/World.h"

namespace Engine {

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
