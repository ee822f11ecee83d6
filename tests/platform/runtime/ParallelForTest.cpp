// Work split over threads covers every index exactly once, in consecutive parts, whatever its size.

#include "platform/runtime/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace Engine;

// Calls ParallelFor with several item counts and costs, while the body records each visit and each
// range it was given; the checks run after the call returns.
TEST(ParallelFor, CoversEveryIndexOnceInConsecutiveParts) {
    struct Case {
        size_t count, costEach;
    };
    // Three items worth four threads each could occupy twelve threads, but can give three parts at
    // most, as none may be empty.
    const Case cases[] = {{0, 1}, {1, 1}, {7, 1}, {3, kWorkPerThread * 4}, {1000, kWorkPerThread}, {101, 1 << 14}};
    for (const Case& c : cases) {
        std::vector<std::atomic<int>> seen(c.count);
        std::mutex m;
        std::vector<std::pair<size_t, size_t>> parts;
        std::vector<std::thread::id> threads;
        ParallelFor(c.count, c.costEach, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i) ++seen[i];
            // The body may run on several threads at once: the counters are atomic, but the
            // vectors need the lock.
            const std::lock_guard lock(m);
            parts.emplace_back(begin, end);
            threads.push_back(std::this_thread::get_id());
        });
        for (size_t i = 0; i < c.count; ++i) EXPECT_EQ(seen[i].load(), 1) << c.count << " items, index " << i;
        EXPECT_LE(parts.size(), static_cast<size_t>(kMaxWorkThreads)) << c.count;
        for (const auto& [begin, end] : parts) EXPECT_LT(begin, end) << c.count << " items: no empty part";
        if (c.count * c.costEach < 2 * kWorkPerThread) {
            EXPECT_LE(parts.size(), 1u) << c.count << " items: too little to share";
        }
        EXPECT_EQ(c.count == 0, parts.empty());
    }
}
