/*
 * Ties the audio components to the registry that builds them from files. The AudioSource reader
 * starts from the component's current values, so a field left out keeps its default.
 */
#include "audio/AudioComponents.h"

#include <fmt/format.h>

#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioSource.h"
#include "core/ComponentRegistry.h"

namespace Engine {

void AudioComponents::Register() {
    Register(ComponentRegistry::Default());
}

void AudioComponents::Register(ComponentRegistry& registry) {
    AudioClip::RegisterLoader();
    registry.Register<AudioListener>("AudioListener");
    registry.Register<AudioSource>("AudioSource", [](AudioSource& s, FieldReader& r) {
        std::shared_ptr<AudioClip> clip = s.Clip();
        if (r.Read("clip", clip)) s.SetClip(clip);
        float volume = s.Volume();
        // Written as a negated range test so that NaN, which fails every comparison, is reported
        // as well.
        if (r.Read("volume", volume) && !(volume >= 0.f && volume <= 1.f))
            r.Fail("volume", fmt::format("expected 0 to 1, got {}", volume));
        s.SetVolume(volume);
        s.SetLoop(r.Get("loop", s.Loop()));
        s.SetPlayOnAwake(r.Get("playOnAwake", s.PlayOnAwake()));
        s.SetMute(r.Get("mute", s.Mute()));
    });
}

}  // namespace Engine
