#include "platform/backends/adsim/AdEventLogFile.h"

#include "platform/runtime/Debug.h"
#include "platform/storage/PrivateFiles.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace Engine {

namespace {
std::string Iso8601(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // The count splits into whole seconds for the calendar fields and a remainder for the
    // fraction: 1500 ms gives second 1 and the suffix .500Z.
    const auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(millis / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis % 1000);
}
} // namespace

AdEventLogFile::~AdEventLogFile() {
    if (_file) std::fclose(_file);
}

std::string AdEventLogFile::FormatLine(std::chrono::system_clock::time_point when, std::string_view name,
                                       const EventParameters* parameters) {
    // The ordered type keeps keys in insertion order: time, event, parameters.
    nlohmann::ordered_json line;
    line["time"] = Iso8601(when);
    line["event"] = std::string(name);
    if (parameters) {
        nlohmann::ordered_json table = nlohmann::ordered_json::object();
        for (const auto& [key, value] : *parameters)
            std::visit([&, &k = key](const auto& v) { table[k] = v; }, value.storage());
        line["parameters"] = std::move(table);
    } else {
        line["parameters"] = nullptr;
    }
    // Texts that are not UTF-8 are written with replacement characters rather than refused.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AdEventLogFile::Open() {
    // Close-on-exec, so a browser the game starts does not inherit the file; never through a link.
    std::string error;
    _file = OpenPrivateFile(_path, PrivateOpen::Append, error);
    if (!_file) {
        Fail(error.c_str());
        return false;
    }
    // A process killed in the middle of a line leaves it torn; end it, so that the next event starts
    // a line of its own instead of being glued onto the torn one.
    if (std::fseek(_file, -1, SEEK_END) == 0) {
        const int last = std::fgetc(_file);
        std::fseek(_file, 0, SEEK_END);
        if (last != '\n' && last != EOF && (std::fputc('\n', _file) == EOF || std::fflush(_file) != 0)) {
            Fail(std::strerror(errno));
            return false;
        }
    }
    return true;
}

void AdEventLogFile::Fail(const char* reason) {
    _failed = true;
    if (_file) std::fclose(_file);
    _file = nullptr;
    Debug::LogWarning(fmt::format("AdMediation: cannot write the event log {} ({}); events are not kept",
                                  _path.filename().string(), reason));
}

void AdEventLogFile::Append(const std::string& line) {
    if (_failed) return;
    if (!_file && !Open()) return;
    const bool written = std::fwrite(line.data(), 1, line.size(), _file) == line.size() &&
                         std::fputc('\n', _file) != EOF && std::fflush(_file) == 0;
    if (!written) Fail(std::strerror(errno));
}

} // namespace Engine
