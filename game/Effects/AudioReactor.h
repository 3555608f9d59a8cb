#pragma once

#include "Gameplay/Interaction/Gender.h"
#include "Gameplay/Interaction/InteractionType.h"
#include "core/Handle.h"
#include "di/Interfaces.h"
#include "rx/CompositeDisposable.h"

namespace Engine {
class AudioSource;
class SignalBus;
}  // namespace Engine

namespace Common {
class PlayerProfile;
}

namespace Effects {

// Plays the game's sounds for the gameplay signals and owns the sound switch.
class AudioReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // The scene's audio sources, with their clips and volumes (designers' data). The game's sources are
    // the template "audio/GameplayAudio.json"; a scene file instances it and the installer's field names
    // them inline: {"SharpAttackAudioSource": {"ref": "audio/sharp_attack"}, ...}. Every field is required.
    struct Settings {
        Engine::Handle<Engine::AudioSource> SharpAttackAudioSource;
        Engine::Handle<Engine::AudioSource> SharpTableHitAudioSource;
        Engine::Handle<Engine::AudioSource> BluntTableHitAudioSource;
        Engine::Handle<Engine::AudioSource> SharpHandHitAudioSource;
        Engine::Handle<Engine::AudioSource> BluntHandHitAudioSource;
        Engine::Handle<Engine::AudioSource> FoodHitAudioSource;
        Engine::Handle<Engine::AudioSource> LightbulbDestructionAudioSource;
        Engine::Handle<Engine::AudioSource> NailHitAudioSource;
        Engine::Handle<Engine::AudioSource> MaleHurtAudioSource;
        Engine::Handle<Engine::AudioSource> FemaleHurtAudioSource;
    };

    using Inject = Engine::Deps<const Settings&, Common::PlayerProfile&, Engine::SignalBus&>;

    AudioReactor(const Settings& settings, Common::PlayerProfile& playerProfile,
                 Engine::SignalBus& signalBus);

    void Initialize() override;
    void Dispose() override;

    void EnableSounds(bool value);
    bool IsSoundsEnabled() const { return _isSoundsEnabled; }

private:
    void Play(const Engine::Handle<Engine::AudioSource>& audioSource);
    void PlaySoundForHandInteraction(Gameplay::Interaction::InteractionType interactionType,
                                     Gameplay::Interaction::Gender gender);
    void PlaySoundForTableInteraction(Gameplay::Interaction::InteractionType interactionType);

    Engine::Rx::CompositeDisposable _compositeDisposable;
    Common::PlayerProfile& _playerProfile;
    Settings _settings;
    Engine::SignalBus& _signalBus;
    bool _isSoundsEnabled = true;
};

}  // namespace Effects
