/*
 * Plays one pooled reaction picture. The pool calls OnSpawned, which places the picture and starts
 * a sequence; the end of that sequence hands the object back through ReturnToPool, and OnDespawned
 * then clears it for reuse.
 */
#include "UI/AttackReaction.h"

#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Transform.h"
#include "gui/Image.h"
#include "render/Sprite.h"
#include "tween/Tweens.h"

namespace UI {

void AttackReaction::OnSpawned(Settings settings, Engine::IMemoryPool<AttackReaction>& pool) {
    _image->SetSprite(settings.Sprite());
    Engine::Transform& transform = GetTransform();
    transform.SetParent(settings.ParentTransform(), false);
    transform.SetLocalPosition(settings.StartPosition());
    transform.SetLocalRotation(Engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    // Stored before Play, because ReturnToPool does nothing without a pool.
    _pool = &pool;
    Play(settings.EndPosition());
}

void AttackReaction::Play(const Engine::Vector3& endPosition) {
    using namespace Engine;
    Transform& transform = GetTransform();
    const float duration = _reactionMovementDuration;
    // With a duration of 1, the picture grows from 0 to 0.33, holds its size, then shrinks from
    // 0.67 to 1, while the rise spans the whole time.
    const float third = duration / 3.f;
    transform.SetLocalScale(Vector3(0.f));
    _sequence = Tweens::NewSequence()
                    .Append(Tweens::Scale(transform, 1.f, third).SetEase(Ease::OutBack))
                    .Join(Tweens::LocalMoveY(transform, endPosition.y, duration).SetEase(Ease::InSine))
                    .Insert(duration - third,
                            Tweens::Scale(transform, 0.f, third).SetEase(Ease::InCirc).OnComplete([this] {
                                ReturnToPool();
                            }))
                    .SetTarget(*this);
    _sequence.Play();
}

void AttackReaction::ReturnToPool() {
    // A reaction the pool already took back has no pool, and is not returned twice.
    if (_pool) _pool->Despawn(*this);
}

void AttackReaction::OnDespawned() {
    // Stops a reaction taken back early from animating, or returning itself, after the object has
    // been reused.
    _sequence.Kill();
    _pool = nullptr;
}

void AttackReaction::Register(Engine::ComponentRegistry& registry) {
    registry.Register<AttackReaction>("AttackReaction", [](AttackReaction& c, Engine::FieldReader& r) {
        // Required, since OnSpawned uses the image without a null test.
        r.Require("_image", c._image);
        r.Read("_reactionMovementDuration", c._reactionMovementDuration);
    });
}

}  // namespace UI
