#include "audio/Audio.h"

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/SdlAudioBackend.h"
#include "audio/SilentAudioBackend.h"

namespace Engine {
namespace {

// Never destroyed: sources may stop their sounds during static destruction at exit. Audio::UseSilent
// closes the device on an orderly shutdown.
std::unique_ptr<IAudioBackend>& Current() {
    static auto* backend = new std::unique_ptr<IAudioBackend>();
    return *backend;
}

}  // namespace

IAudioBackend& Audio::Backend() {
    auto& backend = Current();
    if (!backend) SetBackend(std::make_unique<SilentAudioBackend>());
    return *backend;
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    AudioClip::RegisterLoader();
    Current() = std::move(backend);
    if (Current()) {
        Current()->SetMasterVolume(AudioListener::Volume());
        Current()->SetPaused(AudioListener::Pause());
    }
}

bool Audio::OpenDevice() {
    Current().reset();  // only one mixer may be open
    auto device = SdlAudioBackend::Open();
    if (!device) {
        UseSilent();
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

void Audio::UseSilent() {
    SetBackend(std::make_unique<SilentAudioBackend>());
}

SilentAudioBackend* Audio::Silent() {
    return dynamic_cast<SilentAudioBackend*>(&Backend());
}

}  // namespace Engine
