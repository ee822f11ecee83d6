/*
 * Drains a process-wide queue of tasks in posting order, logging a task's standard exception and
 * going on with the next.
 */
#include "platform/runtime/MainLoopTasks.h"

#include "platform/runtime/Debug.h"

#include <deque>
#include <exception>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

std::deque<std::function<void()>>& TaskQueue() {
    static std::deque<std::function<void()>> queue;
    return queue;
}
bool g_running = false;
#ifdef __EMSCRIPTEN__
bool g_scheduled = false;
void RunScheduled(void*) {
    // Cleared before the run, so a task posted during it can schedule a timer again.
    g_scheduled = false;
    MainLoopTasks::RunPending();
}
#endif

} // namespace

void MainLoopTasks::Post(std::function<void()> task) {
    TaskQueue().push_back(std::move(task));
#ifdef __EMSCRIPTEN__
    // One pending timer serves any number of posts, since a run empties the queue.
    if (!g_scheduled) {
        g_scheduled = true;
        emscripten_async_call(RunScheduled, nullptr, 0);
    }
#endif
}

void MainLoopTasks::RunPending() {
    if (g_running) return;
    g_running = true;
    auto& queue = TaskQueue();
    while (!queue.empty()) {
        // Taken off the queue before it runs, because the task may itself post to the queue.
        std::function<void()> task = std::move(queue.front());
        queue.pop_front();
        try {
            task();
        } catch (const std::exception& e) {   // as on a worker thread: one failure does not stop the rest
            Debug::LogError(fmt::format("A background task failed: {}", e.what()));
        }
    }
    g_running = false;
}

bool MainLoopTasks::Empty() { return TaskQueue().empty(); }

} // namespace Engine
