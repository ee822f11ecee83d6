// The save getting out of trouble: a disk that fills up, the leftovers of a run that ended badly,
// a clear-all among pending writes, and a damaged save whose log cannot be moved aside with it.

#include "platform/backends/sqlite/SqlitePrefsFile.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"
#include "support/FaultVfs.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Engine {
namespace RecoveryTesting {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fifty entries of a kilobyte each, every save rewriting all of them with values of the same size:
// the file's pages stay as they are, only the log grows.
void WriteRound(PreferenceStore& store, int round) {
    for (int key = 0; key < 50; ++key)
        store.SetString(fmt::format("Entry{:02}", key), std::string(1000, static_cast<char>('a' + round % 26)));
}

TEST(PreferenceStoreDiskFull, ASaveThatMeetsAFullDiskFoldsTheLogAwayAndSavesAfterAll) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    Testing::FaultVfs faults;
    PrefOpenOptions options;
    options.vfs = Testing::FaultVfs::kName;
    {
        PrefOpenResult first = OpenSqlitePreferences(file, options);
        ASSERT_EQ(first.status, PrefOpenStatus::Opened) << first.message;
        WriteRound(*first.store, 0);
        ASSERT_TRUE(first.store->Save());
    }   // closed: everything is in the file, the log is gone

    PrefOpenResult opened = OpenSqlitePreferences(file, options);
    ASSERT_EQ(opened.status, PrefOpenStatus::Opened) << opened.message;
    PreferenceStore& store = *opened.store;
    // A reader that holds on to the file's state keeps the log from being copied back, as a slow
    // checkpoint does on a busy disk: it grows until the disk is full.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    faults.diskSpace = 300 * 1024;
    auto capture = std::make_shared<LogCapture>();
    Debug::AddSink(capture);
    int round = 1;
    while (round < 100) {
        WriteRound(store, round);
        if (!store.Save()) break;
        ++round;
    }
    ASSERT_LT(round, 100) << "the disk never filled";
    EXPECT_TRUE(store.SavesFailing());
    const std::string noticeLine = "save failed";
    EXPECT_EQ(capture->Count(noticeLine), 1) << "the one line";
    sqlite3_close(reader);   // the checkpoint could now catch up, but no commit asks it to

    WriteRound(store, round);
    EXPECT_TRUE(store.Save()) << "folded the log into the file and saved";
    EXPECT_FALSE(store.SavesFailing());
    EXPECT_TRUE(capture->Contains("out of space"));
    EXPECT_TRUE(capture->Contains("saves work again"));
    EXPECT_EQ(capture->Count(noticeLine), 1);
    for (int more = 1; more <= 5; ++more) {   // and it goes on saving
        WriteRound(store, round + more);
        EXPECT_TRUE(store.Save()) << more;
    }
    Debug::RemoveSink(capture);
    opened.store.reset();
    faults.diskSpace = -1;
    auto reopened = OpenSqlitePreferences(file, options);
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetString("Entry49"), std::string(1000, static_cast<char>('a' + (round + 5) % 26)));
}

// A first run on a small disk, as a player's first missions write it: a few entries saved after
// every shot. The log grows by a page or two a save, long before a checkpoint is due; each time the
// disk fills, folding it into the file (which already has its pages) makes room again.
TEST(PreferenceStoreDiskFull, AFirstRunOnASmallDiskKeepsEverySave) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    Testing::FaultVfs faults;
    faults.diskSpace = 64 * 1024;
    PrefOpenOptions options;
    options.vfs = Testing::FaultVfs::kName;
    {
        PrefOpenResult opened = OpenSqlitePreferences(file, options);
        ASSERT_EQ(opened.status, PrefOpenStatus::Opened) << opened.message;
        for (int shot = 1; shot <= 200; ++shot) {
            opened.store->SetInt("Bullets", 1000 - shot);
            for (int key = 0; key < 20; ++key) opened.store->SetInt(fmt::format("Level{}", key), shot);
            ASSERT_TRUE(opened.store->Save()) << "shot " << shot;
        }
    }
    faults.diskSpace = -1;
    auto reopened = OpenSqlitePreferences(file, options);
    ASSERT_TRUE(reopened.store);
    EXPECT_EQ(reopened.store->GetInt("Bullets"), 800);
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A damaged save with the leftovers of the run that damaged it: whatever log and journal lay beside
// it go aside with it, byte for byte, so that nothing of the old file is replayed into the new one.
TEST(PreferenceStoreDamaged, ItsLeftoverLogAndJournalGoAsideWithItAndTheNewSaveStartsAlone) {
    const std::vector<std::vector<std::string>> leftovers = {{"-wal"}, {"-journal"}, {"-wal", "-journal", "-shm"}};
    for (const auto& companions : leftovers) {
        SCOPED_TRACE(companions.size() == 1 ? companions[0] : "all three");
        Testing::ScratchFolder folder;
        const fs::path file = folder / "prefs.sqlite3";
        Write(file, "not a database at all");
        for (const std::string& suffix : companions) Write(file.string() + suffix, "old" + suffix);
        PrefOpenResult opened = OpenSqlitePreferences(file);
        ASSERT_EQ(opened.status, PrefOpenStatus::MovedAside) << opened.message;
        opened.store->SetInt("Score", 7);
        ASSERT_TRUE(opened.store->Save());
        opened.store.reset();
        std::string kept;
        for (const std::string& name : Names(folder.path()))
            if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-journal") &&
                !name.ends_with("-shm"))
                kept = name;
        ASSERT_FALSE(kept.empty()) << ::testing::PrintToString(Names(folder.path()));
        EXPECT_EQ(Bytes(folder / kept), "not a database at all");
        // A log goes aside as it was. A leftover rollback journal beside a file that is not a
        // database is deleted by SQLite's own recovery as it reads the file, before the move.
        if (std::find(companions.begin(), companions.end(), "-wal") != companions.end()) {
            EXPECT_EQ(Bytes(folder / (kept + "-wal")), "old-wal");
        }
        for (const char* suffix : {"-wal", "-journal"})
            EXPECT_FALSE(fs::exists(file.string() + suffix)) << "left beside the new save: " << suffix;
        auto reopened = OpenSqlitePreferences(file);
        ASSERT_TRUE(reopened.store);
        EXPECT_EQ(reopened.store->Entries().size(), 1u) << "only what the new save holds";
    }
}

// When the log (or journal) cannot follow the damaged file, the move is undone: the file and every
// companion are back as they were, and no fresh save starts beside the old log.
TEST(PreferenceStoreDamaged, ACompanionThatCannotBeMovedAsideUndoesTheMoveAndStartsNoNewSave) {
    for (const char* refused : {"-wal", "-journal"}) {
        SCOPED_TRACE(refused);
        Testing::ScratchFolder folder;
        const fs::path file = folder / "prefs.sqlite3";
        Write(file, "not a database at all");
        for (const char* suffix : {"-wal", "-journal"}) Write(file.string() + suffix, std::string("old") + suffix);
        const std::vector<std::string> before = Names(folder.path());
        std::string error;
        const auto kept = SqlitePrefsFile::MoveAside(
            file, error, [&](const fs::path& from, const fs::path& to, std::error_code& ec) {
                if (from.string().ends_with(refused) && from.parent_path() == folder.path() &&
                    from.filename().string().starts_with("prefs.sqlite3-"))
                    ec = std::make_error_code(std::errc::permission_denied);
                else fs::rename(from, to, ec);
            });
        EXPECT_FALSE(kept);
        EXPECT_NE(error.find(refused), std::string::npos) << error;
        EXPECT_EQ(Names(folder.path()), before);
        EXPECT_EQ(Bytes(file), "not a database at all");
        EXPECT_EQ(Bytes(file.string() + "-wal"), "old-wal");
        EXPECT_EQ(Bytes(file.string() + "-journal"), "old-journal");
    }

    // Through the store: the file stays where it was, the store plays from memory, and no fresh
    // save starts beside the old log, whatever is saved.
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    Write(file, "not a database at all");
    Write(file.string() + "-wal", "old-wal");
    const std::vector<std::string> before = Names(folder.path());
    PrefOpenOptions options;
    options.rename = [&](const fs::path& from, const fs::path& to, std::error_code& ec) {
        if (from == fs::path(file.string() + "-wal")) ec = std::make_error_code(std::errc::permission_denied);
        else fs::rename(from, to, ec);
    };
    PrefOpenResult opened = OpenSqlitePreferences(file, options);
    ASSERT_EQ(opened.status, PrefOpenStatus::MemoryOnly) << opened.message;
    EXPECT_NE(opened.message.find("cannot be moved aside"), std::string::npos) << opened.message;
    opened.store->SetInt("Score", 7);
    EXPECT_FALSE(opened.store->Save());
    opened.store.reset();
    // The shared-memory index SQLite made while it tried to read the file may stay; it holds nothing.
    std::vector<std::string> after = Names(folder.path());
    std::erase(after, "prefs.sqlite3-shm");
    EXPECT_EQ(after, before) << "no new save beside the old log";
    EXPECT_EQ(Bytes(file), "not a database at all");
    EXPECT_EQ(Bytes(file.string() + "-wal"), "old-wal");
}

// A clear-all is a write like the others: a failed save keeps it pending, and a later save carries
// it out before the writes that came after it, never the other way round.
TEST(PreferenceStorePending, AClearAllIsNeverLostBehindAPendingWrite) {
    struct Step {
        enum { Set, ClearAll, SaveFails, SaveWorks } what;
        const char* key = "";
        int value = 0;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::pair<std::string, int>> saved;   // the file's entries at the end
    };
    using S = Step;
    const Case cases[] = {
        {"cleared, then the save fails, then more",
         {{S::ClearAll}, {S::Set, "B", 2}, {S::SaveFails}, {S::Set, "C", 3}, {S::SaveWorks}},
         {{"B", 2}, {"C", 3}}},
        {"a write whose save failed, then cleared",
         {{S::Set, "X", 5}, {S::SaveFails}, {S::ClearAll}, {S::Set, "C", 3}, {S::SaveWorks}},
         {{"C", 3}}},
        {"cleared twice around a failed save",
         {{S::ClearAll}, {S::SaveFails}, {S::Set, "X", 5}, {S::ClearAll}, {S::SaveFails}, {S::SaveWorks}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ScratchFolder folder;
        const fs::path file = folder / "prefs.sqlite3";
        Testing::FaultVfs faults;
        PrefOpenOptions options;
        options.vfs = Testing::FaultVfs::kName;
        {
            PrefOpenResult opened = OpenSqlitePreferences(file, options);
            ASSERT_TRUE(opened.store) << opened.message;
            PreferenceStore& store = *opened.store;
            store.SetInt("A", 1);   // saved before the case begins
            ASSERT_TRUE(store.Save());
            for (const Step& step : c.steps) {
                switch (step.what) {
                case S::Set: store.SetInt(step.key, step.value); break;
                case S::ClearAll: store.DeleteAll(); break;
                case S::SaveFails:
                    faults.walWriteError = SQLITE_IOERR_WRITE;
                    EXPECT_FALSE(store.Save());
                    faults.walWriteError = 0;
                    break;
                case S::SaveWorks: EXPECT_TRUE(store.Save()); break;
                }
            }
        }
        auto reopened = OpenSqlitePreferences(file, options);
        ASSERT_TRUE(reopened.store);
        std::vector<std::pair<std::string, int>> saved;
        for (const PrefEntry& e : reopened.store->Entries()) saved.emplace_back(e.key, std::get<int32_t>(e.value));
        EXPECT_EQ(saved, c.saved);
    }
}

} // namespace RecoveryTesting
} // namespace Engine
