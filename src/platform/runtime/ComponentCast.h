#pragma once
// Finding components by type without a dynamic_cast per look-up. Every concrete component class gets
// a number when its first instance is attached; whether that class is a T is learnt once, from the
// first instance asked about, and kept in a small table per T (per thread, so worlds on different
// threads never share one). A dynamic_cast costs a walk of the class tree with a string comparison
// at each step; the table costs an index.

#include "platform/runtime/Component.h"

#include <cstdint>
#include <typeindex>
#include <vector>

namespace Engine {

namespace ComponentClasses {
inline constexpr uint32_t kUnnumbered = UINT32_MAX;
// The number of a concrete class; the same for the whole process.
uint32_t NumberOf(std::type_index type);
} // namespace ComponentClasses

template <class T>
bool IsComponentOf(const Component* c) {
    const uint32_t number = c->classNumber();
    if (number == ComponentClasses::kUnnumbered) return dynamic_cast<const T*>(c) != nullptr;
    thread_local std::vector<int8_t> known;   // 0: not asked yet, 1: a T, 2: not a T
    if (number >= known.size()) known.resize(number + 1, 0);
    int8_t& answer = known[number];
    if (answer == 0) answer = dynamic_cast<const T*>(c) ? 1 : 2;
    return answer == 1;
}

template <class T>
T* ComponentAs(Component* c) {
    if (!IsComponentOf<T>(c)) return nullptr;
    if constexpr (requires(Component* p) { static_cast<T*>(p); })
        return static_cast<T*>(c);   // a plain base: no run-time walk needed
    else
        return dynamic_cast<T*>(c);   // an interface beside Component, or a virtual base
}

} // namespace Engine
