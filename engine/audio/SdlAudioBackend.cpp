/*
 * Plays clips on SDL2_mixer channels. Play fetches the clip's samples converted to the device's
 * format, starts them on a free channel and returns an id made of the channel and a per-channel
 * serial. The other voice calls decode that id first and do nothing once the channel has been
 * given to a newer sound. The converted samples are cached in the clip, so later plays skip the
 * conversion.
 */
#include "audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fmt/format.h>
#include <algorithm>
#include <cstring>

#include "audio/AudioClip.h"
#include "core/Log.h"

namespace Engine {
namespace {

// The converted sound a clip keeps for this backend; freed with the clip.
struct Chunk {
    std::uint64_t device = 0;
    // The mixer chunk points into this buffer without copying it, so the buffer must neither be
    // resized nor freed while the chunk exists. The destructor's body runs before the members go,
    // which gives the right order.
    std::vector<Uint8> pcm;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

// Tells a reopened device from the one a cached chunk was converted for.
std::uint64_t NextDevice() {
    // Numbers start at 1, so the 0 of a backend that has not opened matches no cached chunk.
    static std::uint64_t next = 0;
    return ++next;
}

int ToMixVolume(float v) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and so 90. The
    // clamp takes care of gains above 1.
    return std::clamp(int(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

}  // namespace

bool SdlAudioBackend::OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    if (!OpenMixer()) {
        Log::Warning(
            fmt::format("Audio: no sound device ({}); going on with the dummy driver", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL reads this variable when the audio subsystem starts, so it must be set before the
        // second OpenMixer.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!OpenMixer()) {
            Log::Error(fmt::format("Audio: the dummy driver failed too ({}); no sound", SDL_GetError()));
            return nullptr;
        }
        backend->_fallback = true;
    }
    backend->_device = NextDevice();
    const char* driver = SDL_GetCurrentAudioDriver();
    backend->_driver = driver ? driver : "";
    // The device may have opened with other settings than those asked for; ChunkFor converts to
    // what is reported here.
    Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_deviceChannels);
    Mix_AllocateChannels(ChannelCount);
    Log::Info(fmt::format("Audio: {} driver, {} Hz, {} channels", backend->_driver, backend->_frequency,
                          backend->_deviceChannels));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;  // SDL_Quit already closed the device
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    AudioClip::DeviceCache& cache = clip.Cache();
    // The address alone is not enough, since a new backend can be allocated where an old one
    // stood; the device number tells them apart.
    if (cache.owner == this && cache.data) {
        auto* cached = static_cast<Chunk*>(cache.data.get());
        if (cached->device == _device) return cached->chunk;
    }

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip.Channels()), clip.Frequency(), _format,
                          Uint8(_deviceChannels), _frequency) < 0) {
        Log::Error(fmt::format("Audio: cannot convert '{}' ({})", clip.Name(), SDL_GetError()));
        return nullptr;
    }
    auto chunk = std::make_shared<Chunk>();
    chunk->device = _device;
    const int bytes = int(clip.Samples().size() * sizeof(std::int16_t));
    cvt.len = bytes;
    // SDL converts in place, so the buffer needs room for the largest intermediate result, not
    // just for the source samples.
    chunk->pcm.resize(std::size_t(bytes) * std::size_t(std::max(1, cvt.len_mult)));
    std::memcpy(chunk->pcm.data(), clip.Samples().data(), std::size_t(bytes));
    cvt.buf = chunk->pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error(fmt::format("Audio: cannot convert '{}' ({})", clip.Name(), SDL_GetError()));
        return nullptr;
    }
    const int length = cvt.needed ? cvt.len_cvt : bytes;
    chunk->chunk = Mix_QuickLoad_RAW(chunk->pcm.data(), Uint32(length));
    if (!chunk->chunk) return nullptr;
    // The cache is filled only after every step has worked, so a failed conversion is tried again
    // on the next Play.
    cache.owner = this;
    cache.data = chunk;
    return chunk->chunk;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.FrameCount() == 0) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip));
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= ChannelCount) return 0;  // every channel busy: the sound is dropped
    _volume[std::size_t(channel)] = volume;
    ApplyVolume(channel);
    // The serial goes above the low 8 bits that hold the channel: the third start on channel 5
    // gives 3 * 256 + 5 = 773. As the serial is raised first, even the first sound on channel 0
    // gets 256 and not the 0 that means failure.
    const std::uint32_t serial = ++_serial[std::size_t(channel)];
    return (VoiceId(serial) << 8) | VoiceId(channel);
}

int SdlAudioBackend::Channel(VoiceId voice) const {
    const int channel = int(voice & 0xFF);
    if (voice == 0 || channel >= ChannelCount) return -1;
    // An id from an earlier sound carries an older serial, so it cannot stop or change the sound
    // that now has its channel.
    return _serial[std::size_t(channel)] == std::uint32_t(voice >> 8) ? channel : -1;
}

void SdlAudioBackend::ApplyVolume(int channel) {
    Mix_Volume(channel, ToMixVolume(_volume[std::size_t(channel)] * _master));
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (int channel = Channel(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (int channel = Channel(voice); channel >= 0) {
        _volume[std::size_t(channel)] = volume;
        ApplyVolume(channel);
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = Channel(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    _master = volume;
    // The mixer holds only the product of both volumes, so each channel is worked out again from
    // its stored own volume.
    for (int c = 0; c < ChannelCount; ++c) ApplyVolume(c);
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace Engine
