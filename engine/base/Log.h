#pragma once
// The engine's plain log: one sink for the whole process, levels, and a
// capture that tests install to read what was written.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    // Replaces the sink; an empty sink restores the default (standard error).
    static void setSink(Sink sink);
    // Lines below this level are dropped before they reach the sink.
    static void setMinLevel(LogLevel level);
    static LogLevel minLevel();
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Captures every line written while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries() const;
    bool contains(std::string_view fragment) const;
    bool containsAt(LogLevel level, std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
