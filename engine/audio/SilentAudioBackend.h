#pragma once

#include <string>
#include <vector>

#include "audio/IAudioBackend.h"

namespace Engine {

// Plays nothing and touches no device: logic tests and headless runs. Voices last as long as their
// clip (advanced by Update) and every start is recorded for tests to read.
class SilentAudioBackend final : public IAudioBackend {
public:
    struct PlayRecord {
        std::string clip;
        float volume;
        bool loop;
    };

    const char* Name() const override { return "silent"; }
    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetMasterVolume(float volume) override { _master = volume; }
    void SetPaused(bool paused) override { _paused = paused; }
    void Update(float unscaledDeltaTime) override;

    const std::vector<PlayRecord>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }
    // The volume a voice is heard at now (its own times the master), 0 when it is not playing.
    float AudibleVolume(VoiceId voice) const;
    int PlayingCount() const { return int(_voices.size()); }

private:
    struct Voice {
        VoiceId id;
        float volume;
        bool loop;
        float remaining;
    };
    const Voice* Find(VoiceId voice) const;

    std::vector<Voice> _voices;
    std::vector<PlayRecord> _played;
    VoiceId _next = 0;
    float _master = 1.f;
    bool _paused = false;
};

}  // namespace Engine
