/*
 * Builds WAV input for the audio tests by appending a 44-byte header and the sample bytes, without
 * checking the fields, so a test can ask for a header that must be rejected.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A small WAV file in memory: header fields as given, then the raw sample bytes.
inline std::vector<unsigned char> WavBytes(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                           std::uint16_t bits, const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        out.insert(out.end(), b, b + n);
    };
    // Copies the integer as it lies in memory, which matches WAV's little-endian order on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header, then
    // the samples.
    u32(std::uint32_t(36 + data.size()));
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second: 22050 Hz, 2 channels and 16 bits give 88200.
    u32(rate * channels * bits / 8);
    u16(std::uint16_t(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(std::uint32_t(data.size()));
    put(data.data(), data.size());
    return out;
}
