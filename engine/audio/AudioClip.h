#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded PCM sound: 16-bit signed samples, interleaved by channel. Loaded from WAV files (PCM 8, 16,
// 24 or 32 bit, or 32-bit float; mono or stereo) through Resources::Load<AudioClip>("sounds/x.wav").
class AudioClip {
public:
    AudioClip() = default;  // silent and empty
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    // Decodes a WAV file's bytes; a damaged or unsupported file throws AssetError naming path.
    static std::shared_ptr<AudioClip> FromWav(std::span<const unsigned char> bytes, const std::string& path);
    // Registers the Resources loader for AudioClip (safe to call more than once).
    static void RegisterLoader();

    const std::string& Name() const { return _name; }
    int Frequency() const { return _sampleRate; }
    int Channels() const { return _channels; }
    int FrameCount() const { return int(_samples.size()) / _channels; }
    float Length() const { return float(FrameCount()) / float(_sampleRate); }
    const std::vector<std::int16_t>& Samples() const { return _samples; }

    // A backend keeps its converted copy here, so it lives and dies with the clip.
    struct DeviceCache {
        const void* owner = nullptr;
        std::shared_ptr<void> data;
    };
    DeviceCache& Cache() const { return _cache; }

private:
    std::string _name;
    int _sampleRate = 44100;
    int _channels = 1;
    std::vector<std::int16_t> _samples;
    mutable DeviceCache _cache;
};

}  // namespace Engine
