/*
 * Saves linked GL programs as files and hands them back to the driver on a later run. The
 * constructor settles whether the cache works at all: while _folder stays empty, Load and Store
 * return at once. Both find their file through FileOf, so a hit needs the same driver string and
 * the same two sources, byte for byte. A file is kMagic, a 32-bit format, then the driver's bytes;
 * Store writes that layout and Load checks it before the driver sees anything.
 */
#include "render/ProgramCache.h"

#include <GLES3/gl3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <fmt/format.h>

#include "core/Log.h"
#include "digest/Digest.h"

namespace Engine {
namespace {
// Four bytes with no terminator, so it is compared and copied by sizeof, never as a string.
constexpr char kMagic[4] = {'G', 'L', 'P', 'B'};
// A program's binary is tens of kilobytes; anything past this is not one of ours.
constexpr std::size_t kMostBytes = 16u << 20;
}  // namespace

ProgramCache::ProgramCache(std::string folder, std::string_view driver) : _driver(driver) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (folder.empty() || formats <= 0) return;
    // EEXIST is the usual result once the folder has been made. Only the last path component is
    // created, so a missing parent ends here with the cache off.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Log::Warning(fmt::format("Renderer: cannot keep programs in {}: {}", folder, std::strerror(errno)));
        return;
    }
    _folder = std::move(folder);
}

std::string ProgramCache::FileOf(std::string_view vertex, std::string_view fragment) const {
    // The zero bytes keep the parts apart: without them the sources "ab" + "c" and "a" + "bc"
    // would share one digest and one file.
    std::string key = _driver;
    key += '\0';
    key += vertex;
    key += '\0';
    key += fragment;
    return _folder + "/" + Digest::ToHex(Digest::Sha1(key)) + ".bin";
}

bool ProgramCache::Load(unsigned program, std::string_view vertex, std::string_view fragment) const {
    if (!Enabled()) return false;
    const std::string file = FileOf(vertex, fragment);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;  // not kept yet
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    GLint linked = 0;
    std::uint32_t format = 0;
    // The header takes 4 + 4 = 8 bytes, so a file of exactly 8 has no program in it and is
    // refused.
    if (bytes.size() > sizeof kMagic + sizeof format && bytes.size() <= kMostBytes &&
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0) {
        std::memcpy(&format, bytes.data() + sizeof kMagic, sizeof format);
        const std::size_t head = sizeof kMagic + sizeof format;
        // Drains errors left by earlier GL calls; otherwise the check below would blame this
        // binary for them and delete a good file.
        while (glGetError() != GL_NO_ERROR) {
        }
        glProgramBinary(program, GLenum(format), bytes.data() + head, GLsizei(bytes.size() - head));
        if (glGetError() == GL_NO_ERROR) glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (linked) return true;
    Log::Warning(fmt::format(
        "Renderer: the kept program {} is damaged or of another driver; it is built again", file));
    // The error_code form does not throw, so a file that cannot be removed still lets the caller
    // build from sources.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return false;
}

void ProgramCache::Store(unsigned program, std::string_view vertex, std::string_view fragment) const {
    if (!Enabled()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || std::size_t(length) > kMostBytes) return;
    std::vector<char> bytes(sizeof kMagic + sizeof(std::uint32_t) + std::size_t(length));
    GLenum format = 0;
    GLsizei written = 0;
    const std::size_t head = sizeof kMagic + sizeof(std::uint32_t);
    glGetProgramBinary(program, length, &written, &format, bytes.data() + head);
    if (written <= 0) return;
    // The driver may write less than the length it announced, so the unused tail is cut off.
    bytes.resize(head + std::size_t(written));
    std::memcpy(bytes.data(), kMagic, sizeof kMagic);
    const std::uint32_t format32 = format;
    std::memcpy(bytes.data() + sizeof kMagic, &format32, sizeof format32);

    // Written beside it and renamed over it, so a start never reads half a file.
    const std::string file = FileOf(vertex, fragment);
    // The process id keeps two running copies from writing the same temporary file.
    const std::string part = fmt::format("{}.{}.part", file, ::getpid());
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Warning(fmt::format("Renderer: cannot keep the program in {}: {}", part, std::strerror(errno)));
        return;
    }
    std::size_t done = 0;
    // A write may take only part of the data or be interrupted by a signal; any other failure
    // leaves done short of the size.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    // close runs here only when every byte was written, and the failure branch closes in the other
    // case, so fd is closed exactly once. Its result counts because some file systems report a
    // failed write only then.
    const bool whole = done == bytes.size() && ::close(fd) == 0;
    if (!whole || std::rename(part.c_str(), file.c_str()) != 0) {
        if (done != bytes.size()) ::close(fd);
        ::unlink(part.c_str());
        Log::Warning(fmt::format("Renderer: cannot keep the program in {}", file));
    }
}

}  // namespace Engine
