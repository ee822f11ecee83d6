#pragma once
// The SDK's analytics event log: appends one JSON object per line,
//   {"time":"2024-05-01T12:00:00.123Z","event":"level_start","parameters":{"level":3}}
// with "parameters" null for an event without a table. Lines are flushed one by one, so a killed
// process loses at most the line being written; a line torn that way is ended when the file is opened
// again. A write that fails is reported once, and the log stops.

#include "platform/sdk/KeyedTable.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class AdEventLogFile {
public:
    explicit AdEventLogFile(std::filesystem::path file) : _path(std::move(file)) {}
    ~AdEventLogFile();
    AdEventLogFile(const AdEventLogFile&) = delete;
    AdEventLogFile& operator=(const AdEventLogFile&) = delete;

    static std::string FormatLine(std::chrono::system_clock::time_point when, std::string_view name,
                                  const EventParameters* parameters);
    // Opens the file on first use; a file that cannot be opened or written is reported once and skipped.
    void Append(const std::string& line);

    const std::filesystem::path& path() const { return _path; }

private:
    bool Open();
    void Fail(const char* reason);

    std::filesystem::path _path;
    std::FILE* _file = nullptr;
    bool _failed = false;
};

} // namespace Engine
