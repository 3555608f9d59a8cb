/*
 * Drives one main voice and a list of one-shot voices on the current backend, which is looked up
 * anew in each call. A voice id of 0 means that nothing was started.
 */
#include "audio/AudioSource.h"

#include <algorithm>

#include "audio/Audio.h"
#include "audio/AudioClip.h"

namespace Engine {

AudioSource::AudioSource() {
    AudioClip::RegisterLoader();
}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float value) {
    _volume = std::clamp(value, 0.f, 1.f);
    Refresh();
}

void AudioSource::SetMute(bool value) {
    _mute = value;
    Refresh();
}

void AudioSource::Refresh() {
    IAudioBackend& backend = Audio::Backend();
    if (_voice) backend.SetVolume(_voice, Audible(1.f));
    // One-shots that have ended may still be listed here; the backends ignore ids that no longer
    // play.
    for (const OneShot& s : _oneShots) backend.SetVolume(s.voice, Audible(s.scale));
}

void AudioSource::Play() {
    IAudioBackend& backend = Audio::Backend();
    if (_voice) backend.Stop(_voice);
    _voice = 0;
    // Holds the sounding clip apart from _clip, so SetClip during playback does not free samples
    // still in use.
    _playing = _clip;
    if (_clip) _voice = backend.Play(*_clip, Audible(1.f), _loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    IAudioBackend& backend = Audio::Backend();
    // Finished one-shots are dropped only here and in Stop, so their clips may stay referenced
    // until then.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    const float scale = std::max(0.f, volumeScale);
    if (VoiceId voice = backend.Play(*clip, Audible(scale), false)) _oneShots.push_back({voice, scale, clip});
}

void AudioSource::Stop() {
    IAudioBackend& backend = Audio::Backend();
    if (_voice) backend.Stop(_voice);
    for (const OneShot& s : _oneShots) backend.Stop(s.voice);
    _voice = 0;
    // Clips are released only after their voices have been stopped.
    _playing.reset();
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return _voice && Audio::Backend().IsPlaying(_voice);
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
