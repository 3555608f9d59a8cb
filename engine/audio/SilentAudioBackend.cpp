/*
 * Simulates playback with a list of voices and their remaining seconds. Play adds a voice, and
 * Stop or Update removes it, so being in the list is what counts as playing. The record of starts
 * is separate and stays until it is cleared.
 */
#include "audio/SilentAudioBackend.h"

#include <algorithm>

#include "audio/AudioClip.h"

namespace Engine {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.FrameCount() == 0) return 0;
    _played.push_back({clip.Name(), volume, loop});
    // Ids count up from 1 and are not reused, so an old id finds nothing.
    _voices.push_back({++_next, volume, loop, clip.Length()});
    return _next;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(_voices, [&](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : _voices)
        if (v.id == voice) v.volume = volume;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    for (const Voice& v : _voices)
        if (v.id == voice) return &v;
    return nullptr;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

float SilentAudioBackend::AudibleVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume * _master : 0.f;
}

void SilentAudioBackend::Update(float unscaledDeltaTime) {
    if (_paused) return;
    for (Voice& v : _voices)
        if (!v.loop) v.remaining -= unscaledDeltaTime;
    // A one-second clip updated by 0.4 s a time has 0.6, then 0.2, then -0.2 left, and ends on the
    // third update.
    std::erase_if(_voices, [](const Voice& v) { return !v.loop && v.remaining <= 0.f; });
}

}  // namespace Engine
