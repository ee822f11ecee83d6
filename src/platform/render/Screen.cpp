/*
 * Answers size and density queries from the current world's display module. The module is looked
 * up again on every call, so a change of world takes effect at once without any cached pointer.
 */
#include "platform/render/Screen.h"

#include "platform/render/DisplayModule.h"
#include "platform/runtime/World.h"

namespace Engine {

DisplayModule* Screen::display() {
    World* world = World::Current();
    return world ? world->GetModule<DisplayModule>() : nullptr;
}

int Screen::width() {
    const DisplayModule* d = display();
    return d ? d->width() : DisplayModule::kDefaultWidth;
}

int Screen::height() {
    const DisplayModule* d = display();
    return d ? d->height() : DisplayModule::kDefaultHeight;
}

float Screen::dpi() {
    const DisplayModule* d = display();
    return d ? d->dpi() : DisplayModule::kDefaultDpi;
}

} // namespace Engine
