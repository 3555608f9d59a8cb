#pragma once

#include <cstdint>

namespace Engine {

class AudioClip;

using VoiceId = std::uint64_t;

// Where AudioSources send their sounds. Chosen once at start-up through Audio (silent by default).
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts a voice; 0 when it could not (no free channel, empty clip).
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // The listener's gain over every voice.
    virtual void SetMasterVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
    // Real time passed (the silent backend ends its voices by it).
    virtual void Update(float unscaledDeltaTime) { (void)unscaledDeltaTime; }
};

}  // namespace Engine
