/*
 * Holds the play state of one weapon on one level: the hit and miss counters, the route as
 * waypoint handles, the points of the current pass and a separate tween for each kind of motion.
 * Play, Attack and SetupContinue are the controls for callers, while the const accessors let them
 * look at that state without changing it. The tuning comes in as shared, read-only Settings, and
 * the scene objects and services come in as references, so the reactor owns none of those.
 */
#pragma once

#include <memory>
#include <vector>

#include "Gameplay/Interaction/InteractionType.h"
#include "core/Event.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "di/Interfaces.h"
#include "tween/Ease.h"
#include "tween/Tween.h"

namespace Engine {
class SignalBus;
class Transform;
struct RaycastHit;
}  // namespace Engine

namespace Gameplay {

class LevelGenerator;
class Waypoint;

namespace Interaction {
class Interactable;
}

// Turns taps into strikes: casts down from the weapon, lets the struck object react, counts hits
// and misses against the level's goals, drops and raises the weapon, and moves it along the
// level's route between strikes.
class GameplayReactor final : public Engine::IInitializable, public Engine::IDisposable {
public:
    // Filled field by field by the "GameplayReactorSettings" reader in GameplayTypes.cpp. A field
    // added here also needs a Read there, otherwise it keeps the default written below. The
    // reactor holds the object as pointer to const, so play cannot alter the tuning.
    struct Settings {
        float AttackDuration = 0.f;
        Engine::Ease AttackEase = Engine::Ease::Linear;
        float ReturnDuration = 0.f;
        float WeaponRotationStartAngle = 0.f;
        float WeaponRotationEndAngle = 0.f;
        float WeaponFinalAttackDepthIncrement = 0.5f;
        float WeaponWobbleHeight = 1.f;
        float WeaponWobbleDuration = 1.f;
    };

    // Unlike Settings, these values are fixed at compile time and no data asset can override them.
    // The radius of 0.35 makes the cast 0.7 units wide.
    static constexpr float SphereCastRadius = 0.35f;
    static constexpr float AttackDistance = 100.f;
    static constexpr float NailHoverHeightIncrement = 2.0f;
    static constexpr int PathResolution = 10;

    // The three transforms the installer hands over, told apart by these tags.
    struct Tags {
        struct WeaponContainer {};
        struct Weapon {};
        struct HammerRotator {};
    };
    using Inject = Engine::Deps<
        std::shared_ptr<const Settings>, Engine::Named<Tags::WeaponContainer, Engine::Transform&>,
        Engine::Named<Tags::Weapon, Engine::Transform&>,
        Engine::Named<Tags::HammerRotator, Engine::Transform&>, LevelGenerator&, Engine::SignalBus&>;

    // The parameters follow the Inject list one for one, so a change to either must be made to
    // both. The three Transform& arguments have the same C++ type: swapping two of them here would
    // still compile, and only the tags keep them apart. Every referenced object has to outlive the
    // reactor.
    GameplayReactor(std::shared_ptr<const Settings> settings, Engine::Transform& weaponContainerTransform,
                    Engine::Transform& weaponTransform, Engine::Transform& hammerRotatorTransform,
                    LevelGenerator& levelGenerator, Engine::SignalBus& signalBus);
    ~GameplayReactor() override;
    // Deleting the copy operations also stops the implicit moves, so one object alone keeps this
    // set of counters and tweens.
    GameplayReactor(const GameplayReactor&) = delete;
    GameplayReactor& operator=(const GameplayReactor&) = delete;

    void Initialize() override;
    void Dispose() override;

    void Play();
    void Attack();
    void SetupContinue();

    int HitCount() const { return _hitCount; }
    int MissCount() const { return _missCount; }

    // What tests and tools look at: the route and the points of the pass under way.
    const std::vector<Engine::Handle<Waypoint>>& Route() const { return _waypoints; }
    // Refers to the live member, not a snapshot. Copy the points if they must survive a later
    // change to the pass.
    const std::vector<Engine::Vector3>& PassPoints() const { return _waypointsPositions; }
    // The tween accessors return by value, so assigning to the result does not replace the
    // reactor's own member.
    Engine::Tween WanderTween() const { return _wanderTween; }
    Engine::Tween RotationTween() const { return _rotationTween; }
    Engine::Tween WobbleTween() const { return _wobbleTween; }
    Engine::Tween AttackTween() const { return _attackTween; }
    // True from the strike that reaches a goal until the next level set-up or continue.
    bool IsLevelDecided() const { return _levelDecided; }
    float HoverHeight() const;
    static float PathLenght(const std::vector<Engine::Handle<Waypoint>>& waypoints, int count);

private:
    using WaypointList = std::vector<Engine::Handle<Waypoint>>;

    bool IsNailLevel() const;
    bool IsLoopPath() const;
    void InteractWithAttacked(const Engine::RaycastHit& hit, Interaction::InteractionType interactionType);
    void RegisterHit(const Engine::Vector3& position, Interaction::Interactable& interactable);
    void RegisterMiss(const Engine::Vector3& position);
    void PlayAttackAnimation(float y, std::function<void()> onComplete);
    float AttackDurationFor(float y) const;
    void ReturnToWandering();
    void StopPlaying();
    void ResetHammer();

    // Travel.
    void SetupLevel();
    void SetupWanderTween(WaypointList& waypoints, int count);
    void ContinueWanderTween();
    void SetupRotationTween(int count);
    void SetupWobbleTween();
    bool IsCountedAlternativeHit(const Engine::Vector3& position) const;
    void RemoveHitWaypoints(const Engine::Vector3& position, const Engine::Vector3& interactablePosition);
    void StartTravelBack();
    void NextStep();
    Engine::Tween MovePath(const std::vector<Engine::Vector3>& points, float duration);

    // Members are initialised in the order declared here, not in the order of the constructor
    // parameters: this reference is set before _settings, though settings is the first parameter.
    Engine::Transform& _hammerRotatorTransform;
    LevelGenerator& _levelGenerator;
    std::shared_ptr<const Settings> _settings;
    Engine::SignalBus& _signalBus;
    Engine::Transform& _weaponContainerTransform;
    Engine::Transform& _weaponTransform;

    Engine::Tween _attackTween;
    int _firstWaypointIndex = 0;
    Engine::Vector3 _hammerInitialRotation{0.f};
    Engine::Tween _hammerRotationTween;
    Engine::Handle<Waypoint> _hitWaypoint;
    bool _isHit = false;
    int _maxWaypointIndex = 1;
    Engine::Tween _returnTween;
    Engine::Tween _rotationTween;
    Engine::Tween _wanderTween;
    WaypointList _waypoints;
    std::vector<Engine::Vector3> _waypointsPositions;
    Engine::Handle<Waypoint> _waypointToRemoveAfterNextPathGeneration;
    float _weaponContainerTransformInitialPositionY = 0.f;
    Engine::Tween _wobbleTween;
    int _missCount = 0;
    int _hitCount = 0;

    bool _levelDecided = false;
    Engine::Connection _levelGenerated;
};

}  // namespace Gameplay
