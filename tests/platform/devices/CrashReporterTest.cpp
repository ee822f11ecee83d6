// The crash-report SDK: the dependency check on a worker thread, and reports of failures that
// escape component callbacks.

#include "platform/sdk/CrashReporter.h"
#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace {

using namespace Engine;
using Engine::Testing::TestWorld;
using Status = CrashReporter::DependencyStatus;
namespace fs = std::filesystem;

// Drives the reporter with a component that throws on every Update, then counts and reads the
// crash- files that appear in a scratch folder. The folder, the on/off switch and the running
// checks belong to CrashReporter's static interface, so they outlive a single TestWorld; the
// fixture sets a fresh folder before each test and resets all three afterwards. A report needs the
// switch on before the frame in which Thrower fails. Checks call back on a worker thread, so tests
// that capture locals wait for the workers before those locals go away.
struct Thrower : Component {
    void Update() override { throw std::runtime_error("engine flamed out"); }
};

class CrashReporterTest : public ::testing::Test {
protected:
    CrashReporterTest() {
        // Process id plus test name keeps parallel runs apart, for example
        // contrail-crash-4242-CheckReportsWhatIsMissing. The folder is removed but not created, so
        // a test also shows whether the reporter makes it.
        folder = fs::temp_directory_path() /
                 ("contrail-crash-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        CrashReporter::SetDataFolder(folder);
    }
    ~CrashReporterTest() override {
        // Join first: a check still running could throw the switch or create the folder again
        // after the lines below have cleaned up.
        CrashReporter::WaitForChecks();
        CrashReporter::SetReportUncaughtExceptionsAsFatal(false);
        CrashReporter::SetDataFolder({});
        fs::remove_all(folder);
    }
    std::vector<fs::path> Reports() const {
        std::vector<fs::path> found;
        std::error_code error;
        // With an error code, a folder that does not exist gives an empty range instead of an
        // exception, so "no reports" and "no folder" both read as an empty list.
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().filename().string().starts_with("crash-")) found.push_back(entry.path());
        return found;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    Status CheckAndWait() {
        std::promise<Status> result;
        CrashReporter::CheckAndFixDependenciesAsync([&](Status s) { result.set_value(s); });
        const Status status = result.get_future().get();
        // The future is ready as soon as the callback sets it, while the worker may still be
        // inside the callback. Joining here keeps the local promise alive until the worker is
        // finished with it.
        CrashReporter::WaitForChecks();
        return status;
    }

    fs::path folder;
};

TEST_F(CrashReporterTest, FailureInUpdateWritesAReportNamingTheComponent) {
    TestWorld w;
    w->RegisterScene("GamePlay", [](World&) {});
    w->LoadSceneNow("GamePlay");
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    w.Step(0.5);
    w.Create("engine")->AddComponent<Thrower>();
    w.Frame();

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const std::string name = reports[0].filename().string();
    // Date, time, then a number. Two failures in this test normally fall in the same second, so
    // the count of 2 at the end relies on that last number to keep their names apart.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(crash-\d{8}-\d{6}-\d+\.txt)"))) << name;
    const std::string text = Read(reports[0]);
    EXPECT_NE(text.find("Thrower.Update on 'engine'"), std::string::npos) << text;
    EXPECT_NE(text.find("engine flamed out"), std::string::npos);
    EXPECT_NE(text.find("version: " CONTRAIL_VERSION), std::string::npos);
    // 0.5 s stepped plus one frame of 1/60 s is about 0.517, and searching for the prefix 0.51
    // accepts it however many digits are printed.
    EXPECT_NE(text.find("game time: 0.51"), std::string::npos) << text;
    EXPECT_NE(text.find("scene: GamePlay"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(time: \d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    EXPECT_EQ(w.log().Count("Crash report written: "), 1);
    EXPECT_TRUE(w.log().Contains(name));

    // Every later failure is a report of its own.
    w.Frame();
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(CrashReporterTest, NothingIsWrittenWhileTheSwitchIsOff) {
    TestWorld w;
    CrashReporter::Attach(w.world());   // hooked, but off
    w.Create("engine")->AddComponent<Thrower>();
    w.Frames(3);
    EXPECT_TRUE(Reports().empty());
    EXPECT_TRUE(w.log().Contains("engine flamed out"));   // the failure itself is still logged

    // What counts is the switch at the moment of the failure; having been on between two frames
    // leaves nothing behind.
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    CrashReporter::SetReportUncaughtExceptionsAsFatal(false);
    w.Frame();
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CrashReporterTest, HookKeepsTheOneThatWasThereAndIsInstalledOnce) {
    TestWorld w;
    int earlier = 0;
    // Set before the reporter attaches, so its hook has to pass the failure on. Hooks stacked by
    // repeated Attach calls could still call this one once but would write several reports, which
    // is why both counts are checked.
    w->onUncaughtFailure = [&](std::string_view, std::string_view) { ++earlier; };
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    CrashReporter::Attach(w.world());
    CrashReporter::Attach(w.world());
    w.Create("engine")->AddComponent<Thrower>();
    w.Frame();
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrashReporterTest, UnwritableFolderLogsInsteadOfFailing) {
    fs::create_directories(folder);
    // A plain file where a parent folder should be makes the path impossible to create, whatever
    // rights the user running the test has.
    std::ofstream(folder / "file") << "not a folder";
    CrashReporter::SetDataFolder(folder / "file" / "reports");
    TestWorld w;
    CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
    w.Create("engine")->AddComponent<Thrower>();
    w.Frame();
    EXPECT_TRUE(w.log().Contains("Crash report not written"));
    EXPECT_EQ(Reports().size(), 0u);
}

TEST_F(CrashReporterTest, DependencyCheckCompletesOnAWorkerThread) {
    TestWorld w;
    std::promise<std::thread::id> ranOn;
    std::promise<Status> result;
    CrashReporter::CheckAndFixDependenciesAsync([&](Status status) {
        // Recorded inside the callback, because the thread that runs the callback is the one in
        // question.
        ranOn.set_value(std::this_thread::get_id());
        result.set_value(status);
    });
    EXPECT_NE(ranOn.get_future().get(), std::this_thread::get_id());
    EXPECT_EQ(result.get_future().get(), Status::Available);
    CrashReporter::WaitForChecks();
    EXPECT_TRUE(fs::is_directory(folder)) << "the check creates a missing folder";
    EXPECT_TRUE(Reports().empty());
}

TEST_F(CrashReporterTest, CheckReportsWhatIsMissing) {
    EXPECT_EQ(CheckAndWait(), Status::Available);

    CrashReporter::SetDataFolder({});
    EXPECT_EQ(CheckAndWait(), Status::UnavailableMissing);

    // The first check already created the folder, so the file can be opened without creating it
    // here.
    std::ofstream(folder / "file") << "not a folder";
    CrashReporter::SetDataFolder(folder / "file" / "reports");
    EXPECT_EQ(CheckAndWait(), Status::UnavailableMissing);
    EXPECT_EQ(CrashReporter::StatusName(Status::UnavailableMissing), "UnavailableMissing");
}

// The start-up wiring the game uses: the switch is thrown from the check's callback, on the
// worker; the world was attached when the check began.
TEST_F(CrashReporterTest, SwitchThrownFromTheCallbackReportsLaterFailures) {
    TestWorld w;
    std::atomic<bool> done{false};
    CrashReporter::CheckAndFixDependenciesAsync([&](Status status) {
        if (status == Status::Available) CrashReporter::SetReportUncaughtExceptionsAsFatal(true);
        else Debug::LogError(fmt::format("Could not resolve dependencies: {}", CrashReporter::StatusName(status)));
        // Set last, so once the loop below sees it the switch is already on; atomic because the
        // worker writes it while the test thread polls.
        done = true;
    });
    while (!done) w.Frame();   // the game keeps running while the check works
    CrashReporter::WaitForChecks();
    w.Create("engine")->AddComponent<Thrower>();
    w.Frame();
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(CrashReporterTest, ManyChecksAtOnceAreAllJoined) {
    // Shared by up to 16 workers at once, hence atomic. It is captured by reference and read only
    // after the join, so a worker left unjoined could show up as a count below 16.
    std::atomic<int> calls{0};
    for (int i = 0; i < 16; ++i)
        CrashReporter::CheckAndFixDependenciesAsync([&](Status) {
            calls.fetch_add(1);
            Debug::Log("check done");
        });
    CrashReporter::WaitForChecks();
    EXPECT_EQ(calls.load(), 16);
}

} // namespace
