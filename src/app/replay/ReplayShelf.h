#pragma once
// The replays/ folder of the data folder: every finished recording is written there as
// "<number>-mission-<level>-<outcome>[-best].replay", the numbers counting up. The 20 newest are
// kept, and every one that set a best result; older ones go.

#include "platform/input/ReplayFile.h"

#include <filesystem>
#include <optional>
#include <vector>

class ReplayShelf {
public:
    static constexpr size_t kKept = 20;

    explicit ReplayShelf(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Writes the replay (and makes room); the file written, or nothing when it could not be (said
    // in the log).
    std::optional<std::filesystem::path> Put(const Engine::ReplayFile& replay);
    // The replays on the shelf, oldest first.
    std::vector<std::filesystem::path> List() const;

    // The shelf of this run and the last replay put on it (what WATCH REPLAY plays).
    static inline std::optional<std::filesystem::path> latest;

private:
    static bool IsBest(const std::filesystem::path& file);
    std::filesystem::path _folder;
};
