#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Math.h"

namespace Engine {

// A CPU-side RGBA8 picture, rows top to bottom. Used for screenshots, PNG files and texture data.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h, Color fill = Color::Clear());

    bool Empty() const { return width <= 0 || height <= 0; }
    Color GetPixel(int x, int y) const;  // x from the left, y from the top
    void SetPixel(int x, int y, const Color& c);
    // Mean colour of a rectangle (clipped to the picture); tests check regions with it.
    Color Average(int x, int y, int w, int h) const;

    // Throws std::runtime_error naming the file when it cannot be read or decoded.
    static Image LoadPng(const std::string& path);
    // The file's bytes; throws std::runtime_error naming it when it cannot be opened.
    static std::vector<std::uint8_t> ReadFile(const std::string& path);
    static Image DecodePng(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors);
    // What a PNG's chunks before its pixel data tell: the size and whether every pixel is opaque
    // (no alpha channel and no transparent colour; false when that takes decoding to know).
    struct PngHeader {
        int width = 0;
        int height = 0;
        bool opaque = false;
    };
    // Throws std::runtime_error naming `nameForErrors` when the bytes do not start as a PNG.
    static PngHeader ReadPngHeader(const std::vector<std::uint8_t>& bytes, const std::string& nameForErrors);
    // Returns false (and logs the reason) when the file cannot be written.
    bool SavePng(const std::string& path) const;
};

}  // namespace Engine
