#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

namespace Engine {

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, Outcome& outcome,
                                                     std::string& error) {
#ifdef __EMSCRIPTEN__
    // One page owns its browser storage; there is no second process to keep out.
    (void)folder;
    (void)error;
    outcome = Outcome::Held;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
#else
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        outcome = Outcome::Failed;
        error = errno == ELOOP ? "its lock file is a link" : std::strerror(errno);
        return nullptr;
    }
    // flock, not fcntl's record locks: those belong to the process and are dropped when any of its
    // descriptors of the file closes, and SQLite opens and closes files of its own in this folder.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        outcome = code == EWOULDBLOCK ? Outcome::InUse : Outcome::Failed;
        error = std::strerror(code);
        return nullptr;
    }
    outcome = Outcome::Held;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
#endif
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0) ::close(_fd);   // closing the last descriptor lets go of the lock
}

} // namespace Engine
