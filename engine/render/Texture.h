#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"

namespace Engine {

struct Image;

enum class TextureFormat { RGBA32, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// Pixels on the CPU plus a version; the renderer uploads a texture again whenever its version changed,
// so a glyph atlas page only has to call Apply() after writing new glyphs.
class Texture {
public:
    Texture() : Texture(1, 1) {}  // one white pixel
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture(Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG from disk; throws std::runtime_error naming the file when it is missing or damaged.
    static std::shared_ptr<Texture> LoadPng(const std::string& path);
    // A PNG whose pixels are decoded only when something needs them (its first upload, a read), from
    // the bytes `read` gives, and dropped again once uploaded: a picture waiting for its first draw,
    // or never drawn, holds no pixels. Its header is read now; throws std::runtime_error naming
    // `nameForErrors` when that is not a PNG's.
    static std::shared_ptr<Texture> FromPng(std::function<std::vector<std::uint8_t>()> read,
                                            const std::string& nameForErrors);
    // A 1x1 white texture shared by everything drawn without a texture.
    static const std::shared_ptr<Texture>& White();

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    int BytesPerPixel() const { return _format == TextureFormat::RGBA32 ? 4 : 1; }

    // Rows top to bottom. After changing MutablePixels() call Apply(). Released pixels are read
    // back from their source first; empty when that fails.
    const std::vector<std::uint8_t>& Pixels() const {
        Restore();
        return _pixels;
    }
    std::vector<std::uint8_t>& MutablePixels() {
        Restore();
        return _pixels;
    }
    void Resize(int width, int height);
    void Apply() { ++_version; }

    // Pictures that never change need no copy on the CPU once the GPU has them: with this set the
    // renderer drops the pixels after uploading them (the size, the settings and Opaque() stay).
    bool ReleasesPixelsOnUpload() const { return _releaseOnUpload; }
    void SetReleasePixelsOnUpload(bool value) { _releaseOnUpload = value; }
    void ReleasePixels();
    bool PixelsReleased() const { return _released; }
    // Where released pixels come back from when another context needs them (the asset's file);
    // without one a picture keeps its pixels.
    void SetPixelSource(std::function<Image()> source) { _source = std::move(source); }
    // Reads the released pixels again from their source; false (pixels stay released) without one
    // or when it fails (logged once, naming the file, and not tried again).
    bool RestorePixels();
    // Every pixel fully opaque (an Alpha8 page never is); known still after the pixels are released.
    bool Opaque() const;

    // White when the pixels cannot be read.
    Color GetPixel(int x, int y) const;
    Color AverageColor() const;

    std::uint64_t Id() const { return _id; }
    std::uint32_t Version() const { return _version; }

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode mode) {
        _filter = mode;
        ++_version;
    }
    TextureWrapMode WrapMode() const { return _wrap; }
    void SetWrapMode(TextureWrapMode mode) {
        _wrap = mode;
        ++_version;
    }
    bool MipMaps() const { return _mipMaps; }
    void SetMipMaps(bool value) {
        _mipMaps = value;
        ++_version;
    }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    void Restore() const;

    mutable std::vector<std::uint8_t> _pixels;
    std::uint64_t _id = 0;
    std::uint32_t _version = 1;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Repeat;
    bool _mipMaps = true;
    bool _releaseOnUpload = false;
    mutable bool _released = false;
    mutable bool _sourceFailed = false;
    std::function<Image()> _source;
    mutable std::uint32_t _opaqueVersion = 0;  // the version _opaque was found for
    mutable bool _opaque = false;
    bool _opaqueWhileReleased = false;  // _opaque holds for the released pixels
    std::string _name;
};

}  // namespace Engine
