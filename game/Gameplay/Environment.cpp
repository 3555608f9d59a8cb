/*
 * Makes the props on a table hop one after another when it is struck. Awake records each prop's
 * resting pose, and Jump starts every hop from that record, so overlapping hops cannot let a prop
 * drift or stay squashed.
 */
#include "Gameplay/Environment.h"

#include "core/GameObject.h"
#include "core/Transform.h"
#include "tween/Tweens.h"

namespace Gameplay {

void Environment::Awake() {
    // Sized to match the prop list, with neutral values for empty slots, so one index serves all
    // three lists. Jump relies on this: the prop list must not grow after Awake.
    _initialPositions.assign(_tableHitReactables.size(), Engine::Vector3(0.f));
    _initialScales.assign(_tableHitReactables.size(), Engine::Vector3(1.f));
    for (std::size_t i = 0; i < _tableHitReactables.size(); ++i) {
        if (Engine::Transform* prop = _tableHitReactables[i].Get()) {
            _initialPositions[i] = prop->LocalPosition();
            _initialScales[i] = prop->LocalScale();
        }
    }
}

void Environment::Jump() {
    for (std::size_t i = 0; i < _tableHitReactables.size(); ++i) {
        Engine::Transform* prop = _tableHitReactables[i].Get();
        if (!prop) continue;
        const Engine::Vector3 p = _initialPositions[i];
        const Engine::Vector3 s = _initialScales[i];
        // Snaps back first, since an earlier hop may have left the prop in the air or squashed.
        prop->SetLocalPosition(p);
        prop->SetLocalScale(s);
        // Earlier hops keep running beside this one; all of them end at the recorded pose.
        Engine::Tweens::NewSequence()
            .AppendInterval(float(i) * JumpInterval)
            .Append(Engine::Tweens::LocalMoveY(*prop, p.y + JumpHeight, JumpUpDuration)
                        .SetEase(Engine::Ease::OutQuart))
            .Append(Engine::Tweens::LocalMoveY(*prop, p.y, JumpDownDuration).SetEase(Engine::Ease::InQuart))
            .Append(Engine::Tweens::Scale(*prop, Engine::Vector3(s.x * 1.05f, s.y * 0.95f, s.z * 1.05f),
                                          SquashDuration)
                        .SetEase(Engine::Ease::OutQuint))
            .Append(Engine::Tweens::Scale(*prop, s, SpringBackDuration)
                        .SetEase(Engine::Ease::OutElastic, SpringBackAmplitude))
            .SetLink(GetGameObject());
    }
}

}  // namespace Gameplay
