// WATCH REPLAY through the real UI: a mission lost on a fresh save is watched from its result panel
// at double speed, held and in the orbit camera, plays to its end exactly as flown and comes back to
// the main menu (docs/examples/watch-replay.script).

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine::Testing;

TEST(WatchReplay, TheResultPanelPlaysTheFlightBackAndReturnsToTheMenu) {
    ScratchFolder data;
    const std::string script = std::string(CONTRAIL_SOURCE_DIR) + "/docs/examples/watch-replay.script";
    const ProcessResult run = RunContrail({"--headless", "--scene", "GamePlay", "--data-dir", data.path().string(), "--script", script,
                                           "--log", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    // The recording was written once, and the playback wrote none of its own.
    EXPECT_EQ(run.out.find("Replays: wrote 000002"), std::string::npos) << run.out;
}

} // namespace
