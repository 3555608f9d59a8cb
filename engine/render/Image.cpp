/*
 * Converts between float colours and RGBA8 bytes, and moves pictures between memory and PNG files.
 * Pixels are found by one formula, (y * width + x) * 4, so the pixel vector must match width and
 * height. Loading goes from file bytes to decoded pixels and throws on failure, while saving logs
 * the reason and returns false. The stb code is compiled into this source as static functions.
 */
#include "render/Image.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

#include "core/Log.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {
namespace {
// Values are clamped first because the cast cannot hold others. Adding 0.5 rounds to the nearest
// byte: 0.5 gives 128, and 1 gives 255.5, cut to 255.
std::uint8_t ToByte(float v) {
    return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}
}  // namespace

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(std::size_t(std::max(0, w * h)) * 4) {
    for (int i = 0; i < w * h; ++i) {
        pixels[i * 4 + 0] = ToByte(fill.r);
        pixels[i * 4 + 1] = ToByte(fill.g);
        pixels[i * 4 + 2] = ToByte(fill.b);
        pixels[i * 4 + 3] = ToByte(fill.a);
    }
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // With a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Image::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Image::Average(int x, int y, int w, int h) const {
    // Clipping keeps the loops inside the picture: x = -2 with w = 5 reads columns 0 to 2. When
    // nothing is left, the early return also avoids dividing by zero below.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    if (x1 <= x0 || y1 <= y0) return Color::Clear();
    double sum[4] = {0, 0, 0, 0};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            const std::uint8_t* p = &pixels[(std::size_t(yy) * width + xx) * 4];
            for (int k = 0; k < 4; ++k) sum[k] += p[k];
        }
    double n = double(x1 - x0) * double(y1 - y0) * 255.0;
    return {float(sum[0] / n), float(sum[1] / n), float(sum[2] / n), float(sum[3] / n)};
}

Image Image::DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer has w * h * 4 bytes;
    // `channels` receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        throw std::runtime_error(
            fmt::format("{}: not a readable PNG ({})", nameForErrors, stbi_failure_reason()));
    }
    Image image;
    image.width = w;
    image.height = h;
    // Copied because the buffer is stb's and has to go back through stbi_image_free.
    image.pixels.assign(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return image;
}

Image::PngHeader Image::ReadPngHeader(const std::vector<std::uint8_t>& bytes,
                                      const std::string& nameForErrors) {
    PngHeader header;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &header.width, &header.height, &channels))
        throw std::runtime_error(
            fmt::format("{}: not a readable PNG ({})", nameForErrors, stbi_failure_reason()));
    // The colour type follows the signature, the IHDR chunk's length and name, the size and the
    // bit depth; grey (0) and RGB (2) carry no alpha unless a tRNS chunk comes before the pixels.
    constexpr std::size_t kColourType = 8 + 8 + 8 + 1;
    // Too few bytes count as type 6 (RGBA), so such a header is not reported as opaque.
    const std::uint8_t type = bytes.size() > kColourType ? bytes[kColourType] : 6;
    header.opaque = type == 0 || type == 2;
    // Walks the chunks after the 8-byte signature, only while the picture may still be opaque.
    // IHDR, with 13 data bytes, moves `at` from 8 to 33.
    for (std::size_t at = 8; header.opaque && at + 8 <= bytes.size();) {
        const std::size_t length = std::size_t(bytes[at]) << 24 | std::size_t(bytes[at + 1]) << 16 |
                                   std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        const std::string name(bytes.begin() + std::ptrdiff_t(at + 4),
                               bytes.begin() + std::ptrdiff_t(at + 8));
        if (name == "IDAT") break;
        if (name == "tRNS") header.opaque = false;
        at += 12 + length;  // length, name, data, CRC
    }
    return header;
}

std::vector<std::uint8_t> Image::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("{}: file not found", path));
    // Stream-buffer iterators keep whitespace bytes, which formatted reading would skip.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

Image Image::LoadPng(const std::string& path) {
    return DecodePng(ReadFile(path), path);
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error(fmt::format("Screenshot {}: the picture is empty", path));
        return false;
    }
    // The last argument is the row stride in bytes; rows are packed without padding.
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error(fmt::format("Screenshot {}: the file cannot be written", path));
        return false;
    }
    return true;
}

}  // namespace Engine
