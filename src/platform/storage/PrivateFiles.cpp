#include "platform/storage/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {
constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kFolderMode = S_IRWXU;
#ifndef O_NOFOLLOW
#error "the data folder's files need O_NOFOLLOW"
#endif
} // namespace

std::FILE* OpenPrivateFile(const std::filesystem::path& file, PrivateOpen mode, std::string& error) {
    // O_NONBLOCK: a FIFO in the file's place must not hang the open; it is refused below.
    int flags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    const char* stdioMode = "w";
    switch (mode) {
    case PrivateOpen::Truncate: flags |= O_WRONLY | O_TRUNC; break;
    case PrivateOpen::Append: flags |= O_RDWR | O_APPEND; stdioMode = "a+"; break;
    case PrivateOpen::Create: flags |= O_WRONLY | O_EXCL; break;
    }
    const int fd = ::open(file.c_str(), flags, kFileMode);
    if (fd < 0) {
        const int code = errno;
        std::error_code ec;
        // ELOOP for a link to anything; EEXIST for O_EXCL meeting a link (even a dangling one).
        if (code == ELOOP || std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
            error = "it is a link; the game does not write through links";
        else error = std::strerror(code);
        errno = code;   // for callers that tell one failure from another
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Whatever the umask made of it, or an older build left: the player's alone.
    if ((info.st_mode & 0777) != kFileMode) ::fchmod(fd, kFileMode);
    std::FILE* stream = ::fdopen(fd, stdioMode);
    if (!stream) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

bool CreatePrivateFolders(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !CreatePrivateFolders(folder.parent_path(), error))
        return false;
    if (::mkdir(folder.c_str(), kFolderMode) == 0) {
        ::chmod(folder.c_str(), kFolderMode);   // a umask that takes the owner's own bits away too
    } else if (errno != EEXIST) {
        const int code = errno;
        error = std::strerror(code);
        errno = code;
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = "it is not a folder";
        errno = ENOTDIR;
        return false;
    }
    return true;
}

void MakePrivate(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0) return;
    ::chmod(file.c_str(), kFileMode);
}

} // namespace Engine
