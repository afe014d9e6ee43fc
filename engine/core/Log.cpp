/*
 * Routes each message to one process-wide sink, or to a stderr printer when none is set. The three
 * level helpers funnel into Write, which holds a single mutex while the sink runs, so messages
 * from several threads come out one at a time. A capture object installs itself as that sink for
 * its lifetime and collects entries to search.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine::Core {

namespace {

// The background save thread may log, so the sink is guarded.
std::mutex& SinkMutex()
{
    static std::mutex m;
    return m;
}

// An empty function here means the default sink is in use.
Log::Sink& CurrentSink()
{
    static Log::Sink sink;
    return sink;
}

LogLevel& ConsoleLevel()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

void DefaultSink(LogLevel level, std::string_view message)
{
    if (level < ConsoleLevel()) {
        return;
    }
    const char* tag = level == LogLevel::Info ? "info" : (level == LogLevel::Warning ? "warning" : "error");
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(message.size()), message.data());
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message)
{
    // The lock is held while the sink runs and the mutex is not recursive, so a sink must not log
    // or call SetSink.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, message);
    } else {
        DefaultSink(level, message);
    }
}

void Log::SetSink(Sink sink)
{
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void Log::SetConsoleLevel(LogLevel level) { ConsoleLevel() = level; }

LogCapture::LogCapture(bool alsoPrint_) : alsoPrint(alsoPrint_)
{
    Log::SetSink([this](LogLevel level, std::string_view message) {
        entries.push_back({level, std::string(message)});
        if (alsoPrint) {
            DefaultSink(level, message);
        }
    });
}

// Puts back the default sink, not whichever one was set before the capture.
LogCapture::~LogCapture() { Log::SetSink({}); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    for (const auto& e : entries) {
        if (e.level == level && e.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool LogCapture::ContainsText(std::string_view text) const
{
    for (const auto& e : entries) {
        if (e.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace Engine::Core
