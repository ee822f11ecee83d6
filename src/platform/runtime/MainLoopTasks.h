#pragma once
// Where work that a desktop run gives to a thread of its own runs when there are no threads (the
// browser build without WebAssembly threads): on the main thread, between frames, one task at a
// time in the order posted, the way a single worker thread would run them. Tasks may post tasks;
// those run after everything posted before them.
//
// Post schedules a run with the browser (a zero-delay timer) in the browser build; elsewhere the
// queue only runs when RunPending is called.

#include <functional>

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CONTRAIL_NO_THREADS 1
#endif

namespace Engine {

class MainLoopTasks {
public:
    static void Post(std::function<void()> task);
    // Runs every queued task, and those they post, until the queue is empty. From inside a task it
    // returns at once: the outer run goes on with the queue.
    static void RunPending();
    static bool Empty();
};

} // namespace Engine
