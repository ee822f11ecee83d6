#pragma once
// The debug log. One logger for the whole process; each line is stamped with the game time of the
// frame that wrote it and handed to every sink. Safe to call from any thread.

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    // `stamped` is the finished line: game time, level and message.
    virtual void Write(LogLevel level, double gameTime, std::string_view message, std::string_view stamped) = 0;
};

// Writes stamped lines to a stream (stderr or stdout).
class StreamLogSink : public LogSink {
public:
    explicit StreamLogSink(std::FILE* stream) : _stream(stream) {}
    void Write(LogLevel, double, std::string_view, std::string_view stamped) override;
private:
    std::FILE* _stream;
};

// Appends stamped lines to a file, flushed line by line so a crash loses nothing.
class FileLogSink : public LogSink {
public:
    // Private: a file of the game's own (in the data folder), made 0600 and never opened through a
    // link. Plain: a file the player named, opened as any program would (a link, /dev/stderr).
    enum class Access { Plain, Private };
    explicit FileLogSink(const std::filesystem::path& file, bool truncate = false, Access access = Access::Plain);
    ~FileLogSink() override;
    bool IsOpen() const { return _file != nullptr; }
    // Why the file could not be opened; empty when it is open.
    const std::string& error() const { return _error; }
    void Write(LogLevel, double, std::string_view, std::string_view stamped) override;
private:
    std::FILE* _file = nullptr;
    std::string _error;
};

// Keeps the plain messages in memory, for tests.
class LogCapture : public LogSink {
public:
    void Write(LogLevel level, double gameTime, std::string_view message, std::string_view stamped) override;
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;   // any line containing `text`
    int Count(std::string_view text) const;       // lines containing `text`
    void Clear();
private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

namespace Debug {
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void Write(LogLevel level, std::string_view message);

template <class... Args>
void Logf(fmt::format_string<Args...> format, Args&&... args) {
    Log(fmt::format(format, std::forward<Args>(args)...));
}

void AddSink(std::shared_ptr<LogSink> sink);
void RemoveSink(const std::shared_ptr<LogSink>& sink);
void ClearSinks();

// The runtime sets the game time the stamps show.
void SetStampTime(double gameTime);
std::string Stamp(LogLevel level, double gameTime, std::string_view message);
} // namespace Debug

} // namespace Engine
