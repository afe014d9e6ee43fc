#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Core {

enum class LogLevel { Info, Warning, Error };

// Plain messages at three levels; the sink adds nothing but the level tag.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink; an empty sink restores the default (stderr).
    static void SetSink(Sink sink);
    // Messages below this level are dropped by the default sink only.
    static void SetConsoleLevel(LogLevel level);
};

// Records every message while alive (tests read what was logged).
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return entries; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsText(std::string_view text) const;
    void Clear() { entries.clear(); }

private:
    std::vector<Entry> entries;
    bool alsoPrint;
};

} // namespace Engine::Core
