#pragma once

#include <memory>
#include <vector>

#include "audio/IAudioBackend.h"
#include "core/Component.h"

namespace Engine {

class AudioClip;

// Plays its clip (Play) and any number of overlapping one-shots (PlayOneShot). Volume and mute apply
// at once to what is playing; the listener's volume sits on top. Disabling the source stops it.
class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float value);
    bool Loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    bool Mute() const { return _mute; }
    void SetMute(bool value);

    // Restarts the clip from its beginning.
    void Play();
    // Plays a clip over whatever is playing, at Volume() times volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.f);
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Whether the clip started by Play is still sounding (one-shots do not count).
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
    };
    float Audible(float scale) const { return _mute ? 0.f : _volume * scale; }
    void Refresh();

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _mute = false;
    VoiceId _voice = 0;
    std::shared_ptr<AudioClip> _playing;
    std::vector<OneShot> _oneShots;
};

}  // namespace Engine
