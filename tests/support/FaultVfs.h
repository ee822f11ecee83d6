#pragma once
// An SQLite VFS over the default one that fails on demand, the way a real machine does: a disk that
// fills up, a shared-memory file that gives EIO, a database file that can no longer be written, a
// folder in which nothing can be created. Open a store through it with PrefOpenOptions::vfs = kName.
// Faults can be switched at any time, from any thread.

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace Engine::Testing {

class FaultVfs {
public:
    static constexpr const char* kName = "contrail-fault";

    FaultVfs();    // registers the VFS (not as the default)
    ~FaultVfs();   // unregisters it; close every connection that uses it first
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // An SQLite result code to fail with; 0 for none.
    std::atomic<int> mainWriteError{0};   // every write to a main database file
    std::atomic<int> walWriteError{0};    // every write to a write-ahead log
    std::atomic<int> shmError{0};         // every mapping of the shared-memory index
    // A folder that cannot be written: no file can be created or deleted, and the shared-memory
    // index cannot be made.
    std::atomic<bool> readOnlyFolder{false};
    // A disk with this many bytes left (-1: no limit): a write that would make a file larger than the
    // space allows fails as a full disk (and writes nothing), a truncation or a deleted file gives its
    // bytes back.
    std::atomic<int64_t> diskSpace{-1};

    // Counted faults: the Nth call of one kind (counted from 1 since the last Count reset, over every
    // file and connection) fails once with an errno of the kind a disk gives: EIO, ENOSPC or EROFS.
    // It turns into the SQLite result the default VFS gives for that errno; an open that meets EROFS
    // falls back to reading, as the default VFS does on a read-only file system.
    enum class Call { Read, Write, Sync, Open };
    void FailNth(Call call, int n, int errnoValue);
    void ResetCounts();
    int Count(Call call) const { return _calls[static_cast<int>(call)]; }
    int Injected() const { return _injected; }
    // The SQLite result to fail this call with, 0 for none; counts the call.
    int NoteCall(Call call);

private:
    std::atomic<int> _calls[4]{};
    std::atomic<int> _failCall{0};
    std::atomic<int> _failAt{0};
    std::atomic<int> _failErrno{0};
    std::atomic<int> _injected{0};
};

} // namespace Engine::Testing
