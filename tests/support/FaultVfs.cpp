/*
 * Registers an SQLite VFS that forwards to the platform's default one but can make chosen calls
 * fail. Each opened file is a FaultFile with the real file stored behind it, and SQLite reaches it
 * through kMethods, whose functions consult g_faults before they forward. Faults come from a
 * counted call, a fixed error for the database or its write-ahead log, a limited disk space, or a
 * folder that takes no new files. The VFS is not the default, so a connection must ask for it by
 * name. The FaultVfs object has to outlive every connection that uses it.
 */
#include "support/FaultVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <stdexcept>

namespace Engine::Testing {

namespace {

FaultVfs* g_faults = nullptr;
sqlite3_vfs* g_real = nullptr;
// SQLite keeps a pointer to this structure while it is registered, so it has static storage and is
// filled in by the constructor.
sqlite3_vfs g_vfs{};

enum class Kind { MainDb, Wal, Other };

// The base must stay the first member: SQLite hands back a pointer to it, which the functions
// below cast to the whole structure.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    Kind kind;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

int Close(sqlite3_file* f) {
    // A real file without methods was never opened, so there is nothing to close and that counts
    // as success.
    sqlite3_file* real = Real(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int rc = g_faults->NoteCall(FaultVfs::Call::Read)) return rc;
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
// The checks go from the most specific to the most general: a counted fault, then the error set
// for this kind of file, then the space left. The real file is not written when one of them
// applies.
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    const auto* file = reinterpret_cast<FaultFile*>(f);
    if (const int rc = g_faults->NoteCall(FaultVfs::Call::Write)) return rc;
    if (file->kind == Kind::MainDb && g_faults->mainWriteError) return g_faults->mainWriteError;
    if (file->kind == Kind::Wal && g_faults->walWriteError) return g_faults->walWriteError;
    // A negative value means no limit. From zero up it is the number of bytes by which files may
    // still grow.
    if (g_faults->diskSpace >= 0) {
        sqlite3_int64 size = 0;
        file->real->pMethods->xFileSize(file->real, &size);
        // Only growth uses space. In a file of 4096 bytes, writing 4096 at offset 0 costs nothing,
        // and the same write at offset 4096 costs 4096.
        const int64_t growth = std::max<int64_t>(0, offset + amount - size);
        if (growth > g_faults->diskSpace) {
            errno = ENOSPC;
            return SQLITE_FULL;
        }
        const int rc = file->real->pMethods->xWrite(file->real, buffer, amount, offset);
        // Charged after the write succeeds, so a failed one leaves the remaining space as it was.
        if (rc == SQLITE_OK) g_faults->diskSpace -= growth;
        return rc;
    }
    return file->real->pMethods->xWrite(file->real, buffer, amount, offset);
}
// The size is read before the cut because the difference is given back to the limited space. A
// truncation that does not shrink the file gives nothing back.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 before = 0;
    Real(f)->pMethods->xFileSize(Real(f), &before);
    const int rc = Real(f)->pMethods->xTruncate(Real(f), size);
    if (rc == SQLITE_OK && g_faults->diskSpace >= 0 && before > size) g_faults->diskSpace += before - size;
    return rc;
}
int Sync(sqlite3_file* f, int flags) {
    if (const int rc = g_faults->NoteCall(FaultVfs::Call::Sync)) return rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (g_faults->shmError) return g_faults->shmError;
    // The shared memory of write-ahead logging normally lives in a file beside the database, so a
    // folder that takes no new files is reported as unable to open it.
    if (g_faults->readOnlyFolder) return SQLITE_CANTOPEN;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return Real(f)->pMethods->xUnfetch(Real(f), offset, page); }

// The entries go by position and must follow the order of SQLite's structure. Version 3 tells
// SQLite that the shared memory and fetch functions are present, so the real files need to have
// them too.
const sqlite3_io_methods kMethods{3,         Close,    Read,     Write,      Truncate, Sync,
                                  FileSize,  Lock,     Unlock,   CheckReservedLock, FileControl, SectorSize,
                                  DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch,
                                  Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultFile*>(f);
    // SQLite closes a file after a failed open only if its methods are set. They stay null until
    // the real open has succeeded, so each early return below leaves nothing to close.
    file->base.pMethods = nullptr;
    // The real file uses the memory directly after this structure, which the size given in the
    // constructor makes room for.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    file->kind = (flags & SQLITE_OPEN_MAIN_DB) ? Kind::MainDb : (flags & SQLITE_OPEN_WAL) ? Kind::Wal : Kind::Other;
    // Files that exist can still be opened; only creating one fails. A temporary file has no name
    // and counts as one that does not exist.
    if (g_faults->readOnlyFolder) {
        std::error_code ec;
        const bool exists = name && std::filesystem::exists(name, ec);
        if (!exists && (flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
    }
    if (const int fault = g_faults->NoteCall(FaultVfs::Call::Open)) {
        std::error_code ec;
        const bool readWrite = (flags & SQLITE_OPEN_READWRITE) != 0;
        // A read-only fault on an existing file opened for writing is not an error yet: it falls
        // through and is opened for reading. In every other case the open fails.
        if (fault != SQLITE_READONLY || !readWrite || !name || !std::filesystem::exists(name, ec))
            return SQLITE_CANTOPEN;
        // The create flag goes together with the write flag, since SQLite allows it only with
        // writing. The changed flags are passed on to the real open.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK && file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (g_faults->readOnlyFolder) return SQLITE_IOERR_DELETE;
    std::error_code ec;
    // The size has to be read before the file is gone. If that fails, ec is set and no space is
    // given back below.
    const auto size = static_cast<int64_t>(std::filesystem::file_size(name, ec));
    const int rc = g_real->xDelete(g_real, name, syncDir);
    if (rc == SQLITE_OK && !ec && g_faults->diskSpace >= 0) g_faults->diskSpace += size;
    return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_real->xDlError(g_real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return g_real->xGetLastError(g_real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

} // namespace

// The position is cleared first and set last, so a call counted in between finds no half-changed
// fault. It is compared with the running count, not counted from here: after five reads, asking
// for the third fails nothing until ResetCounts. Zero turns the fault off.
void FaultVfs::FailNth(Call call, int n, int errnoValue) {
    _failAt = 0;
    _failCall = static_cast<int>(call);
    _failErrno = errnoValue;
    _failAt = n;
}

// An armed fault stays armed, so once the count starts again it can strike a second time at the
// same position.
void FaultVfs::ResetCounts() {
    for (auto& count : _calls) count = 0;
    _injected = 0;
}

// Counts every call, failing or not, and returns 0 when it may go ahead. The position must match
// exactly, so with n = 3 the third call fails and the fourth works again.
int FaultVfs::NoteCall(Call call) {
    const int n = ++_calls[static_cast<int>(call)];
    if (_failAt == 0 || _failCall != static_cast<int>(call) || n != _failAt) return 0;
    ++_injected;
    const int error = _failErrno;
    // errno is left as a failed system call would leave it, for code that reads the system error
    // behind SQLite's result.
    errno = error;
    switch (call) {
    case Call::Read: return SQLITE_IOERR_READ;
    case Call::Write: return error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    case Call::Sync: return error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_FSYNC;
    case Call::Open: return error == EROFS ? SQLITE_READONLY : SQLITE_CANTOPEN;   // told apart in Open
    }
    return SQLITE_IOERR;
}

FaultVfs::FaultVfs() {
    // The functions SQLite calls find their settings through one global pointer, so a second
    // object would take over the files of the first.
    if (g_faults) throw std::logic_error("one FaultVfs at a time");
    g_real = sqlite3_vfs_find(nullptr);
    g_faults = this;
    // SQLite reserves the stated size for each file, hence the wrapper's size plus what the real
    // VFS needs. The name and the path limit are set here too, and version 2 announces the integer
    // clock function.
    g_vfs = sqlite3_vfs{2, static_cast<int>(sizeof(FaultFile)) + g_real->szOsFile, g_real->mxPathname, nullptr, kName,
                        nullptr, Open, Delete, Access, FullPathname, DlOpen, DlError, DlSym, DlClose, Randomness,
                        Sleep, CurrentTime, GetLastError, CurrentTimeInt64};
    sqlite3_vfs_register(&g_vfs, 0);
}

FaultVfs::~FaultVfs() {
    // Unregistered before the pointer is cleared, so that no new connection can find the VFS once
    // it has no settings to consult.
    sqlite3_vfs_unregister(&g_vfs);
    g_faults = nullptr;
}

} // namespace Engine::Testing
