#pragma once
// One running game per data folder: an advisory lock on a file in the folder, held for as long as
// the holder lives. The system lets go of it when the process ends, however it ends (a kill, a
// crash), so a stale lock never keeps the player out. Readers (an inspection of the save) do not
// take it.

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "contrail.lock";

    enum class Outcome { Held, InUse, Failed };

    // Takes the lock of `folder` (which must exist) without waiting. InUse: another process holds
    // it. Failed: the lock file cannot be made or locked; `error` says why.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, Outcome& outcome,
                                                std::string& error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

} // namespace Engine
