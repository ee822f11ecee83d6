/*
 * Collects work under a mutex from any thread and runs it in batches on the thread that calls
 * Drain.
 */
#include "platform/runtime/MainThreadDispatcher.h"

#include "platform/runtime/Debug.h"

#include <exception>

namespace Engine {

namespace {
struct DispatchQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
DispatchQueue& TheDispatchQueue() {
    static DispatchQueue queue;
    return queue;
}
} // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(TheDispatchQueue().mutex);
    TheDispatchQueue().work.push_back(std::move(work));
}

size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(TheDispatchQueue().mutex);
        // The swap keeps the lock short and releases it before any work runs. Work that calls
        // Enqueue would otherwise lock the same mutex twice; its addition lands in the emptied
        // list for the next Drain.
        batch.swap(TheDispatchQueue().work);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("main-thread work failed: {}", e.what()));
        }
    }
    return batch.size();
}

size_t MainThreadDispatcher::pendingCount() {
    std::lock_guard lock(TheDispatchQueue().mutex);
    return TheDispatchQueue().work.size();
}

} // namespace Engine
