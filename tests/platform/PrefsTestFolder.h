#pragma once
// A new folder under the system's temporary folder, removed with everything in it when the test ends.

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>

namespace Engine {

class PrefsTestFolder {
public:
    PrefsTestFolder() {
        std::random_device random;
        _path = std::filesystem::temp_directory_path() /
                ("contrail-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(_path);
    }
    ~PrefsTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    PrefsTestFolder(const PrefsTestFolder&) = delete;
    PrefsTestFolder& operator=(const PrefsTestFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(std::string_view name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace Engine
