#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Lines go to stderr (and the optional file); tests capture them.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Returns an id for RemoveSink. Sinks are called in the order added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetConsoleEnabled(bool enabled);
};

// RAII capture of every line written while it lives (tests assert on these).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;
    std::vector<std::string> Texts(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    int _sink = 0;
    bool _silenced = false;
};

}  // namespace Engine
