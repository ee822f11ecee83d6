/*
 * Hands out small blocks from free lists kept per thread and size class, cutting fresh ones from
 * slabs when a list is empty. Release must be given the size that Allocate got, since the size
 * alone picks the list or the heap. Slabs are freed at thread exit, so no pooled block may outlive
 * the thread that allocated it.
 */
#include "platform/runtime/ComponentPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace Engine::ComponentPool {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 48;            // blocks up to 768 bytes
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses> free{};
    std::array<char*, kClasses> cursor{};      // the unused tail of each class's newest slab
    std::array<char*, kClasses> slabEnd{};
    std::vector<std::unique_ptr<char[]>> slabs;
};

Pools& ThreadPools() {
    thread_local Pools pools;
    return pools;
}

// Rounds up to whole granules, counted from 0: 16 bytes give class 0, 17 give 1 and 768 give 47.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

} // namespace

void* Allocate(std::size_t size) {
    const std::size_t cls = ClassOf(size);
    if (size == 0 || cls >= kClasses) return ::operator new(size);
    Pools& p = ThreadPools();
    if (FreeBlock* block = p.free[cls]) {
        p.free[cls] = block->next;
        return block;
    }
    const std::size_t blockSize = (cls + 1) * kGranule;
    // A slab yields 1365 blocks of 48 bytes; its last 16 bytes stay unused.
    if (p.cursor[cls] == nullptr || p.cursor[cls] + blockSize > p.slabEnd[cls]) {
        p.slabs.push_back(std::make_unique<char[]>(kSlabBytes));
        p.cursor[cls] = p.slabs.back().get();
        p.slabEnd[cls] = p.cursor[cls] + kSlabBytes;
    }
    void* block = p.cursor[cls];
    p.cursor[cls] += blockSize;
    return block;
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t cls = ClassOf(size);
    if (size == 0 || cls >= kClasses) {
        ::operator delete(block);
        return;
    }
    Pools& p = ThreadPools();
    auto* free = static_cast<FreeBlock*>(block);
    // The link lives in the released block itself, so the lists need no memory of their own.
    free->next = p.free[cls];
    p.free[cls] = free;
}

} // namespace Engine::ComponentPool
