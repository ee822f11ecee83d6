// A save file given as bytes, as a player's damaged or foreign file would be: the store opens it,
// reads what it can, takes a write and saves, or refuses it with a message. A file moved aside is
// kept byte for byte.
#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// LLVMFuzzerInitialize sets this once and every input reuses it. It is a global because the
// clean-up passed to atexit must be a plain function and so can capture nothing.
fs::path g_folder;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id gives each fuzzing process a folder of its own, so parallel workers do not
    // delete each other's files.
    g_folder = base / ("contrail-fuzz-prefs-" + std::to_string(getpid()));
    fs::create_directories(g_folder);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(g_folder, ec);
    });
    Engine::Debug::ClearSinks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    // Copies left by the previous input must go first, or the search for a kept file below could
    // match an old one.
    for (const auto& entry : fs::directory_iterator(g_folder, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = g_folder / "prefs.sqlite3";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    {
        Engine::PrefOpenOptions readOnly;
        readOnly.mode = Engine::PrefOpenMode::ReadOnly;
        readOnly.busyTimeoutMs = 0;
        const Engine::PrefOpenResult inspected = Engine::OpenSqlitePreferences(file, readOnly);
        if (inspected.store) (void)inspected.store->Entries();
        else if (inspected.message.empty()) std::abort();
        if (ReadAll(file) != bytes) std::abort();   // an inspection never writes
    }

    Engine::PrefOpenOptions options;
    options.busyTimeoutMs = 0;
    Engine::PrefOpenResult opened = Engine::OpenSqlitePreferences(file, options);
    if (opened.status == Engine::PrefOpenStatus::MovedAside) {
        bool kept = false;
        // The new name is not known here, so any sibling starting with prefs.sqlite3 may be the
        // kept copy, except SQLite's own -wal and -shm files.
        for (const auto& entry : fs::directory_iterator(g_folder, ec))
            if (entry.path() != file && entry.path().filename().string().rfind("prefs.sqlite3", 0) == 0 &&
                entry.path().extension() != ".sqlite3-wal" && entry.path().extension() != ".sqlite3-shm")
                kept = kept || ReadAll(entry.path()) == bytes;
        if (!kept) std::abort();
    }
    if (!opened.store) {
        if (opened.message.empty()) std::abort();
        return 0;
    }
    (void)opened.store->Entries();
    opened.store->SetInt("fuzz.marker", 7);
    if (opened.store->Save() && opened.status != Engine::PrefOpenStatus::MemoryOnly) {
        // The first store is released before the reopening, so the marker has to come from the
        // file. A memory-only store is exempt.
        opened.store.reset();
        Engine::PrefOpenResult again = Engine::OpenSqlitePreferences(file, options);
        if (!again.store || again.store->GetInt("fuzz.marker") != 7) std::abort();
    }
    return 0;
}
