/*
 * Answers strikes on the table with an effect, a mark, a jump of the environment and a signal. The
 * result it returns is refreshed from the current level whenever the generator raises
 * LevelGenerated.
 */
#include "Gameplay/Interaction/Table.h"

#include "Gameplay/Environment.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/Signals.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "di/SignalBus.h"

namespace Gameplay::Interaction {

void Table::Construct(LevelGenerator& levelGenerator, Engine::SignalBus& signalBus) {
    _levelGenerator = &levelGenerator;
    _signalBus = &signalBus;
}

void Table::Awake() {
    // Construct has to come before Awake, otherwise the table never subscribes and keeps its
    // initial result.
    if (_levelGenerator)
        _levelGenerated = _levelGenerator->LevelGenerated.Add([this] { SetInteractionResult(); });
}

void Table::OnDestroy() {
    _levelGenerated.Disconnect();
}

void Table::SetInteractionResult() {
    // Runs only from the subscription, which exists only when _levelGenerator is set. With no
    // level, the earlier result stays.
    if (const Level* level = _levelGenerator->Level()) _interactionResult = level->TableInteractionResult;
}

InteractionResult Table::Interact(const Engine::Vector3& position, InteractionType interactionType) {
    Environment* environment = _levelGenerator ? _levelGenerator->Environment() : nullptr;
    if (environment) {
        Engine::Transform& parent = environment->GetTransform();
        Engine::Scene& scene = GetScene();
        // Effect and mark become children of the environment, so they go with it when the next
        // level is built.
        if (const auto& effect = environment->HitParticleEffectPrefab())
            scene.TryInstantiate(*effect, position, Engine::Quaternion(1, 0, 0, 0), &parent);
        if (const auto& mark = environment->HitMarkPrefab()) {
            const float yaw = Engine::Random::Range(0.f, 360.f);
            scene.TryInstantiate(*mark, position, Engine::Math::Euler({0.f, yaw, 0.f}), &parent);
        }
        environment->Jump();
    }
    if (_signalBus) _signalBus->Fire(Signals::TableInteracted(interactionType));
    return _interactionResult;
}

}  // namespace Gameplay::Interaction
