/*
 * Runs queued tasks on one thread. Post, Hold and the destructor change state under the mutex and
 * signal _wake; Run signals _idle, on which Flush waits.
 */
#include "platform/backends/adsim/AdSimWorker.h"

#include "platform/runtime/Debug.h"

#include <exception>

namespace Engine {

AdSimWorker::AdSimWorker() : _thread([this] { Run(); }) {}

AdSimWorker::~AdSimWorker() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void AdSimWorker::Post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        _tasks.push(std::move(task));
    }
    _wake.notify_one();
}

void AdSimWorker::Flush() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return (_tasks.empty() || _held) && !_busy; });
}

void AdSimWorker::Hold(bool hold) {
    {
        std::lock_guard lock(_mutex);
        _held = hold;
    }
    _wake.notify_one();
}

void AdSimWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // Stopping overrides a hold, so the destructor still drains a held queue.
        _wake.wait(lock, [this] { return _stopping || (!_tasks.empty() && !_held); });
        if (_tasks.empty()) break;   // stopping, and nothing left to run
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop();
        // The running task has already left the queue; this flag keeps Flush from returning before
        // it ends.
        _busy = true;
        // Released so that a task can itself call Post.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& e) {   // a handler's failure must not end the SDK's thread
            Debug::LogError(fmt::format("AdMediation: a notification handler failed: {}", e.what()));
        }
        lock.lock();
        _busy = false;
        if (_tasks.empty() || _held) _idle.notify_all();
    }
    _idle.notify_all();
}

} // namespace Engine
