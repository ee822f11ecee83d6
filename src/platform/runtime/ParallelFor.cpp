/*
 * Splits a range into consecutive parts, one of them run by the caller.
 */
#include "platform/runtime/ParallelFor.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace Engine {

void ParallelFor(size_t count, [[maybe_unused]] size_t costEach, const std::function<void(size_t, size_t)>& work) {
    if (count == 0) return;
    size_t threads = 1;
#ifndef __EMSCRIPTEN__
    const size_t total = count * std::max<size_t>(costEach, 1);
    // At exactly 2 × kWorkPerThread the quotient allows two threads.
    if (total >= 2 * kWorkPerThread)
        threads = std::min({static_cast<size_t>(std::max(std::thread::hardware_concurrency(), 1u)),
                            static_cast<size_t>(kMaxWorkThreads), total / kWorkPerThread, count});
#endif
    if (threads <= 1) {
        work(0, count);
        return;
    }
    // Rounded up so no item is left over: 10 items on 4 threads give parts of 3, namely [0,3),
    // [3,6), [6,9) and [9,10).
    const size_t part = (count + threads - 1) / threads;
    std::vector<std::thread> others;
    for (size_t begin = part; begin < count; begin += part) others.emplace_back(work, begin, std::min(count, begin + part));
    work(0, std::min(count, part));
    for (std::thread& t : others) t.join();
}

} // namespace Engine
