#pragma once
// Reading the preference file: opening it, telling a damaged file from one that is only locked,
// unreadable or failing for now, loading its rows, and moving a damaged file aside.

#include "platform/backends/memory/MemoryPreferenceStore.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Engine {

class SqlitePrefsFile {
public:
    enum class Problem {
        None,
        Damaged,      // corrupt, not a database, or not our tables
        Locked,       // another connection holds the lock past the busy timeout
        Unreadable,   // cannot be opened: permissions, a folder in its place, a read-only medium
        Failing,      // an I/O error, a full disk, no memory: the file itself may be fine
    };

    struct Loaded {
        sqlite3* db = nullptr;   // open on success, null otherwise
        Problem problem = Problem::None;
        std::string reason;
        // One line per row that could not be read as its type; those rows are skipped.
        std::vector<std::string> skipped;
    };

    // Opens `name` (a path, or a "file:" URI when `flags` has SQLITE_OPEN_URI) and reads every row
    // into `values`, writing nothing. `vfs` may be empty for SQLite's default.
    static Loaded OpenAndLoad(const std::string& name, int flags, const std::string& vfs, int busyTimeoutMs,
                              MemoryPreferenceStore& values);

    // The problem an SQLite result code stands for.
    static Problem Classify(int rc);

    // A read-only URI for `file` that ignores locks and the shared-memory index, for a file in a folder
    // that cannot be written (where SQLite cannot make its -shm file).
    static std::string ImmutableUri(const std::filesystem::path& file);

    // Renames `file` (and its -wal, -shm and -journal companions) to a name beside it that is not taken.
    // Returns the new name of the main file, or nullopt with everything left where it was (a -shm
    // that cannot follow may stay: the next opener rebuilds it). `rename` is std::filesystem's.
    using Rename = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to,
                                      std::error_code& ec)>;
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error,
                                                          const Rename& rename = {});
};

} // namespace Engine
