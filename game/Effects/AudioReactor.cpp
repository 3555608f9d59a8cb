/*
 * Turns gameplay signals into sounds. Initialize subscribes to the bus and loads the saved sound
 * switch from the player profile. Each handler then picks sources from the settings and hands them
 * to Play, the one gate where the switch is tested. EnableSounds changes the switch, whether
 * called directly or through the EnableSounds command. Dispose ends the subscriptions, whose
 * callbacks capture this object, so it has to run before the object goes away.
 */
#include "Effects/AudioReactor.h"

#include "Common/Commands.h"
#include "Common/PlayerProfile.h"
#include "Gameplay/Signals.h"
#include "audio/AudioSource.h"
#include "di/SignalBus.h"

namespace Effects {

using Gameplay::Interaction::Gender;
using Gameplay::Interaction::InteractionType;

AudioReactor::AudioReactor(const Settings& settings, Common::PlayerProfile& playerProfile,
                           Engine::SignalBus& signalBus)
    : _playerProfile(playerProfile), _settings(settings), _signalBus(signalBus) {}

void AudioReactor::Initialize() {
    using Signals = Gameplay::Signals;
    _signalBus.GetStream<Common::Commands::EnableSounds>()
        .Subscribe([this](const Common::Commands::EnableSounds& command) { EnableSounds(command.Value()); })
        .AddTo(_compositeDisposable);
    // Fired for each knife strike before its target is known, so this sound is heard even when the
    // blade finds nothing; the hit sounds below come on top of it.
    _signalBus.GetStream<Signals::SharpAttacking>()
        .Subscribe([this] { Play(_settings.SharpAttackAudioSource); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::HandInteracted>()
        .Subscribe([this](const Signals::HandInteracted& signal) {
            PlaySoundForHandInteraction(signal.InteractionType(), signal.Gender());
        })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::TableInteracted>()
        .Subscribe([this](const Signals::TableInteracted& signal) {
            PlaySoundForTableInteraction(signal.InteractionType());
        })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::FoodInteracted>()
        .Subscribe([this] { Play(_settings.FoodHitAudioSource); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::LightbulbDestroyed>()
        .Subscribe([this] { Play(_settings.LightbulbDestructionAudioSource); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Signals::NailInteracted>()
        .Subscribe([this] { Play(_settings.NailHitAudioSource); })
        .AddTo(_compositeDisposable);
    // Until this line runs the switch holds its default of true, whatever the profile says.
    _isSoundsEnabled = _playerProfile.IsSoundsEnabled();
}

void AudioReactor::Dispose() {
    _compositeDisposable.Dispose();
}

void AudioReactor::EnableSounds(bool value) {
    // The profile and the cached flag must change together: Play looks only at the flag, while the
    // next Initialize looks only at the profile. Switching off does not stop a source that is
    // already sounding.
    _playerProfile.SetIsSoundsEnabled(value);
    _isSoundsEnabled = value;
}

void AudioReactor::Play(const Engine::Handle<Engine::AudioSource>& audioSource) {
    if (!_isSoundsEnabled) return;
    // A source destroyed with its scene reads as null and is skipped.
    if (Engine::AudioSource* source = audioSource.Get()) source->Play();
}

void AudioReactor::PlaySoundForHandInteraction(InteractionType interactionType, Gender gender) {
    // The strike and the voice sound together.
    switch (interactionType) {
        case InteractionType::Blunt:
            Play(_settings.BluntHandHitAudioSource);
            break;
        case InteractionType::Sharp:
            Play(_settings.SharpHandHitAudioSource);
            break;
    }
    // Chosen independently of the strike: a sharp hit on a female hand plays
    // SharpHandHitAudioSource and FemaleHurtAudioSource.
    switch (gender) {
        case Gender::Female:
            Play(_settings.FemaleHurtAudioSource);
            break;
        case Gender::Male:
            Play(_settings.MaleHurtAudioSource);
            break;
    }
}

void AudioReactor::PlaySoundForTableInteraction(InteractionType interactionType) {
    switch (interactionType) {
        case InteractionType::Blunt:
            Play(_settings.BluntTableHitAudioSource);
            break;
        case InteractionType::Sharp:
            Play(_settings.SharpTableHitAudioSource);
            break;
    }
}

}  // namespace Effects
