/*
 * Sends each line to stderr, optionally to a file, and to the registered sinks, all sharing one
 * mutex-guarded state. Console and file output happens under the lock; sinks are copied there and
 * called after it is released. LogCapture is built on the same calls: it adds a sink that stores
 * lines and can mute the console for its lifetime.
 */
#include "Log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 0;
    // A count rather than a flag, so nested captures work: two mutes need two unmutes before the
    // console speaks again.
    int consoleMutes = 0;
    std::ofstream file;
};
// Never destroyed: objects with static lifetimes (the store, services) still log while they close
// at exit, whatever order their destructors run in.
LogState& State() {
    static LogState* s = new LogState;
    return *s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view m) {
    Write(LogLevel::Info, m);
}
void Log::Warning(std::string_view m) {
    Write(LogLevel::Warning, m);
}
void Log::Error(std::string_view m) {
    Write(LogLevel::Error, m);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Calling a sink under the lock would deadlock as soon as it logged or added a sink, since
    // std::mutex is not recursive.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.consoleMutes == 0)
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), int(message.size()), message.data());
        if (s.file.is_open()) {
            s.file << Prefix(level) << message << '\n';
            s.file.flush();
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    std::string text(message);
    for (auto& sink : sinks) sink(level, text);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, so removing one twice does nothing the second time.
    s.sinks.emplace_back(++s.nextId, std::move(sink));
    return s.nextId;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleMutes += enabled ? -1 : 1;
    // An unmute without a mute must not leave -1, or the next mute would only reach 0 and have no
    // effect.
    if (s.consoleMutes < 0) s.consoleMutes = 0;
}

LogCapture::LogCapture(bool silenceConsole) : _silenced(silenceConsole) {
    if (_silenced) Log::SetConsoleEnabled(false);
    // The sink holds this, so the object must stay in place and remove the sink before it goes.
    _sink = Log::AddSink([this](LogLevel level, const std::string& text) {
        _lines.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
    if (_silenced) Log::SetConsoleEnabled(true);
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (auto& l : _lines)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : _lines)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : _lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

}  // namespace Engine
