#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/IAudioBackend.h"

namespace Engine {

// SDL2_mixer on the platform's sound device. When no device opens (a machine without a sound card),
// the audio subsystem is restarted on SDL's "dummy" driver, so the game runs on without sound.
class SdlAudioBackend final : public IAudioBackend {
public:
    static constexpr int ChannelCount = 32;

    // Opens the device (or the dummy driver); nullptr, logged, when not even that works.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...).
    const std::string& Driver() const { return _driver; }
    bool UsesFallback() const { return _fallback; }

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    SdlAudioBackend() = default;
    static bool OpenMixer();
    int Channel(VoiceId voice) const;
    void ApplyVolume(int channel);
    void* ChunkFor(const AudioClip& clip);

    std::string _driver;
    bool _fallback = false;
    int _frequency = 0;
    unsigned short _format = 0;
    int _deviceChannels = 0;
    std::uint64_t _device = 0;
    float _master = 1.f;
    std::vector<std::uint32_t> _serial = std::vector<std::uint32_t>(ChannelCount, 0);
    std::vector<float> _volume = std::vector<float>(ChannelCount, 1.f);
};

}  // namespace Engine
