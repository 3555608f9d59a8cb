#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Linked programs kept between runs as the driver's own binaries (GLES 3 program binaries), one file
// each, named by a digest of the driver's name and version and of the program's sources. A later start
// loads them instead of compiling: the software driver's shader compiler alone holds several megabytes
// once it has run, and a compile costs milliseconds a program.
// The driver checks each binary (its version and a checksum) as it loads it; one it refuses is removed
// and the program built from its sources again.
class ProgramCache final {
public:
    // Keeps nothing when `folder` is empty or the context offers no binary format. Needs the context.
    ProgramCache(std::string folder, std::string_view driver);

    bool Enabled() const { return !_folder.empty(); }
    // Into `program`, a new program object: true when the kept binary is there and linked.
    bool Load(unsigned program, std::string_view vertex, std::string_view fragment) const;
    // Keeps `program`, linked from these sources, for the next run (written whole or not at all).
    void Store(unsigned program, std::string_view vertex, std::string_view fragment) const;

    std::string FileOf(std::string_view vertex, std::string_view fragment) const;

private:
    std::string _folder;
    std::string _driver;
};

}  // namespace Engine
