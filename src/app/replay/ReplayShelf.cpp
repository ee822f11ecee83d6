/*
 * Writes recordings as numbered files and prunes the older ones. Put lists the folder to find the
 * next number, writes the file, lists again to remove the surplus, and last publishes the path in
 * latest, from which the replay theatre reads it.
 */
#include "app/replay/ReplayShelf.h"

#include "level/MissionRecorder.h"
#include "platform/runtime/Debug.h"
#ifdef __EMSCRIPTEN__
#include "platform/backends/web/BrowserStorage.h"
#endif

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

bool ReplayShelf::IsBest(const fs::path& file) { return file.stem().string().ends_with("-best"); }

std::vector<fs::path> ReplayShelf::List() const {
    std::vector<fs::path> files;
    std::error_code error;
    // Errors go into the code instead of being thrown, so a missing folder simply gives an empty
    // list.
    for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".replay") files.push_back(it->path());
    // The numbers lead and are written with leading zeros, so the names sort by age.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<fs::path> ReplayShelf::Put(const Engine::ReplayFile& replay) {
    std::error_code error;
    fs::create_directories(_folder, error);
    const std::vector<fs::path> existing = List();
    unsigned long number = 0;
    // strtoul stops at the first non-digit: "000041-mission-..." counts as 41 and the next file
    // gets 000042. Names without a leading number count as 0.
    for (const fs::path& f : existing) number = std::max(number, std::strtoul(f.filename().string().c_str(), nullptr, 10));
    auto info = [&](const std::string& key) {
        const auto it = replay.info.find(key);
        return it == replay.info.end() ? std::string() : it->second;
    };
    const fs::path file = _folder / fmt::format("{:06}-mission-{:0>2}-{}{}.replay", number + 1, info(MissionRecorder::kLevel),
                                                info(MissionRecorder::kOutcome), info(MissionRecorder::kBest) == "yes" ? "-best" : "");
    const std::string bytes = replay.Encode();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing brings out a failed open or a full disk before the file is announced.
        if (!out.flush()) {
            Engine::Debug::LogWarning(fmt::format("Replays: cannot write {}", file.string()));
            return std::nullopt;
        }
    }
    Engine::Debug::Log(fmt::format("Replays: wrote {} ({} bytes)", file.filename().string(), bytes.size()));
    // Room for the newest: the oldest of those that set no best go.
    std::vector<fs::path> plain;
    for (const fs::path& f : List())
        if (!IsBest(f)) plain.push_back(f);
    // Adding kKept on the left avoids unsigned wrap-around with short lists. Of 22 plain files,
    // the first two go.
    for (size_t i = 0; i + kKept < plain.size(); ++i) fs::remove(plain[i], error);
#ifdef __EMSCRIPTEN__
    Engine::BrowserStorage::Persist();
#endif
    latest = file;
    return file;
}
