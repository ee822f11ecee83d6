#pragma once
// The game's own files in the data folder are the player's alone: folders are made 0700 and files
// 0600 whatever the umask, and a file is never opened through a link (a link in the data folder
// could otherwise make the game overwrite or append to whatever it points to).

#include <cstdio>
#include <filesystem>
#include <string>

namespace Engine {

enum class PrivateOpen {
    Truncate,   // write from the start (made when missing)
    Append,     // read and append (made when missing)
    Create,     // write a file that must not exist yet
};

// Opens `file` as asked, without following a link and only if it is a regular file; a file this
// opens ends up 0600 (one made now is made so; one that existed with wider permissions is narrowed).
// Returns null with `error` set to a short reason ("it is a link; the game does not write through
// links", or the system's words); errno is left as the failed call set it.
std::FILE* OpenPrivateFile(const std::filesystem::path& file, PrivateOpen mode, std::string& error);

// Makes `folder` and the parents it lacks, each one made 0700. An existing folder is left as it is.
// On failure errno is left as the failed call set it.
bool CreatePrivateFolders(const std::filesystem::path& folder, std::string& error);

// Narrows `file` to 0600 when it is a regular file (not a link) with any permission for others; a
// missing file is no error. For files another library creates (the save's own files).
void MakePrivate(const std::filesystem::path& file);

} // namespace Engine
