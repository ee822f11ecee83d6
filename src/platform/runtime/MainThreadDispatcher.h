#pragma once
// Queues work from any thread and runs it on the main thread, in order, at the dispatcher's next
// Update. The queue is process-wide, so work queued before the dispatcher exists is kept.

#include "platform/runtime/Component.h"

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadDispatcher : public Component {
public:
    static void Enqueue(std::function<void()> work);
    // Runs everything queued so far (what the queued work queues waits for the next call).
    static size_t Drain();
    static size_t pendingCount();

    void Update() override { Drain(); }
};

} // namespace Engine
