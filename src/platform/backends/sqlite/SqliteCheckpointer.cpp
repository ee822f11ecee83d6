/*
 * Runs passive checkpoints on a worker thread that sleeps until the log has grown enough or a
 * writer asks for one. NoteCommit and WaitUntilCaughtUp set _wanted and wake Run, which answers
 * through _copiedThrough, _failing and _progress. The mutex guards these counters and flags but
 * not _db, which belongs to Start until the thread exists, to Run while it lives and to the
 * destructor after the join.
 */
#include "platform/backends/sqlite/SqliteCheckpointer.h"

#include "platform/runtime/Debug.h"

#include <sqlite3.h>

namespace Engine {

SqliteCheckpointer::~SqliteCheckpointer() {
    if (_thread.joinable()) {
        {
            // Set under the mutex, so the thread cannot check its condition, miss the notification
            // and then sleep on. A checkpoint under way is finished first, and the connection is
            // closed after the join because Run uses it unlocked.
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    if (_db) sqlite3_close(_db);
}

bool SqliteCheckpointer::Start(const std::filesystem::path& file, const std::string& vfs) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &_db, flags, vfs.empty() ? nullptr : vfs.c_str()) != SQLITE_OK) {
        Debug::LogWarning(fmt::format("preference store: cannot open a checkpoint connection to {}: {}",
                                      file.string(), _db ? sqlite3_errmsg(_db) : "out of memory"));
        // SQLite can hand out a connection even when opening fails, and it has to be closed too;
        // closing null does nothing.
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    // The writer owns the last word on closing: only its close may fold the log into the file.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A connection learns that the file is in WAL mode only by reading it; until then every
    // checkpoint is a no-op that reports -1 frames.
    sqlite3_stmt* mode = nullptr;
    const bool isWal = sqlite3_prepare_v2(_db, "PRAGMA journal_mode", -1, &mode, nullptr) == SQLITE_OK &&
                       sqlite3_step(mode) == SQLITE_ROW &&
                       std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    if (!isWal) {
        Debug::LogWarning(fmt::format("preference store: {} is not in WAL mode for the checkpoint connection: {}",
                                      file.string(), sqlite3_errmsg(_db)));
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    _thread = std::thread([this] { Run(); });
    return true;
}

void SqliteCheckpointer::NoteCommit(int walFrames) {
    bool wake = false;
    {
        std::lock_guard lock(_mutex);
        ++_commits;
        _walFrames = walFrames;
        // If the last wake was at 70 frames, the next comes at 134. When the log restarts and
        // reports 3, the mark returns to 0, so the next wake comes at 64 instead of 134.
        if (walFrames < _framesAtLastWake) _framesAtLastWake = 0;  // the log started again
        if (walFrames - _framesAtLastWake >= kCheckpointFrames) {
            _framesAtLastWake = walFrames;
            wake = _wanted = true;
        }
    }
    if (wake) _wake.notify_one();
}

int SqliteCheckpointer::WalFrames() const {
    std::lock_guard lock(_mutex);
    return _walFrames;
}

bool SqliteCheckpointer::WaitUntilCaughtUp(std::chrono::microseconds timeout) {
    std::unique_lock lock(_mutex);
    if (_copiedThrough >= _commits) return true;
    // The predicate below tests this as well, so a checkpoint that fails during the wait ends it
    // early.
    if (_failing) return false;
    _writerWaiting = true;
    _wanted = true;
    _wake.notify_one();
    _progress.wait_for(lock, timeout, [&] { return _copiedThrough >= _commits || _failing; });
    _writerWaiting = false;
    return _copiedThrough >= _commits;
}

bool SqliteCheckpointer::Failing() const {
    std::lock_guard lock(_mutex);
    return _failing;
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stop || _wanted; });
        if (_stop) return;
        _wanted = false;
        // Taken before unlocking, since later commits may miss this checkpoint. If the count goes
        // from 10 to 12 meanwhile, only 10 are marked as copied.
        const uint64_t through = _commits;
        // Released during the disk work, so that NoteCommit does not hold up a commit.
        lock.unlock();
        int logFrames = 0;
        int copiedFrames = 0;
        const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
        lock.lock();
        if (rc == SQLITE_OK) _failing = false;
        // A passive checkpoint can succeed after copying just part of the log, for instance when a
        // reader is in the way, so the frame counts must match too. SQLITE_BUSY is neither
        // progress nor failure: a waiting writer stays until its timeout.
        if (rc == SQLITE_OK && logFrames >= 0 && copiedFrames >= logFrames) {
            if (through > _copiedThrough) _copiedThrough = through;
            _progress.notify_all();
        } else if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
            _failing = true;
            _progress.notify_all();
            if (!_failureLogged) {
                _failureLogged = true;
                Debug::LogWarning(fmt::format("preference store: the database file cannot be written ({}); saves "
                                              "go on into its write-ahead log, which grows until it can",
                                              sqlite3_errmsg(_db)));
            }
        }
        // A writer blocked on us wants the rest of the log at once, not at the next commit.
        if (_writerWaiting && _copiedThrough < _commits && rc == SQLITE_OK) _wanted = true;
    }
}

} // namespace Engine
