#pragma once

#include <memory>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "di/Factory.h"
#include "di/MemoryPool.h"
#include "tween/Tween.h"

namespace Engine {
class ComponentRegistry;
class Sprite;
class Transform;

namespace UI {
class Image;
}
}  // namespace Engine

namespace UI {

// The picture that pops up over a hit or a miss, rises and shrinks away, then returns to its pool.
class AttackReaction final : public Engine::Component {
public:
    // One spawn, passed by value.
    class Settings {
    public:
        const std::shared_ptr<Engine::Sprite>& Sprite() const { return _sprite; }
        void SetSprite(std::shared_ptr<Engine::Sprite> value) { _sprite = std::move(value); }
        Engine::Transform* ParentTransform() const { return _parentTransform.Get(); }
        void SetParentTransform(Engine::Transform* value) { _parentTransform = value; }
        Engine::Vector3 StartPosition() const { return _startPosition; }
        void SetStartPosition(const Engine::Vector3& value) { _startPosition = value; }
        // Only its height is used.
        Engine::Vector3 EndPosition() const { return _endPosition; }
        void SetEndPosition(const Engine::Vector3& value) { _endPosition = value; }

    private:
        std::shared_ptr<Engine::Sprite> _sprite;
        Engine::Handle<Engine::Transform> _parentTransform;
        Engine::Vector3 _startPosition{0.f};
        Engine::Vector3 _endPosition{0.f};
    };

    class Factory : public Engine::Factory<AttackReaction, Settings> {};

    void OnSpawned(Settings settings, Engine::IMemoryPool<AttackReaction>& pool);
    void OnDespawned();

    bool IsPlaying() const { return _sequence.IsActive(); }

    // Its designers' fields, read when a scene or template names the component.
    static void Register(Engine::ComponentRegistry& registry);

private:
    void Play(const Engine::Vector3& endPosition);
    void ReturnToPool();

    Engine::UI::Image* _image = nullptr;
    float _reactionMovementDuration = 1.f;
    Engine::IMemoryPool<AttackReaction>* _pool = nullptr;
    Engine::Sequence _sequence;
};

}  // namespace UI
