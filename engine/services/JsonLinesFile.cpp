/*
 * Appends JSON objects to a text file, one per line, opening and closing the file on each call.
 * Append builds the whole line first, puts a line break ahead of it if the last line was left
 * unfinished, then writes it in one piece. _failing carries the outcome to the next call, so that
 * only a change between working and failing is logged.
 */
#include "services/JsonLinesFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "core/Log.h"
#include "core/UserDataFolder.h"

namespace Engine {

namespace {

// True when the file is absent, empty or ends with a line break.
bool EndsWithLineBreak(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return true;
    bool ends = true;
    // Seeking one byte back from the end fails on an empty file, which leaves ends true.
    if (std::fseek(file, -1, SEEK_END) == 0) ends = std::fgetc(file) == '\n';
    std::fclose(file);
    return ends;
}

}  // namespace

JsonLinesFile::JsonLinesFile(std::string fileName) : _fileName(std::move(fileName)) {}

std::string JsonLinesFile::Path() const {
    return UserDataFolder() + "/" + _fileName;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    const std::string path = Path();
    // The replace handler keeps text that is not valid UTF-8 from throwing here.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!EndsWithLineBreak(path)) text.insert(text.begin(), '\n');
    text.push_back('\n');

    std::string problem;
    std::FILE* file = CreatePrivateFile(path) ? std::fopen(path.c_str(), "ab") : nullptr;
    if (file) {
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // Saved at once, because fclose may change errno.
        const int writeErrno = errno;
        // Buffered bytes may reach the file only now, so a full disk can show up here after fwrite
        // has succeeded.
        const bool closed = std::fclose(file) == 0;
        if (!written || !closed) problem = std::strerror(written ? errno : writeErrno);
    } else {
        problem = std::strerror(errno);
    }

    if (problem.empty()) {
        if (_failing) Log::Info(fmt::format("Writing {} works again", path));
        _failing = false;
        return true;
    }
    if (!_failing)
        Log::Error(
            fmt::format("Cannot append to {}: {}; lines are dropped until it can be written", path, problem));
    _failing = true;
    return false;
}

std::string JsonLinesFile::Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1,
                       utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
}

}  // namespace Engine
