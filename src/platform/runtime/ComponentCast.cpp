/*
 * Numbers types in order of first request: each gets the count of those before it, starting at 0,
 * under one lock.
 */
#include "platform/runtime/ComponentCast.h"

#include <mutex>
#include <unordered_map>

namespace Engine::ComponentClasses {

uint32_t NumberOf(std::type_index type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, uint32_t> numbers;
    std::lock_guard lock(mutex);
    return numbers.try_emplace(type, static_cast<uint32_t>(numbers.size())).first->second;
}

} // namespace Engine::ComponentClasses
