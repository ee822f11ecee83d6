#pragma once
// Numbers for concrete component classes, so a look-up by type costs an index instead of a
// dynamic_cast (see IsComponentOf in Component.h). Every concrete component class gets a number when
// its first instance is attached.

#include <cstdint>
#include <typeindex>

namespace Engine::ComponentClasses {

inline constexpr uint32_t kUnnumbered = UINT32_MAX;
// The number of a concrete class; the same for the whole process.
uint32_t NumberOf(std::type_index type);

} // namespace Engine::ComponentClasses
