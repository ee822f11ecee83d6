/*
 * Sends each log message, stamped with game time and level, to the registered sinks. The Log
 * functions all go through Debug::Write, which builds the stamped line once and then calls the
 * sinks in the order they were added. One process-wide logger holds the sinks behind a mutex and
 * the current time in an atomic, which SetStampTime updates.
 */
#include "platform/runtime/Debug.h"

#include "platform/storage/PrivateFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace Engine {

namespace {
struct Logger {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    // Kept outside the mutex, so setting the time never waits for a sink that is busy writing.
    std::atomic<double> time{0.0};
};
Logger& TheLogger() {
    static Logger logger;
    return logger;
}
} // namespace

void StreamLogSink::Write(LogLevel, double, std::string_view, std::string_view stamped) {
    std::fwrite(stamped.data(), 1, stamped.size(), _stream);
    std::fputc('\n', _stream);
    std::fflush(_stream);
}

FileLogSink::FileLogSink(const std::filesystem::path& file, bool truncate, Access access) {
    if (access == Access::Private) {
        // On failure the file stays null and the reason is left in the error text.
        _file = OpenPrivateFile(file, truncate ? PrivateOpen::Truncate : PrivateOpen::Append, _error);
        return;
    }
    _file = std::fopen(file.c_str(), truncate ? "we" : "ae");   // e: close-on-exec
    if (!_file) _error = std::strerror(errno);
}
FileLogSink::~FileLogSink() {
    if (_file) std::fclose(_file);
}
void FileLogSink::Write(LogLevel, double, std::string_view, std::string_view stamped) {
    // A sink whose file did not open stays usable and drops its lines.
    if (!_file) return;
    std::fwrite(stamped.data(), 1, stamped.size(), _file);
    std::fputc('\n', _file);
    std::fflush(_file);
}

void LogCapture::Write(LogLevel, double, std::string_view message, std::string_view) {
    std::lock_guard lock(_mutex);
    _lines.emplace_back(message);
}
std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}
// Takes no lock itself: Count locks the same mutex, which cannot be locked twice by one thread.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
        [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}
void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

namespace Debug {

// A warning "low" at 12.5 gives "[   12.500] warning: low". The time is padded to nine characters
// and grows wider from 100000 on.
std::string Stamp(LogLevel level, double gameTime, std::string_view message) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    return fmt::format("[{:9.3f}] {}{}", gameTime, tag, message);
}

void Write(LogLevel level, std::string_view message) {
    Logger& logger = TheLogger();
    const double time = logger.time.load(std::memory_order_relaxed);
    const std::string stamped = Stamp(level, time, message);
    std::lock_guard lock(logger.mutex);
    // The sinks run under the lock, so lines from different threads do not mix. A sink must
    // therefore not log, or add or remove sinks, from its Write: that would lock the mutex again
    // on the same thread.
    for (auto& sink : logger.sinks) sink->Write(level, time, message, stamped);
}

void Log(std::string_view message) { Write(LogLevel::Info, message); }
void LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void LogError(std::string_view message) { Write(LogLevel::Error, message); }

void AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(TheLogger().mutex);
    TheLogger().sinks.push_back(std::move(sink));
}
void RemoveSink(const std::shared_ptr<LogSink>& sink) {
    Logger& logger = TheLogger();
    std::lock_guard lock(logger.mutex);
    // Removes every entry for this sink, even if it was added twice; one that is not registered
    // changes nothing.
    logger.sinks.erase(std::remove(logger.sinks.begin(), logger.sinks.end(), sink), logger.sinks.end());
}
void ClearSinks() {
    std::lock_guard lock(TheLogger().mutex);
    TheLogger().sinks.clear();
}
void SetStampTime(double gameTime) { TheLogger().time.store(gameTime, std::memory_order_relaxed); }

} // namespace Debug
} // namespace Engine
