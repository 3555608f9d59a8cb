/*
 * Decodes WAV bytes into the interleaved 16-bit samples that the backends play. One walk over the
 * chunks notes the format fields and where the samples lie. The checks run only after that walk,
 * so the order of the two chunks does not matter. A last pass converts each accepted encoding to
 * 16 bits, and the registered loader feeds file bytes through the same path.
 */
#include "audio/AudioClip.h"

#include <fmt/format.h>
#include <cstring>

#include "core/AssetError.h"
#include "core/Resources.h"

namespace Engine {
namespace {

// The top byte is widened to unsigned before its shift, since a value of 128 or more moved up 24
// bits would not fit an int. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::span<const unsigned char> bytes, const std::string& path) {
    auto fail = [&](const std::string& problem) -> AssetError { return AssetError(path, "", "", problem); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a RIFF/WAVE sound file");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        // Cannot wrap below zero, because the loop condition keeps the 8-byte chunk header inside
        // the file.
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk's body, so a shorter body would be
            // read past its end.
            if (size < 16 || size > available) throw fail("damaged format chunk");
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // An extensible header holds the real format code in the first two bytes of its
            // sub-format, 24 bytes into the body.
            if (format == FormatExtensible && size >= 40) format = U16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Some writers leave the size of a streamed file unset; take what is there.
            data = chunk + 8;
            dataSize = std::min<std::size_t>(size, available);
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + std::size_t(size) + (size & 1u);
    }
    // Also catches a format chunk that states zero channels, which would divide by zero below.
    if (!channels) throw fail("no format chunk");
    if (!data) throw fail("no sample data");
    if (channels > 2) throw fail(fmt::format("{} channels; only mono and stereo are supported", channels));
    if (rate < 1000 || rate > 192000) throw fail(fmt::format("unsupported sample rate {} Hz", rate));
    const bool pcm = format == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == FormatFloat && bits == 32;
    if (!pcm && !flt) throw fail(fmt::format("unsupported encoding (format {}, {} bits)", format, bits));

    const std::size_t width = bits / 8;
    // Drops a cut-off last frame: 1003 bytes of 16-bit stereo give 501 values, 250 frames and so
    // 500 samples.
    const std::size_t count = dataSize / width / channels * channels;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * width;
        if (flt) {
            float v;
            std::memcpy(&v, s, 4);
            // NaN becomes silence, and the clamp keeps the scaled value within 16 bits.
            v = v != v ? 0.f : std::max(-1.f, std::min(1.f, v));
            samples[i] = std::int16_t(v * 32767.f);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768 and 255
            // becomes 32512.
            samples[i] = std::int16_t((int(s[0]) - 128) << 8);
        } else {
            // The top two bytes of a little-endian sample are its 16-bit value.
            samples[i] = std::int16_t(U16(s + width - 2));
        }
    }
    return std::make_shared<AudioClip>(Resources::AssetName(path), int(rate), int(channels),
                                       std::move(samples));
}

void AudioClip::RegisterLoader() {
    if (Resources::HasLoader<AudioClip>()) return;
    Resources::RegisterLoader<AudioClip>([](const std::string& path) {
        const std::vector<unsigned char> bytes = Resources::ReadBytes(path);
        return FromWav(bytes, path);
    });
}

}  // namespace Engine
