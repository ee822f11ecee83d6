// Files the game keeps open are not inherited by a program it starts (the browser for a store page).

#include "platform/backends/adsim/AdEventLogFile.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The descriptors of this process open on files in `folder`, with whether each closes on exec.
std::vector<std::pair<std::string, bool>> OpenIn(const fs::path& folder) {
    std::vector<std::pair<std::string, bool>> found;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const fs::path target = fs::read_symlink(entry.path(), ec);
        if (ec || target.parent_path() != folder) continue;
        const int fd = std::stoi(entry.path().filename().string());
        const int flags = fcntl(fd, F_GETFD);
        if (flags >= 0) found.emplace_back(target.filename().string(), (flags & FD_CLOEXEC) != 0);
    }
    return found;
}

TEST(CloseOnExec, TheLogTheEventLogAndTheSaveAreNotInherited) {
    Engine::Testing::ScratchFolder folder;
    const fs::path dir = fs::canonical(folder.path());
    auto log = std::make_shared<Engine::FileLogSink>(dir / "contrail.log", true);
    Engine::AdEventLogFile events(dir / "analytics.jsonl");
    events.Append(Engine::AdEventLogFile::FormatLine({}, "app_open", nullptr));
    auto store = Engine::OpenSqlitePreferenceStore(dir / "prefs.sqlite3");
    store->SetInt("Score", 1);
    ASSERT_TRUE(store->Save());

    const auto open = OpenIn(dir);
    for (const char* name : {"contrail.log", "analytics.jsonl", "prefs.sqlite3"})
        EXPECT_TRUE(std::any_of(open.begin(), open.end(), [&](const auto& f) { return f.first == name; })) << name;
    for (const auto& [name, closesOnExec] : open) EXPECT_TRUE(closesOnExec) << name << " would be inherited";
}

} // namespace
