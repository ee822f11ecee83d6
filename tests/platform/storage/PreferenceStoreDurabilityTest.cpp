// The SQLite preference store under the conditions a player's machine produces: a process killed in
// the middle of saving, a file damaged on disk, several threads at once, saves back to back.

#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/backends/sqlite/SqliteCheckpointer.h"
#include "support/FaultVfs.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <iterator>
#include <thread>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Returns the file's content unchanged, as binary, so comparing two results compares the files
// byte for byte. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever was there, so the file holds exactly `bytes` afterwards.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Returns "ok" for a sound database, and otherwise the first problem found or SQLite's error text.
std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    // Opened without the create flag: a missing file must give "cannot open" and not a new, empty
    // database that passes the check. Write access lets SQLite recover the log a killed process
    // left behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else answer = sqlite3_errmsg(db);
        // Must come before the close, which is refused while a statement is still open.
        sqlite3_finalize(statement);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return answer;
}

// --- killed while saving ------------------------------------------------------------------------------

// The child opens its own store after the fork (so its checkpoint thread is its own), then saves
// forever. Each save writes four entries that must land together, and the counter goes to the
// parent only once Save has returned.
[[noreturn]] void SaveUntilKilled(const fs::path& file, int reportFd) {
    auto store = OpenSqlitePreferenceStore(file);
    // Goes on from the last save the previous child landed, so the numbers rise through all
    // rounds; a new file starts at 0.
    int32_t counter = store->GetInt("last");
    for (;;) {
        ++counter;
        store->SetInt("last", counter);
        // A new key for each save, so the parent can look for every one and not just the newest.
        store->SetInt(fmt::format("saved {}", counter), counter);
        store->SetFloat("quarter", static_cast<float>(counter) * 0.25f);
        store->SetString("text", std::to_string(counter));
        // _exit skips the exit handlers and buffered output copied from the parent by the fork.
        // Codes 3 and 4 tell the parent which call failed.
        if (!store->Save()) _exit(3);
        // Sent after Save has returned, so a number in the pipe is a promise that this save is on
        // disk. Four bytes go into a pipe in one piece, so the parent does not get half a counter.
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(4);
    }
}

// Reads the counters the child reports until `deadline` (or, with no deadline, until the pipe closes).
void ReadReports(int fd, int32_t& lastReported, std::optional<std::chrono::steady_clock::time_point> deadline) {
    for (;;) {
        // Tells poll to wait without limit. That ends only when the pipe's last writer has gone,
        // so call without a deadline once the child is dead.
        int timeoutMs = -1;
        if (deadline) {
            using std::chrono::milliseconds;
            const auto left = std::chrono::duration_cast<milliseconds>(*deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            timeoutMs = static_cast<int>(left.count());
        }
        pollfd ready{fd, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, and the deadline check at the top
        // ends the loop.
        if (poll(&ready, 1, timeoutMs) <= 0) continue;
        int32_t counters[256];
        const ssize_t bytes = read(fd, counters, sizeof counters);
        if (bytes <= 0) return;
        // Only the newest counter matters. Twelve bytes are three counters, so the index is 12 / 4
        // - 1 = 2.
        lastReported = counters[static_cast<size_t>(bytes) / sizeof(int32_t) - 1];
    }
}

// Runs a child that saves without pause, kills it at a random moment and opens what it left, 25
// times over on the same file. What one round saved must therefore also survive the kills of later
// rounds.
TEST(SqlitePreferenceStoreKillTest, EverySaveThatReturnedSurvivesASigkill) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    // Puts the seed into any failure message, so the same series of lifetimes can be drawn again.
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    // From a kill while the store may still be opening to one after many saves.
    std::uniform_int_distribution<int> lifetimeMs(3, 100);
    int32_t lastReported = 0;

    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(fmt::format("round {}", round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveUntilKilled(file, pipeFds[1]);
        }
        // The parent must give up its copy of the write end, or the read after the kill would
        // never see the pipe close and would wait for ever.
        close(pipeFds[1]);
        ReadReports(pipeFds[0], lastReported,
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(lifetimeMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Picks up the counters written between the deadline and the kill. Without them
        // `lastReported` would be too low and a lost save could go unnoticed.
        ReadReports(pipeFds[0], lastReported, std::nullopt);
        close(pipeFds[0]);
        // Exit codes 3 and 4 mean that the child gave up by itself, so the round would prove
        // nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status << " (3: a save failed)";

        // Killed before it had even opened the store (a slow start under a sanitizer): nothing was
        // saved, so nothing can be lost.
        if (!fs::exists(file)) {
            ASSERT_EQ(lastReported, 0) << "a save that had returned left no file";
            continue;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok");
        auto capture = std::make_shared<LogCapture>();
        Debug::AddSink(capture);
        auto store = OpenSqlitePreferenceStore(file);
        Debug::RemoveSink(capture);
        EXPECT_TRUE(capture->Lines().empty()) << capture->Lines()[0];

        const int32_t last = store->GetInt("last");
        // `last` may be ahead of `lastReported`: a kill between the commit and the write to the
        // pipe leaves a save that was never reported.
        ASSERT_GE(last, lastReported) << "a save that had returned was lost";
        EXPECT_EQ(store->GetFloat("quarter"), static_cast<float>(last) * 0.25f) << "half a save landed";
        EXPECT_EQ(store->GetString("text"), last > 0 ? std::to_string(last) : "") << "half a save landed";
        // The counter and its own key are saved together, so a key beyond `last` would mean that
        // part of a later save landed.
        EXPECT_FALSE(store->HasKey(fmt::format("saved {}", last + 1)));
        for (int32_t counter = 1; counter <= last; ++counter)
            ASSERT_EQ(store->GetInt(fmt::format("saved {}", counter), -1), counter) << "save " << counter << " lost";
    }
    EXPECT_GT(lastReported, 0) << "no child ever finished a save";
}

// --- damaged files ------------------------------------------------------------------------------------

std::string SqliteFileBytes(const fs::path& scratch, const char* sql) {
    // Builds a database from `sql` and returns the bytes of the closed file. The file stays in
    // `scratch`, so use a folder once: a second call would run its SQL on the first one's tables.
    const fs::path file = scratch / "made.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return ReadBytes(file);
}

// A real store with enough entries to span several pages, closed (so its log is folded in).
fs::path RealStore(const fs::path& scratch) {
    const fs::path file = scratch / "real.sqlite3";
    auto store = OpenSqlitePreferenceStore(file);
    // 400 values of 40 characters are 16,000 bytes before any keys, so the file takes at least
    // four pages of 4 KiB and there is a second page to damage.
    for (int i = 0; i < 400; ++i) store->SetString(fmt::format("entry {}", i), std::string(40, 'x'));
    store->Save();
    // The store closes as the function returns, before the caller reads the file.
    return file;
}

// `bytes` makes the damaged content and gets a folder of its own for helper files, so nothing of
// the making lies beside the store under test.
struct DamageCase {
    const char* name;
    std::function<std::string(const fs::path& scratch)> bytes;
    // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
    // of the struct.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

const DamageCase kDamageCases[] = {
    {"Garbage", [](const fs::path&) {
         // A fixed seed gives the same garbage on each run.
         std::mt19937 random(7);
         std::string bytes(16384, '\0');
         for (char& byte : bytes) byte = static_cast<char>(random());
         return bytes;
     }},
    {"TextFile", [](const fs::path&) { return std::string("coins=100\nlevel=3\n"); }},
    {"TruncatedToHalf", [](const fs::path& scratch) {
         const std::string bytes = ReadBytes(RealStore(scratch));
         return bytes.substr(0, bytes.size() / 2);
     }},
    {"TruncatedInsideTheHeader", [](const fs::path& scratch) { return ReadBytes(RealStore(scratch)).substr(0, 60); }},
    {"PageOverwritten", [](const fs::path& scratch) {
         std::string bytes = ReadBytes(RealStore(scratch));
         // Overwrites 56 bytes near the start of the second 4 KiB page. The file header on the
         // first page and the file's length stay right, so the damage shows only when that page is
         // read.
         std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 4096 + 64, '\x5a');
         return bytes;
     }},
    {"SomeoneElsesDatabase", [](const fs::path& scratch) {
         // A sound SQLite file without a prefs table: it counts as damaged for the store although
         // SQLite can read it.
         return SqliteFileBytes(scratch, "CREATE TABLE scores(name TEXT, points INTEGER);"
                                         "INSERT INTO scores VALUES('a', 1)");
     }},
    {"PrefsTableOfAnotherLayout", [](const fs::path& scratch) {
         // The table has the right name but lacks the key, type and value columns that the store's
         // entries are kept in.
         return SqliteFileBytes(scratch, "CREATE TABLE prefs(name TEXT PRIMARY KEY, v);"
                                         "INSERT INTO prefs VALUES('a', 1)");
     }},
};

class DamagedPreferenceFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPreferenceFileTest, IsKeptAsideByteForByteAndTheStoreStartsEmpty) {
    Testing::ScratchFolder folder;
    Testing::ScratchFolder scratch;
    const fs::path file = folder / "prefs.sqlite3";
    const std::string damaged = GetParam().bytes(scratch.path());
    // An empty file would be no damage: SQLite takes it for a new database.
    ASSERT_FALSE(damaged.empty());
    WriteBytes(file, damaged);

    auto capture = std::make_shared<LogCapture>();
    Debug::AddSink(capture);
    auto store = OpenSqlitePreferenceStore(file);
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("coins", 5);
    EXPECT_TRUE(store->Save());
    // Closed before it is opened again, so the value read next comes from the file and not from
    // memory.
    store.reset();
    store = OpenSqlitePreferenceStore(file);
    EXPECT_EQ(store->GetInt("coins"), 5) << "the new file works";
    store.reset();
    Debug::RemoveSink(capture);

    std::vector<fs::path> kept;
    for (const auto& item : fs::directory_iterator(folder.path())) {
        const std::string name = item.path().filename().string();
        // The file set aside may have its -wal and -shm companions beside it; they do not count as
        // a second kept copy.
        if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            kept.push_back(item.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    // Compared outside EXPECT_EQ, which would print both binary contents on a failure.
    EXPECT_TRUE(ReadBytes(kept[0]) == damaged) << "the damaged file changed";
    const std::vector<std::string> lines = capture->Lines();
    // One line for the whole run: the damage is reported once, with the kept file's name, and
    // neither the save nor the second open adds another.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(kept[0].filename().string()), std::string::npos) << lines[0];
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPreferenceFileTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStoreDamageTest, ASecondDamageOnTheSameSecondGetsItsOwnName) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    for (const char* bytes : {"first damaged file", "second damaged file"}) {
        WriteBytes(file, bytes);
        // The store is a temporary and is closed at the end of this statement, so the next round
        // can overwrite the file.
        OpenSqlitePreferenceStore(file);
    }
    std::vector<std::string> kept;
    for (const auto& item : fs::directory_iterator(folder.path())) {
        const std::string name = item.path().filename().string();
        if (name.starts_with("prefs.sqlite3.damaged-")) kept.push_back(ReadBytes(item.path()));
    }
    // A folder is listed in no particular order, so the contents are sorted before they are
    // compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

// --- files that are not damaged ---------------------------------------------------------------------

// A good save as the game leaves it: closed, so its log is folded into the file.
void WriteGoodSave(const fs::path& file) {
    auto store = OpenSqlitePreferenceStore(file);
    store->SetInt("Score", 31337);
    store->SetInt("Level", 4);
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_TRUE(store->Save());
}

// The files in `folder`, less SQLite's own -wal and -shm companions.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (!name.ends_with("-wal") && !name.ends_with("-shm")) names.push_back(name);
    }
    // Sorted, so two listings of the same folder compare equal.
    std::sort(names.begin(), names.end());
    return names;
}

// A good save under a condition that keeps the store from using it fully. Some cases change the
// real folder or lock the file, others set switches on `faults`. The function that `arrange`
// returns must put everything back, since the test then compares the folder and the file with what
// they were.
struct HealthyFileCase {
    const char* name;
    // Sets the condition up; what it returns is undone after the open.
    std::function<std::function<void()>(const fs::path& file, Testing::FaultVfs& faults)> arrange;
    PrefOpenStatus expected;
    bool loads;   // the store holds the save's values
};

const HealthyFileCase kHealthyFileCases[] = {
    {"LockedByAnotherProcess", [](const fs::path& file, Testing::FaultVfs&) -> std::function<void()> {
         // A second connection plays the other process. Its update is never committed: the undo
         // rolls it back before closing, so the saved values stay as they were.
         sqlite3* other = nullptr;
         sqlite3_open(file.c_str(), &other);
         sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = 1",
                      nullptr, nullptr, nullptr);
         return [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); sqlite3_close(other); };
     }, PrefOpenStatus::Locked, false},
    {"FolderInPlaceOfTheFile", [](const fs::path& file, Testing::FaultVfs&) -> std::function<void()> {
         // The suffix is added to a temporary copy of the path, so `file` itself keeps its name.
         // The undo removes the folder first, because a file cannot be renamed over a folder.
         fs::rename(file, fs::path(file) += ".real");
         fs::create_directory(file);
         fs::path inside = file / "keep";
         std::ofstream(inside) << "x";
         return [file] { fs::remove_all(file); fs::rename(fs::path(file) += ".real", file); };
     }, PrefOpenStatus::Unreadable, false},
    {"SharedMemoryGivesEio", [](const fs::path&, Testing::FaultVfs& faults) -> std::function<void()> {
         // The shared memory that goes with the log cannot be mapped. Reading the file still
         // works, hence a store that loads but does not save.
         faults.shmError = SQLITE_IOERR_SHMMAP;
         return [&faults] { faults.shmError = 0; };
     }, PrefOpenStatus::NotSaving, true},
    {"DiskFullAtStartUp", [](const fs::path&, Testing::FaultVfs& faults) -> std::function<void()> {
         // Both the shared memory and writes to the log report a full disk, so no save can be
         // stored while the values can still be read.
         faults.shmError = SQLITE_FULL;
         faults.walWriteError = SQLITE_FULL;
         return [&faults] { faults.shmError = 0; faults.walWriteError = 0; };
     }, PrefOpenStatus::NotSaving, true},
    {"ReadOnlyFolder", [](const fs::path&, Testing::FaultVfs& faults) -> std::function<void()> {
         faults.readOnlyFolder = true;
         return [&faults] { faults.readOnlyFolder = false; };
     }, PrefOpenStatus::NotSaving, true},
};

class HealthyPreferenceFileTest : public ::testing::TestWithParam<HealthyFileCase> {};

// Opens a good save while something stands in the way, tries to overwrite it, and checks that the
// file and its folder are unchanged once the obstacle is gone. Damage handling must not start
// here, since it would move a good save aside.
TEST_P(HealthyPreferenceFileTest, IsNeverMovedAsideNorEmptied) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    WriteGoodSave(file);
    const std::string before = ReadBytes(file);
    const std::vector<std::string> namesBefore = NamesIn(folder.path());
    Testing::FaultVfs faults;
    const std::function<void()> undo = GetParam().arrange(file, faults);

    PrefOpenOptions options;
    options.vfs = Testing::FaultVfs::kName;
    // Keeps the locked case short: it gives up after 10 ms of waiting for the lock.
    options.busyTimeoutMs = 10;
    auto capture = std::make_shared<LogCapture>();
    Debug::AddSink(capture);
    PrefOpenResult opened = OpenSqlitePreferences(file, options);
    // There is no store when the file is locked or unreadable. Otherwise the values are loaded,
    // and the three saves of a different score must all fail to reach the file.
    if (opened.store) {
        opened.store->SetInt("Score", 1);
        for (int i = 0; i < 3; ++i) opened.store->Save();
    }
    Debug::RemoveSink(capture);
    EXPECT_EQ(opened.status, GetParam().expected) << opened.message;
    EXPECT_NE(opened.message.find(file.string()), std::string::npos) << opened.message;
    EXPECT_EQ(opened.store != nullptr, GetParam().loads);
    if (opened.store) {
        EXPECT_TRUE(opened.store->SavesFailing());
        EXPECT_EQ(opened.store->GetInt("Level"), 4) << "what the file holds is loaded";
        EXPECT_LE(capture->Lines().size(), 1u) << "said once: " << capture->Lines().back();
    }
    // Closed while the condition still holds. Undone first, the pending score of 1 could still be
    // written as the store closes.
    opened.store.reset();
    undo();

    EXPECT_EQ(NamesIn(folder.path()), namesBefore) << "nothing renamed or left beside the save";
    // Compared before the file is opened again, as an open may itself change it.
    EXPECT_TRUE(ReadBytes(file) == before) << "the save changed";
    auto reopened = OpenSqlitePreferenceStore(file);
    EXPECT_EQ(reopened->GetInt("Score"), 31337);
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthyPreferenceFileTest, ::testing::ValuesIn(kHealthyFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStoreFaultTest, SavesThatCannotBeWrittenAreRetriedAndLandOnceTheyCan) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    WriteGoodSave(file);
    Testing::FaultVfs faults;
    faults.readOnlyFolder = true;
    PrefOpenOptions options;
    options.vfs = Testing::FaultVfs::kName;
    // No pause between attempts, so the first Save after the folder becomes writable tries at
    // once.
    options.retryIntervalMs = 0;
    PrefOpenResult opened = OpenSqlitePreferences(file, options);
    ASSERT_EQ(opened.status, PrefOpenStatus::NotSaving) << opened.message;
    PreferenceStore& store = *opened.store;
    auto capture = std::make_shared<LogCapture>();
    Debug::AddSink(capture);
    for (int i = 1; i <= 5; ++i) {
        // The scores run from 31338 to 31342. None can be written yet, and the last is the one
        // that must be found after the reopen.
        store.SetInt("Score", 31337 + i);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_TRUE(capture->Lines().empty()) << "the open said so already: " << capture->Lines()[0];
    faults.readOnlyFolder = false;
    store.SetInt("Bullets", 900);
    // This one save also lands the score left over from the five failed ones, although only
    // Bullets was set since.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.SavesFailing());
    Debug::RemoveSink(capture);
    EXPECT_TRUE(capture->Contains("saves work again"));
    // `store` refers to this object and must not be used after this point.
    opened.store.reset();

    auto reopened = OpenSqlitePreferenceStore(file);
    EXPECT_EQ(reopened->GetInt("Score"), 31342);
    EXPECT_EQ(reopened->GetInt("Bullets"), 900);
    EXPECT_EQ(reopened->GetInt("Level"), 4);
}

// Works on the checkpointer directly, with a plain SQLite connection as the writer. Commits go to
// the log and must keep working while the database file, where the checkpointer copies them,
// refuses writes.
TEST(SqlitePreferenceStoreFaultTest, ADatabaseFileThatCannotBeWrittenNeverStallsTheWriter) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    Testing::FaultVfs faults;
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              Testing::FaultVfs::kName), SQLITE_OK);
    // SQLite's own checkpoints are turned off, so copying the log is left to the checkpointer.
    sqlite3_exec(writer, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE t(x)", nullptr,
                 nullptr, nullptr);
    {
        SqliteCheckpointer checkpointer;
        ASSERT_TRUE(checkpointer.Start(file, Testing::FaultVfs::kName));
        // Set after the start, so the table exists and just the later writes to the database file
        // fail.
        faults.mainWriteError = SQLITE_IOERR_WRITE;
        auto capture = std::make_shared<LogCapture>();
        Debug::AddSink(capture);
        // Each insert is a transaction of its own and adds at least one frame to the log, so the
        // log grows to twice kCheckpointFrames or more.
        for (int i = 0; i < 2 * SqliteCheckpointer::kCheckpointFrames; ++i) {
            ASSERT_EQ(sqlite3_exec(writer, "INSERT INTO t VALUES(randomblob(3000))", nullptr, nullptr, nullptr),
                      SQLITE_OK) << "a commit into the log must still work";
            checkpointer.NoteCommit(i + 1);
        }
        // Not caught up, and it says so at once instead of holding the save for the whole wait.
        EXPECT_FALSE(checkpointer.WaitUntilCaughtUp(std::chrono::minutes(30)));
        EXPECT_TRUE(checkpointer.Failing());
        Debug::RemoveSink(capture);
        // However many attempts fail, the failure is reported once.
        EXPECT_EQ(capture->Lines().size(), 1u);
        EXPECT_TRUE(capture->Contains("cannot be written"));
    }
    // The checkpointer's scope has ended, so its work on the file is over before the writer
    // closes.
    sqlite3_close(writer);
}

// --- bad entries ------------------------------------------------------------------------------------

TEST(SqlitePreferenceStoreBadEntryTest, EachBadEntryIsSkippedByNameAndTheRestLoads) {
    // The good rows further down show the type codes: 0 is read with GetInt, 1 with GetFloat and 2
    // with GetString. Each bad row breaks one rule: text under code 0, 2^32 where a 32-bit number
    // is needed, a code 9 that no reader has, and a blob under code 2.
    const struct {
        const char* name;
        const char* row;   // the bad row, as SQL values
        const char* key;
    } cases[] = {
        {"TextInAnIntRow", "('Level', 0, 'abc')", "Level"},
        {"IntOutOfRange", "('Score', 0, 4294967296)", "Score"},
        {"UnknownTypeCode", "('coins', 9, 100)", "coins"},
        {"BlobInATextRow", "('NextShowingAdsDateTime', 2, x'00ff')", "NextShowingAdsDateTime"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::ScratchFolder folder;
        const fs::path file = folder / "prefs.sqlite3";
        // The value column has no declared type, so SQLite keeps each bad value in the form given.
        // The helper builds in this same folder, which is why made.sqlite3 appears in the listing
        // later.
        WriteBytes(file, SqliteFileBytes(folder.path(),
                                         fmt::format("CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                                                     "value) WITHOUT ROWID;"
                                                     "INSERT INTO prefs VALUES('Diamonds', 0, 7), ('Speed', 1, 2.5), "
                                                     "('jet', 2, 'Falcon'), {};",
                                                     c.row)
                                             .c_str()));
        auto capture = std::make_shared<LogCapture>();
        Debug::AddSink(capture);
        PrefOpenResult opened = OpenSqlitePreferences(file);
        Debug::RemoveSink(capture);
        // One bad entry does not make the file damaged: it opens normally and is not set aside.
        ASSERT_EQ(opened.status, PrefOpenStatus::Opened) << opened.message;
        EXPECT_FALSE(opened.store->HasKey(c.key));
        EXPECT_EQ(opened.store->GetInt("Diamonds"), 7);
        EXPECT_EQ(opened.store->GetFloat("Speed"), 2.5f);
        EXPECT_EQ(opened.store->GetString("jet"), "Falcon");
        ASSERT_EQ(capture->Lines().size(), 1u);
        EXPECT_NE(capture->Lines()[0].find(fmt::format("'{}'", c.key)), std::string::npos) << capture->Lines()[0];
        opened.store.reset();
        EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"made.sqlite3", "prefs.sqlite3"}));
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // Three good rows and the bad one: loading skips the entry but deletes nothing.
        EXPECT_EQ(sqlite3_column_int(count, 0), 4) << "the bad entry stays in the file, set aside";
        sqlite3_finalize(count);
        sqlite3_close(db);
    }
}

// The schema names the kind of each table as text; a file whose record holds it in another form
// (here a blob, as a flipped bit on disk leaves it) is still a table to SQLite, and must be to the
// store too: taken for a new, empty file, it loaded nothing and every save after it was lost.
TEST(SqlitePreferenceStoreSchemaTest, ATableRecordedInAnOddFormIsStillReadAndWhatIsSavedComesBack) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    WriteGoodSave(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The cast keeps the same bytes but stores them as a blob, and in SQLite a blob never equals a
    // text. A query for type = 'table' would therefore miss this table.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA writable_schema = ON; "
                               "UPDATE sqlite_schema SET type = CAST('table' AS BLOB) WHERE name = 'prefs';",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed first, so the store reads the changed schema from the file.
    sqlite3_close(db);

    PrefOpenResult opened = OpenSqlitePreferences(file);
    ASSERT_EQ(opened.status, PrefOpenStatus::Opened) << opened.message;
    EXPECT_EQ(opened.store->GetInt("Score"), 31337);
    opened.store->SetInt("Level", 5);
    ASSERT_TRUE(opened.store->Save());
    opened.store.reset();
    // A fresh open proves that the save went into the existing table and is found there again.
    EXPECT_EQ(OpenSqlitePreferenceStore(file)->GetInt("Level"), 5);
}

// --- threads and back-to-back saves -----------------------------------------------------------------

TEST(SqlitePreferenceStoreThreadsTest, WritesReadsAndSavesFromSeveralThreadsAllLand) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    constexpr int kWriters = 4;
    constexpr int kWritesEach = 250;
    {
        auto store = OpenSqlitePreferenceStore(file);
        // Tells the reading and the saving thread when to stop: they run as long as a writer is
        // left.
        std::atomic<int> writersLeft{kWriters};
        std::vector<std::thread> threads;
        for (int writer = 0; writer < kWriters; ++writer) {
            threads.emplace_back([&, writer] {
                for (int i = 0; i < kWritesEach; ++i) {
                    store->SetInt(fmt::format("w{} {}", writer, i), i);
                    store->SetFloat(fmt::format("w{} last", writer), static_cast<float>(i));
                    // Each writer saves after every tenth write, 25 times in all, while the others
                    // are in the middle of theirs.
                    if (i % 10 == 9) {
                        EXPECT_TRUE(store->Save());
                    }
                }
                --writersLeft;
            });
        }
        threads.emplace_back([&] {
            while (writersLeft > 0) {
                // The list is read while the writers add to it; an entry with an empty key would
                // be one seen half made.
                for (const PrefEntry& entry : store->Entries()) EXPECT_FALSE(entry.key.empty());
                // Only exercises a read during the writes. The value is not checked, as the key
                // may not exist yet.
                store->GetInt("w0 10");
            }
        });
        threads.emplace_back([&] {
            while (writersLeft > 0) EXPECT_TRUE(store->Save());
        });
        // The threads use the store and the counter by reference, so they must all end before this
        // scope does.
        for (std::thread& thread : threads) thread.join();
        EXPECT_TRUE(store->Save());
    }
    auto store = OpenSqlitePreferenceStore(file);
    // Each writer leaves 250 numbered keys and one "last" key: 4 * 251 = 1004.
    EXPECT_EQ(store->Entries().size(), static_cast<size_t>(kWriters * (kWritesEach + 1)));
    for (int writer = 0; writer < kWriters; ++writer) {
        EXPECT_EQ(store->GetFloat(fmt::format("w{} last", writer)), static_cast<float>(kWritesEach - 1));
        // The default of -1 tells a missing entry from the first one, whose value is 0.
        for (int i = 0; i < kWritesEach; ++i) ASSERT_EQ(store->GetInt(fmt::format("w{} {}", writer, i), -1), i);
    }
}

TEST(SqlitePreferenceStoreLogTest, WriteAheadLogStaysBoundedUnderBackToBackSaves) {
    Testing::ScratchFolder folder;
    const fs::path file = folder / "prefs.sqlite3";
    const fs::path log = folder / "prefs.sqlite3-wal";
    auto store = OpenSqlitePreferenceStore(file);
    // Each save appends at least one 4 KiB page to the log; 3000 saves with no checkpoint: 12 MiB.
    std::uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        // The value differs each time, so each save has something to write.
        store->SetInt("coins", i);
        ASSERT_TRUE(store->Save());
        std::error_code ec;
        // The log may be absent at this moment; the error code makes that a skipped sample and not
        // an exception.
        const std::uintmax_t size = fs::file_size(log, ec);
        if (!ec) largest = std::max(largest, size);
    }
    // The store lets the log reach 4 MiB at the very most before it waits for the checkpoint.
    EXPECT_LE(largest, 5u * 1024 * 1024) << "the log was not checkpointed and restarted";
    EXPECT_GT(fs::file_size(file), 0u) << "nothing was copied into the database file";
}

} // namespace
} // namespace Engine
