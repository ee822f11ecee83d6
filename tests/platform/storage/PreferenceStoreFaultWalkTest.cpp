// Every read, write, sync and open that the store makes while it opens a save, loads it and saves
// twice is failed in turn, once, with each errno a disk gives. Whatever fails: a save that returned
// is in the file, a good file is never set aside, and the trouble is said once.

#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"
#include "support/FaultVfs.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::FaultVfs;
using Call = FaultVfs::Call;

// Which saves returned: the file must hold the last of them.
struct Walked {
    PrefOpenStatus status = PrefOpenStatus::Opened;
    bool firstSaved = false, secondSaved = false;
};

void WriteSaveA(const fs::path& file) {
    PrefOpenResult opened = OpenSqlitePreferences(file);
    ASSERT_TRUE(opened.store);
    opened.store->SetString("v", "A");
    opened.store->SetInt("coins", 100);
    ASSERT_TRUE(opened.store->Save());
}

// Open, check what loaded, save B, then save C, through the fault VFS.
Walked OpenLoadAndSaveTwice(const fs::path& file) {
    PrefOpenOptions options;
    options.vfs = FaultVfs::kName;
    options.busyTimeoutMs = 0;
    options.retryIntervalMs = 0;
    Walked walked;
    PrefOpenResult opened = OpenSqlitePreferences(file, options);
    walked.status = opened.status;
    if (!opened.store) return walked;
    if (opened.status == PrefOpenStatus::Opened || opened.status == PrefOpenStatus::NotSaving) {
        EXPECT_EQ(opened.store->GetString("v"), "A");
        EXPECT_EQ(opened.store->GetInt("coins"), 100);
    }
    opened.store->SetString("v", "B");
    opened.store->SetInt("b", 1);
    walked.firstSaved = opened.store->Save();
    opened.store->SetString("v", "C");
    opened.store->SetInt("c", 1);
    walked.secondSaved = opened.store->Save();
    return walked;
}

std::string Expected(const Walked& walked) { return walked.secondSaved ? "C" : walked.firstSaved ? "B" : "A"; }

bool AnythingSetAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged") != std::string::npos) return true;
    return false;
}

TEST(SqlitePreferenceStoreFaultWalk, NoSingleFaultLosesAReturnedSaveOrSetsAGoodFileAside) {
    FaultVfs faults;
    int counted[4] = {};
    {
        Testing::ScratchFolder dir;
        WriteSaveA(dir / "prefs.sqlite3");
        faults.ResetCounts();
        const Walked clean = OpenLoadAndSaveTwice(dir / "prefs.sqlite3");
        ASSERT_TRUE(clean.firstSaved && clean.secondSaved);
        for (Call call : {Call::Read, Call::Write, Call::Sync, Call::Open}) counted[static_cast<int>(call)] = faults.Count(call);
    }
    ASSERT_GT(counted[static_cast<int>(Call::Write)], 0);
    ASSERT_GT(counted[static_cast<int>(Call::Sync)], 0);
    ASSERT_GT(counted[static_cast<int>(Call::Open)], 0);

    int walkedFaults = 0;
    for (int error : {EIO, ENOSPC, EROFS}) {
        for (Call call : {Call::Read, Call::Write, Call::Sync, Call::Open}) {
            // Past the clean run's count: the checkpointer's thread may add a call or two.
            for (int n = 1; n <= counted[static_cast<int>(call)] + 2; ++n) {
                Testing::ScratchFolder dir;
                const fs::path file = dir / "prefs.sqlite3";
                WriteSaveA(file);
                auto capture = std::make_shared<LogCapture>();
                Debug::AddSink(capture);
                faults.ResetCounts();
                faults.FailNth(call, n, error);
                const Walked walked = OpenLoadAndSaveTwice(file);
                faults.FailNth(call, 0, 0);
                const bool hit = faults.Injected() > 0;
                Debug::RemoveSink(capture);
                if (!hit) continue;
                ++walkedFaults;
                SCOPED_TRACE(testing::Message() << std::strerror(error) << ", call kind " << static_cast<int>(call)
                                                << " #" << n);

                EXPECT_NE(walked.status, PrefOpenStatus::MovedAside);
                EXPECT_FALSE(AnythingSetAside(dir.path()));
                const bool trouble = walked.status != PrefOpenStatus::Opened || !walked.firstSaved || !walked.secondSaved;
                const int said = capture->Count("will not be kept") + capture->Count("nothing will be saved");
                EXPECT_EQ(said, trouble ? 1 : 0) << ::testing::PrintToString(capture->Lines());

                PrefOpenResult reopened = OpenSqlitePreferences(file);
                ASSERT_EQ(reopened.status, PrefOpenStatus::Opened) << reopened.message;
                EXPECT_EQ(reopened.store->GetString("v"), Expected(walked));
                EXPECT_EQ(reopened.store->GetInt("coins"), 100);
                EXPECT_EQ(reopened.store->HasKey("b"), walked.firstSaved || walked.secondSaved);
                EXPECT_EQ(reopened.store->HasKey("c"), walked.secondSaved);
            }
        }
    }
    std::printf("faults walked: %d (reads %d, writes %d, syncs %d, opens %d per errno of EIO, ENOSPC, EROFS)\n",
                walkedFaults, counted[0], counted[1], counted[2], counted[3]);
    EXPECT_GT(walkedFaults, 0);
}

} // namespace
} // namespace Engine
