#pragma once
// The simulator's worker thread: runs posted tasks one at a time, in the order they were posted,
// the way a real SDK reports from its own thread. The destructor runs what is still queued, then
// joins.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>

namespace Engine {

class AdSimWorker {
public:
    AdSimWorker();
    ~AdSimWorker();
    AdSimWorker(const AdSimWorker&) = delete;
    AdSimWorker& operator=(const AdSimWorker&) = delete;

    void Post(std::function<void()> task);
    // Returns once every task posted before the call has run, or, while held, once the task that is
    // running has finished. Not from a task.
    void Flush();
    // While held, posted tasks wait in their queue (a lagging SDK thread); Hold(false) lets them run.
    void Hold(bool hold);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::queue<std::function<void()>> _tasks;
    bool _busy = false;
    bool _held = false;
    bool _stopping = false;
    std::thread _thread;   // last: starts once everything above exists
};

} // namespace Engine
