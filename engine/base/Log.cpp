/*
 * Sends log lines to a single replaceable sink, or to standard error when the sink is empty. The
 * level, the sink and the stack of replaced sinks share one mutex, which stays held while the sink
 * runs. A LogCapture puts itself in as the sink and keeps copies of the lines under its own mutex,
 * so its contents can be read while other threads write.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    Log::Sink sink;
    LogLevel minLevel = LogLevel::Debug;
    std::vector<Log::Sink> saved;  // sinks replaced by nested captures
};

LogState& state() {
    static LogState s;
    return s;
}

void writeToStderr(LogLevel level, std::string_view message) {
    // A string_view need not end in a zero byte, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(message.size()), message.data());
}

}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

void Log::write(LogLevel level, std::string_view message) {
    LogState& s = state();
    // The lock covers the sink call, so lines do not interleave, but a sink must not call back
    // into Log: the mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (level < s.minLevel) return;
    if (s.sink) {
        s.sink(level, message);
    } else {
        writeToStderr(level, message);
    }
}

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

void Log::setMinLevel(LogLevel level) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

LogLevel Log::minLevel() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.minLevel;
}

LogCapture::LogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // An empty sink is saved like any other, so restoring it brings standard error back.
    s.saved.push_back(s.sink);
    // The sink runs under the log's lock, so it only needs its own for readers.
    s.sink = [this](LogLevel level, std::string_view message) {
        // Writers take the log's mutex and then this one, while readers take only this one, so the
        // two cannot deadlock.
        std::lock_guard own(mutex_);
        entries_.push_back({level, std::string(message)});
    };
}

LogCapture::~LogCapture() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Restores the top of the stack, so nested captures must end in the reverse order of their
    // creation. Holding the log's mutex ensures no write is still inside this capture's sink when
    // its entries are destroyed.
    s.sink = s.saved.back();
    s.saved.pop_back();
}

std::vector<LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::containsAt(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    for (const LogEntry& e : entries_) {
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace engine
