#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Engine {

// Appends one compact JSON object per line to a file in the user data folder. Every line is on disk
// when Append returns. A file that cannot be written is reported in the error log (once until it
// works again) and the line is dropped; a file whose last line was cut short gets a line break
// first, so one damaged line never spoils the next.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName);

    bool Append(const nlohmann::ordered_json& line);
    // Where the lines go now (the user data folder is looked up at each write).
    std::string Path() const;

    // Wall-clock time in UTC, "2027-01-01T07:55:52.123Z".
    static std::string Timestamp();

private:
    std::string _fileName;
    bool _failing = false;
};

}  // namespace Engine
