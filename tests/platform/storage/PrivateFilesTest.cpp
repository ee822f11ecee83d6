// The game's own files: made for the player alone whatever the umask, and never opened through a
// link or onto something that is not a plain file.

#include "platform/storage/PrivateFiles.h"

#include "support/FileFacts.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

namespace PrivateFilesTesting {

namespace fs = std::filesystem;
using Engine::PrivateOpen;

using Engine::Testing::Mode;
const auto& Read = Engine::Testing::ReadText;

// Under umask 000 for the test's length.
struct OpenUmask {
    // umask sets the new mask and returns the old one for the destructor to restore. The mask
    // belongs to the whole process. With it at 0 no permission bits are taken away, so a 0600 file
    // can only come from the code that made it.
    mode_t old = ::umask(0);
    ~OpenUmask() { ::umask(old); }
};

TEST(PrivateFiles, EveryWayOfOpeningRefusesALinkAndWhatIsNoPlainFile) {
    Engine::Testing::ScratchFolder dir;
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_directory(dir / "folder");
    // Opening a FIFO for writing normally waits for a reader, and there is none here, so an open
    // without a guard against that would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {{"link", "it is a link"}, {"dangling", "it is a link"}, {"folder", ""}, {"fifo", ""}};
    // Three modes times four names gives twelve attempts. Each starts with a fresh error string,
    // so a message left by an earlier one cannot satisfy the checks.
    for (PrivateOpen mode : {PrivateOpen::Truncate, PrivateOpen::Append, PrivateOpen::Create}) {
        for (const Case& c : cases) {
            std::string error;
            std::FILE* file = Engine::OpenPrivateFile(dir / c.name, mode, error);
            EXPECT_EQ(file, nullptr) << c.name << " mode " << static_cast<int>(mode);
            if (file) std::fclose(file);
            EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
    // Truncate through the link would have emptied this file.
    EXPECT_EQ(Read(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link's target is not made";
}

TEST(PrivateFiles, FilesAndFoldersAreThePlayersAloneWhateverTheUmask) {
    // Has to be a named object, as a temporary would restore the old mask at the end of the
    // statement.
    const OpenUmask open;
    Engine::Testing::ScratchFolder dir;
    std::string error;
    ASSERT_TRUE(Engine::CreatePrivateFolders(dir / "a" / "b", error)) << error;
    // The parent made on the way must be as closed as the folder that was asked for.
    EXPECT_EQ(Mode(dir / "a"), 0700u);
    EXPECT_EQ(Mode(dir / "a" / "b"), 0700u);
    ASSERT_TRUE(Engine::CreatePrivateFolders(dir / "a" / "b", error)) << "an existing folder is fine";

    const fs::path wide = dir / "a" / "wide";
    std::ofstream(wide) << "old line\n";
    ::chmod(wide.c_str(), 0666);   // as an older build left it
    // Truncate and Create make their files here, while Append opens one that already exists with
    // mode 0666 and must narrow it to 0600 without losing its text.
    for (const auto& [name, mode] : {std::pair{"new", PrivateOpen::Truncate}, std::pair{"wide", PrivateOpen::Append},
                                     std::pair{"made", PrivateOpen::Create}}) {
        std::FILE* file = Engine::OpenPrivateFile(dir / "a" / name, mode, error);
        ASSERT_NE(file, nullptr) << name << ": " << error;
        std::fputs("line\n", file);
        std::fclose(file);
        EXPECT_EQ(Mode(dir / "a" / name), 0600u) << name;
    }
    EXPECT_EQ(Read(wide), "old line\nline\n") << "appended";
    EXPECT_EQ(Engine::OpenPrivateFile(dir / "a" / "made", PrivateOpen::Create, error), nullptr) << "not made twice";
}

} // namespace PrivateFilesTesting
