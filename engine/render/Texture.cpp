/*
 * Holds a texture's pixels in memory and can drop them, to be decoded again from a source when
 * something asks. FromPng starts in the dropped state with only the header's size and opacity;
 * Opaque, GetPixel and AverageColor go through Restore when they need pixels, which calls the
 * source and refills the buffer. ReleasePixels drops them again, but only when a source exists. A
 * failed restore leaves the texture released, and the readers then fall back to white or to not
 * opaque.
 */
#include "render/Texture.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "core/Log.h"

#include "render/GpuResources.h"
#include "render/Image.h"

namespace Engine {

Texture::Texture(int width, int height, TextureFormat format)
    : _width(std::max(1, width)), _height(std::max(1, height)), _format(format), _id(GpuResources::NextId()) {
    _pixels.assign(std::size_t(_width) * _height * BytesPerPixel(), 255);
}

Texture::Texture(Image image) : _format(TextureFormat::RGBA32), _id(GpuResources::NextId()) {
    _width = std::max(1, image.width);
    _height = std::max(1, image.height);
    if (image.Empty())
        _pixels.assign(std::size_t(_width) * _height * 4, 255);
    else
        _pixels = std::move(image.pixels);
}

Texture::~Texture() {
    GpuResources::ReleaseTexture(_id);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
    auto texture = FromPng([path] { return Image::ReadFile(path); }, path);
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    // "ui/cards/ace.png" is named "ace".
    std::string name = path.substr(path.find_last_of('/') + 1);
    texture->SetName(name.substr(0, name.find_last_of('.')));
    return texture;
}

std::shared_ptr<Texture> Texture::FromPng(std::function<std::vector<std::uint8_t>()> read,
                                          const std::string& nameForErrors) {
    // The reader runs here for the header and again at each restore, so whatever it captures must
    // stay valid after this call returns.
    const Image::PngHeader header = Image::ReadPngHeader(read(), nameForErrors);
    auto texture = std::make_shared<Texture>(Image());
    texture->_width = std::max(1, header.width);
    texture->_height = std::max(1, header.height);
    std::vector<std::uint8_t>().swap(texture->_pixels);
    texture->_released = true;
    texture->_opaque = header.opaque;
    texture->_opaqueWhileReleased = header.opaque;  // else the pixels tell, when first asked
    texture->SetReleasePixelsOnUpload(true);
    texture->SetPixelSource(
        [read = std::move(read), nameForErrors] { return Image::DecodePng(read(), nameForErrors); });
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->SetName("White");
        t->SetMipMaps(false);
        return t;
    }();
    return white;
}

void Texture::ReleasePixels() {
    if (!_source || _released) return;
    Opaque();  // while the pixels can still tell
    _opaqueWhileReleased = true;
    std::vector<std::uint8_t>().swap(_pixels);
    _released = true;
}

bool Texture::RestorePixels() {
    Restore();
    return !_released;
}

void Texture::Restore() const {
    if (!_released || !_source || _sourceFailed) return;
    try {
        Image image = _source();
        // Pixel indexing relies on _width and _height, so a picture of another size counts as a
        // failure and never reaches _pixels.
        if (image.width != _width || image.height != _height || _format != TextureFormat::RGBA32)
            throw std::runtime_error(fmt::format("the picture is now {}x{}, it was {}x{}", image.width,
                                                 image.height, _width, _height));
        _pixels = std::move(image.pixels);
        _released = false;
    } catch (const std::exception& e) {
        // Stops later calls from decoding and logging the same failure again.
        _sourceFailed = true;
        Log::Error(fmt::format("Texture '{}': {}", _name, e.what()));
    }
}

bool Texture::Opaque() const {
    if (_released && _opaqueWhileReleased) return _opaque;
    if (!_released && _opaqueVersion == _version) return _opaque;
    Restore();
    if (_released) return false;  // cannot be read: not known to cover what lies under it
    _opaqueVersion = _version;
    _opaque = _format == TextureFormat::RGBA32;
    // Looks at the alpha bytes only, at 3, 7, 11 and so on, and stops at the first below 255;
    // Alpha8 starts as false and skips the loop.
    for (std::size_t i = 3; _opaque && i < _pixels.size(); i += 4) _opaque = _pixels[i] == 255;
    return _opaque;
}

void Texture::Resize(int width, int height) {
    // With the flag cleared, the next Restore does not decode the source over the new zeroed
    // pixels.
    _released = false;
    _width = std::max(1, width);
    _height = std::max(1, height);
    _pixels.assign(std::size_t(_width) * _height * BytesPerPixel(), 0);
    ++_version;
}

Color Texture::GetPixel(int x, int y) const {
    Restore();
    if (_pixels.empty()) return Color::White();
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    // Rows are stored one after another: x 1, y 2 in an RGBA32 texture 4 wide starts at byte (2 *
    // 4 + 1) * 4 = 36.
    std::size_t i = (std::size_t(y) * _width + x) * BytesPerPixel();
    if (_format == TextureFormat::Alpha8) return {1.f, 1.f, 1.f, _pixels[i] / 255.f};
    return {_pixels[i] / 255.f, _pixels[i + 1] / 255.f, _pixels[i + 2] / 255.f, _pixels[i + 3] / 255.f};
}

Color Texture::AverageColor() const {
    Restore();
    double sum[4] = {0, 0, 0, 0};
    const int bpp = BytesPerPixel();
    const std::size_t n = _pixels.empty() ? 0 : std::size_t(_width) * _height;
    if (n == 0) return Color::White();
    for (std::size_t i = 0; i < n; ++i) {
        if (bpp == 1) {
            sum[0] += 255;
            sum[1] += 255;
            sum[2] += 255;
            sum[3] += _pixels[i];
        } else {
            for (int k = 0; k < 4; ++k) sum[k] += _pixels[i * 4 + k];
        }
    }
    // Dividing by the pixel count times 255 brings the sums to 0..1: two Alpha8 pixels of 0 and
    // 255 average to white with alpha 0.5.
    double d = double(n) * 255.0;
    return {float(sum[0] / d), float(sum[1] / d), float(sum[2] / d), float(sum[3] / d)};
}

}  // namespace Engine
