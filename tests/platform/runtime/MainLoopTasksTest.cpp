// The queue that stands in for the SDK's worker threads where there are none (the browser build):
// tasks run one at a time in the order they were posted, those they post run after everything
// posted before them, a failing task does not stop the rest, and a run asked for from inside a task
// leaves the queue to the run already going.

#include "platform/runtime/MainLoopTasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(MainLoopTasksTest, RunsTasksOnceInTheOrderPostedIncludingThoseTheyPost) {
    std::vector<std::string> ran;
    MainLoopTasks::Post([&] {
        ran.push_back("a");
        MainLoopTasks::Post([&] { ran.push_back("a's follow-up"); });
        MainLoopTasks::RunPending();   // from inside a task: the outer run carries on with the queue
        ran.push_back("a done");
    });
    MainLoopTasks::Post([&] { throw std::runtime_error("a handler failed"); });
    MainLoopTasks::Post([&] { ran.push_back("b"); });
    EXPECT_FALSE(MainLoopTasks::Empty());
    EXPECT_TRUE(ran.empty()) << "nothing runs at the post";

    MainLoopTasks::RunPending();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "a done", "b", "a's follow-up"}));
    EXPECT_TRUE(MainLoopTasks::Empty());
    MainLoopTasks::RunPending();
    EXPECT_EQ(ran.size(), 4u) << "each task runs once";
}

} // namespace
} // namespace Engine
