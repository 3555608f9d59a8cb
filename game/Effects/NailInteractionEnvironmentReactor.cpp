/*
 * Answers each struck nail with a particle effect and a crack mark, both created under the current
 * level's environment. Marks are remembered by table point, so a repeated strike enlarges the
 * existing mark instead of adding another. A restart or a win empties that memory, and the next
 * strike at the same point then starts a new mark.
 */
#include "Effects/NailInteractionEnvironmentReactor.h"

#include "Common/Signals.h"
#include "Gameplay/Environment.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/Signals.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "di/SignalBus.h"

namespace Effects {

NailInteractionEnvironmentReactor::NailInteractionEnvironmentReactor(Gameplay::LevelGenerator& levelGenerator,
                                                                     Engine::SignalBus& signalBus)
    : _levelGenerator(levelGenerator), _signalBus(signalBus) {}

void NailInteractionEnvironmentReactor::Initialize() {
    _hitMarks.clear();
    _signalBus.GetStream<Gameplay::Signals::NailInteracted>()
        .Subscribe([this](const Gameplay::Signals::NailInteracted& signal) { ShowCrack(signal.Position()); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Common::Signals::Restarting>()
        .Subscribe([this] { ResetHitMarks(); })
        .AddTo(_compositeDisposable);
    _signalBus.GetStream<Gameplay::Signals::Win>()
        .Subscribe([this] { ResetHitMarks(); })
        .AddTo(_compositeDisposable);
}

void NailInteractionEnvironmentReactor::Dispose() {
    _compositeDisposable.Dispose();
}

void NailInteractionEnvironmentReactor::ShowCrack(const Engine::Vector3& position) {
    Gameplay::Environment* environment = _levelGenerator.Environment();
    if (!environment) return;
    // The strike point lies on the nail, above or at the table; dropping its height puts the
    // effect and mark at table level and gives later strikes on that nail the same key.
    const Engine::Vector3 point(position.x, 0.f, position.z);
    Engine::Transform& parent = environment->GetTransform();
    Engine::Scene& scene = environment->GetScene();
    if (const auto& effect = environment->HitParticleEffectPrefab())
        scene.TryInstantiate(*effect, point, Engine::Quaternion(1.f, 0.f, 0.f, 0.f), &parent);

    const std::array<float, 3> key{point.x, point.y, point.z};
    auto found = _hitMarks.find(key);
    if (found != _hitMarks.end()) {
        if (Engine::GameObject* mark = found->second.Get()) {
            Engine::Transform& t = mark->GetTransform();
            // Growth compounds: the second strike gives 1.25 times the original size, the third
            // 1.5625 times.
            t.SetLocalScale(t.LocalScale() * MarkGrowth);
            return;
        }
    }
    // Reached for a new point and also for a remembered mark that has been destroyed; the
    // assignment below then replaces the dead handle. If the prefab is absent or nothing is
    // created, nothing is remembered and the next strike tries again.
    const auto& markPrefab = environment->HitMarkPrefab();
    if (!markPrefab) return;
    const float yaw = Engine::Random::Range(0.f, 360.f);
    if (Engine::GameObject* mark =
            scene.TryInstantiate(*markPrefab, point, Engine::Math::Euler({0.f, yaw, 0.f}), &parent))
        _hitMarks[key] = Engine::Handle<Engine::GameObject>(mark);
}

// Only forgets: the marks stay and go with the environment at the next level build.
void NailInteractionEnvironmentReactor::ResetHitMarks() {
    _hitMarks.clear();
}

}  // namespace Effects
