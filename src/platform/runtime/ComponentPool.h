#pragma once
// Memory for components: size-class slabs, so components made one after another sit next to each
// other and the world's update passes stream through memory instead of chasing scattered heap
// blocks. Slabs are kept for the life of the thread (the peak count of components is what a game
// holds anyway); sizes above the largest class go to the ordinary heap.

#include <cstddef>

namespace Engine::ComponentPool {

void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;

} // namespace Engine::ComponentPool
