#pragma once
// Copies the write-ahead log of a WAL database back into the database file on a thread of its own,
// with a connection of its own, so that no commit of the writer ever pays for a checkpoint.
//
// SQLite's automatic checkpoint runs inside the commit that crosses the threshold and stalls it for
// 12-15 ms; a PASSIVE checkpoint on another connection never takes the writer's lock. The writer reports
// each commit through NoteCommit (from its WAL hook). The log is only rewound to its start when a writer
// begins while every frame is already copied, which never happens while saves follow each other back to
// back: the writer then calls WaitUntilCaughtUp before its next transaction to let the log restart.

#include <condition_variable>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace Engine {

class SqliteCheckpointer {
public:
    // A checkpoint starts each time the log has grown by this many frames (one frame = one 4 KiB page
    // + 24 bytes): often enough that a waiting writer has little left to wait for, rarely enough that
    // the checkpoint's own syncs do not crowd the writer's.
    static constexpr int kCheckpointFrames = 64;

    SqliteCheckpointer() = default;
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;
    ~SqliteCheckpointer();

    // Opens a second connection to `file` (through SQLite's VFS `vfs`, empty for the default), which
    // must already be in WAL mode, and starts the thread. Returns false (and logs) if it cannot.
    bool Start(const std::filesystem::path& file, const std::string& vfs = {});

    // The writer's commit hook: `walFrames` is the size of the log after that commit.
    void NoteCommit(int walFrames);

    // Frames in the log after the last commit.
    int WalFrames() const;

    // Blocks until every commit noted so far has been copied into the database file, or `timeout`
    // passes, or a checkpoint fails. Returns whether it caught up.
    bool WaitUntilCaughtUp(std::chrono::microseconds timeout);

    // True while checkpoints fail (the database file cannot be written): the log then only grows,
    // and waiting for the checkpointer would only stall the writer.
    bool Failing() const;

private:
    void Run();

    sqlite3* _db = nullptr;
    std::thread _thread;

    mutable std::mutex _mutex;
    std::condition_variable _wake;      // the thread waits here for work
    std::condition_variable _progress;  // a waiting writer waits here for a finished checkpoint
    uint64_t _commits = 0;              // commits noted so far
    uint64_t _copiedThrough = 0;        // every commit up to this count is in the database file
    int _walFrames = 0;
    int _framesAtLastWake = 0;
    bool _wanted = false;
    bool _writerWaiting = false;
    bool _failing = false;
    bool _failureLogged = false;
    bool _stop = false;
};

} // namespace Engine
