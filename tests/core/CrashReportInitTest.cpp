/*
 * Runs CrashReportInit in a test world against a report folder that can be made and one that
 * cannot, then checks the reporter's fatal-exception switch and the world's log. The fixture adds
 * the component, runs a frame and waits for the check, and afterwards puts the reporter's static
 * state back for later tests.
 */
#include "core/CrashReportInit.h"
#include "platform/runtime/GameObject.h"
#include "platform/sdk/CrashReporter.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Engine::CrashReporter;

struct CrashReportInitTest : ::testing::Test {
    Engine::Testing::TestWorld w;
    Engine::Testing::ScratchFolder folder;
    // Read while the fixture is built, before a test body redirects the folder, so TearDown still
    // has the old value.
    std::filesystem::path previousFolder = CrashReporter::dataFolder();

    void TearDown() override {
        // Waiting comes first: a check that finished later could switch the reports back on.
        CrashReporter::WaitForChecks();
        CrashReporter::SetReportUncaughtExceptionsAsFatal(false);
        CrashReporter::SetDataFolder(previousFolder);
    }
    void StartAndWait() {
        w->CreateGameObject("CrashReportInit")->AddComponent<CrashReportInit>();
        w.Frame();
        CrashReporter::WaitForChecks();
    }
};

TEST_F(CrashReportInitTest, ASuccessfulCheckSwitchesFatalReportsOn) {
    CrashReporter::SetReportUncaughtExceptionsAsFatal(false);
    CrashReporter::SetDataFolder(folder / "reports");
    StartAndWait();
    EXPECT_TRUE(CrashReporter::reportUncaughtExceptionsAsFatal());
    EXPECT_FALSE(w.log().Contains("Could not resolve"));
}

TEST_F(CrashReportInitTest, AFailedCheckLogsItsStatusAndLeavesReportsOff) {
    CrashReporter::SetReportUncaughtExceptionsAsFatal(false);
    std::ofstream(folder / "not-a-folder") << "x";   // the report folder would have to be made inside a file
    CrashReporter::SetDataFolder(folder / "not-a-folder" / "reports");
    StartAndWait();
    EXPECT_FALSE(CrashReporter::reportUncaughtExceptionsAsFatal());
    EXPECT_TRUE(w.log().Contains("Could not resolve all Beacon dependencies: Unavailable")) << w.log().Lines().size();
}

} // namespace
