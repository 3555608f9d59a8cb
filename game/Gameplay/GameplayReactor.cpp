/*
 * Runs a round: a carrier travels along waypoints while the weapon turns and wobbles, and a tap
 * drops the weapon on whatever lies below. LevelGenerated leads to SetupLevel, which builds the
 * tweens and leaves them paused until Play. Attack casts downwards, counts the result and starts
 * the drop; the drop's end callback resumes travel or stops the round and fires Win or Lost.
 * Normal levels take struck targets out of the route, while alternative gameplay travels back
 * after a counted hit and then goes one waypoint further. _levelDecided blocks further taps until
 * SetupLevel or SetupContinue clears it.
 */
#include "Gameplay/GameplayReactor.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "Common/Signals.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/HandPart.h"
#include "Gameplay/Interaction/Interactable.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/Path.h"
#include "Gameplay/Signals.h"
#include "Gameplay/Waypoint.h"
#include "core/GameObject.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "di/SignalBus.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "tween/TweenPath.h"
#include "tween/Tweens.h"

namespace Gameplay {

using Interaction::InteractionResult;
using Interaction::InteractionType;

namespace {

const Engine::Quaternion Identity(1.f, 0.f, 0.f, 0.f);

Engine::Vector3 Repeat360(const Engine::Vector3& degrees) {
    return {Engine::Math::Repeat360(degrees.x), Engine::Math::Repeat360(degrees.y),
            Engine::Math::Repeat360(degrees.z)};
}

// Compares the objects behind the handles, not the handles. Two dead handles would both read as
// null and match, so callers prune the list and pass a live waypoint. Returns -1 when it is not
// there.
int IndexOf(const std::vector<Engine::Handle<Waypoint>>& list, const Engine::Handle<Waypoint>& waypoint) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == waypoint.Get()) return int(i);
    return -1;
}

void Remove(std::vector<Engine::Handle<Waypoint>>& list, const Engine::Handle<Waypoint>& waypoint) {
    if (const int i = IndexOf(list, waypoint); i >= 0) list.erase(list.begin() + i);
}

// Dead waypoints (destroyed with an old route) take no part in a pass.
void Prune(std::vector<Engine::Handle<Waypoint>>& list) {
    std::erase_if(list, [](const Engine::Handle<Waypoint>& w) { return !w; });
}

// Guards tween durations. A route length divided by a speed of zero gives infinity, or NaN when
// the length is zero too, and both are refused along with zero and negative values.
bool Usable(float seconds) {
    return std::isfinite(seconds) && seconds > 0.f;
}

}  // namespace

GameplayReactor::GameplayReactor(std::shared_ptr<const Settings> settings,
                                 Engine::Transform& weaponContainerTransform,
                                 Engine::Transform& weaponTransform,
                                 Engine::Transform& hammerRotatorTransform, LevelGenerator& levelGenerator,
                                 Engine::SignalBus& signalBus)
    : _hammerRotatorTransform(hammerRotatorTransform),
      _levelGenerator(levelGenerator),
      _settings(std::move(settings)),
      _signalBus(signalBus),
      _weaponContainerTransform(weaponContainerTransform),
      _weaponTransform(weaponTransform) {
    // The settings are dereferenced without a test from here on, so a missing object has to be
    // refused at construction.
    if (!_settings) throw std::invalid_argument("GameplayReactor needs its Settings");
}

GameplayReactor::~GameplayReactor() = default;

void GameplayReactor::Initialize() {
    // Taken before a level moves the carrier. SetupWanderTween later writes the hover height into
    // the same transform, so reading it after a nail level would add the nail increment a second
    // time.
    _weaponContainerTransformInitialPositionY = _weaponContainerTransform.Position().y;
    // The raised pose that the hammer returns to after a strike and at the start of a round.
    _hammerInitialRotation = Repeat360(_hammerRotatorTransform.LocalEulerAngles());
    _maxWaypointIndex = 1;
    // The callback captures this object, so the connection is kept for Dispose to cut.
    _levelGenerated = _levelGenerator.LevelGenerated.Add([this] { SetupLevel(); });
}

// Kills the tweens held in the members, because their callbacks use this object and they move
// transforms it does not own.
void GameplayReactor::Dispose() {
    _wanderTween.Kill();
    _rotationTween.Kill();
    _wobbleTween.Kill();
    _attackTween.Kill();
    _returnTween.Kill();
    _hammerRotationTween.Kill();
    _levelGenerated.Disconnect();
}

bool GameplayReactor::IsNailLevel() const {
    return _levelGenerator.Nails() != nullptr;
}

bool GameplayReactor::IsLoopPath() const {
    const Level* level = _levelGenerator.Level();
    return level && level->LoopPath;
}

float GameplayReactor::HoverHeight() const {
    return _weaponContainerTransformInitialPositionY + (IsNailLevel() ? NailHoverHeightIncrement : 0.f);
}

// --- Strike cycle -------------------------------------------------------------------------------

void GameplayReactor::Play() {
    if (Interaction::Hand* hand = _levelGenerator.Hand()) hand->PlayGameplayAnimation();
    // Drops the speed gained from hits, so play starts at the normal pace, also after a continue.
    _wanderTween.SetTimeScale(1.f);
    _rotationTween.SetTimeScale(1.f);
    // In alternative gameplay the weapon waits at its first point; the return after the first
    // strike sets it moving.
    if (!_levelGenerator.IsAlternativeGameplay()) {
        _wanderTween.Play();
        _rotationTween.Play();
        _wobbleTween.Play();
    }
    _signalBus.Fire<Common::Signals::Playing>();
}

// Looks along the weapon's own downward axis, up to AttackDistance. When nothing is found there is
// no drop and no count, and the travel simply goes on.
void GameplayReactor::Attack() {
    // The deciding strike is under way or done: a further tap would count past the goal.
    if (_levelDecided) return;
    const Engine::Vector3 origin = _weaponTransform.Position();
    const Engine::Vector3 direction = _weaponTransform.TransformDirection(Engine::Vector3(0.f, -1.f, 0.f));
    Engine::RaycastHit hit;
    if (IsNailLevel()) {
        // The hammer sweeps a sphere, so a nail slightly off the axis is still struck; the knife
        // below uses a thin ray.
        if (Engine::Physics::SphereCast(origin, SphereCastRadius, direction, hit, AttackDistance))
            InteractWithAttacked(hit, InteractionType::Blunt);
        return;
    }
    _signalBus.Fire<Signals::SharpAttacking>();
    if (Engine::Physics::Raycast(origin, direction, hit, AttackDistance))
        InteractWithAttacked(hit, InteractionType::Sharp);
}

void GameplayReactor::InteractWithAttacked(const Engine::RaycastHit& hit, InteractionType interactionType) {
    if (!hit.transform) return;
    Engine::GameObject& struck = hit.transform->GetGameObject();
    const Engine::Vector3 position = hit.point;
    if (auto* interactable = struck.GetComponent<Interaction::Interactable>()) {
        const InteractionResult result = interactable->Interact(position, interactionType);
        switch (result) {
            case InteractionResult::Hit:
                RegisterHit(position, *interactable);
                // Sent as soon as the drop begins. Hit and Miss, in contrast, come from the drop's
                // end callback.
                _signalBus.Fire(Signals::Interacted(interactionType));
                break;
            case InteractionResult::Miss:
                RegisterMiss(position);
                break;
            // Neither a hit nor a miss: the weapon drops and returns, and both counts stay as they
            // are.
            case InteractionResult::None:
                PlayAttackAnimation(position.y, [this] { ReturnToWandering(); });
                _signalBus.Fire(Signals::Interacted(interactionType));
                break;
            default:
                throw std::out_of_range(fmt::format("interactionResult: {} is not an InteractionResult",
                                                    static_cast<int>(result)));
        }
    } else {
        PlayAttackAnimation(position.y, [this] { ReturnToWandering(); });
    }
    // Depends only on the struck object having a HandPart, not on the result above.
    if (auto* part = struck.GetComponent<Interaction::HandPart>())
        _signalBus.Fire(Signals::BloodHit(part->BloodColor()));
}

// Handles a strike that the target accepted. In alternative gameplay it may still not count, when
// it falls too far from the end of the current pass; the weapon then returns without a Hit signal
// or a travel back.
void GameplayReactor::RegisterHit(const Engine::Vector3& position, Interaction::Interactable& interactable) {
    const bool alternative = _levelGenerator.IsAlternativeGameplay();
    const bool counted = !alternative || IsCountedAlternativeHit(position);
    if (alternative && counted) _isHit = true;
    if (!alternative) {
        auto* nail = dynamic_cast<Interaction::Nail*>(&interactable);
        // A nail keeps its waypoints until it has taken all its strikes; other targets leave the
        // route at their first hit.
        if (!nail || nail->HitsGoalReached())
            RemoveHitWaypoints(position, interactable.GetTransform().Position());
    }
    const float increment = _levelGenerator.WanderDurationPercentageIncrement();
    // Must follow RemoveHitWaypoints, which may just have replaced the wander tween; earlier, the
    // increase would go to the killed one. The rotation tween is not replaced there, so its speed
    // adds up over hits: with an increment of 0.1 it goes 1, 1.1, 1.2.
    _wanderTween.SetTimeScale(_wanderTween.TimeScale() + increment);
    _rotationTween.SetTimeScale(_rotationTween.TimeScale() + increment);
    if (counted) ++_hitCount;
    // Tested for equality after a step of one, so the goal must be at least 1.
    if (counted && _hitCount == _levelGenerator.HitCountGoal()) {
        // Set at the tap rather than at the landing, so taps during the final drop are ignored.
        _levelDecided = true;
        // The deciding knife strike sinks below the struck point: a point at 0.2 with an increment
        // of 0.5 gives -0.3. A hammer stops at the nail.
        const float y = IsNailLevel() ? position.y : position.y - _settings->WeaponFinalAttackDepthIncrement;
        PlayAttackAnimation(y, [this] {
            _signalBus.Fire<Signals::Hit>();
            // Before Win, so that a listener which prepares the next round does not have its fresh
            // state reset and paused afterwards.
            StopPlaying();
            _signalBus.Fire<Signals::Win>();
        });
        return;
    }
    PlayAttackAnimation(position.y, [this, counted] {
        if (counted) _signalBus.Fire<Signals::Hit>();
        ReturnToWandering();
    });
}

void GameplayReactor::RegisterMiss(const Engine::Vector3& position) {
    // A miss makes alternative gameplay continue its current pass instead of travelling back.
    _isHit = false;
    ++_missCount;
    if (_missCount == _levelGenerator.MissCountGoal()) {
        _levelDecided = true;
        const float y = IsNailLevel() ? position.y : position.y - _settings->WeaponFinalAttackDepthIncrement;
        PlayAttackAnimation(y, [this] {
            _signalBus.Fire<Signals::Miss>();
            StopPlaying();
            _signalBus.Fire<Signals::Lost>();
        });
        return;
    }
    PlayAttackAnimation(position.y, [this] {
        _signalBus.Fire<Signals::Miss>();
        ReturnToWandering();
    });
}

float GameplayReactor::AttackDurationFor(float y) const {
    const float h = _weaponContainerTransform.Position().y;
    const float full = std::max(_settings->AttackDuration, 0.f);
    // A full drop is from the carrier to the table; a carrier at or below the table has no share.
    // Deeper drops (the deciding knife strike below the table) take proportionally longer.
    float share = h > 0.f ? (h - y) / h : (y < h ? 1.f : 0.f);
    // Has to come before the std::max below, which would hand a NaN straight through.
    if (!std::isfinite(share)) share = 1.f;
    // A target above the carrier gives a negative share, which becomes an instant drop.
    return full * std::max(share, 0.f);
}

void GameplayReactor::PlayAttackAnimation(float y, std::function<void()> onComplete) {
    // Travel and turning stop while the weapon falls. The wobble and the return also write the
    // weapon's height, so they would pull against the drop.
    _wanderTween.Pause();
    _rotationTween.Pause();
    _wobbleTween.Pause();
    _returnTween.Pause();
    // The previous drop is left running: it still ends with its own signal.
    _attackTween = Engine::Tweens::MoveY(_weaponTransform, y, AttackDurationFor(y))
                       .SetEase(_settings->AttackEase)
                       .OnComplete(std::move(onComplete));
    if (IsNailLevel()) {
        _hammerRotationTween.Kill();
        // Turns the hammer to zero angles over the full AttackDuration, not the shortened time of
        // the drop itself.
        _hammerRotationTween =
            Engine::Tweens::LocalRotate(_hammerRotatorTransform, Engine::Vector3(0.f),
                                        _settings->AttackDuration, Engine::RotateMode::Fast)
                .SetEase(_settings->AttackEase);
    }
}

// Called when a drop ends without deciding the level. It resumes the turning, picks the next
// travel and lifts the weapon back to the carrier.
void GameplayReactor::ReturnToWandering() {
    // Strikes that were already falling when the level was decided do not restart the travel.
    if (_levelDecided) return;
    _rotationTween.Play();
    // _isHit is set only by a counted alternative hit; otherwise the paused pass resumes where it
    // stopped.
    if (_levelGenerator.IsAlternativeGameplay() && _isHit)
        StartTravelBack();
    else
        _wanderTween.Play();
    // An earlier return may still be paused from the strike that interrupted it.
    _returnTween.Kill();
    // The wobble restarts only when the lift is over, since both move the weapon vertically.
    _returnTween = Engine::Tweens::MoveY(_weaponTransform, _weaponContainerTransform.Position().y,
                                         _settings->ReturnDuration)
                       .SetEase(Engine::Ease::OutBack)
                       .OnComplete([this] { _wobbleTween.Restart(); });
    if (IsNailLevel()) {
        _hammerRotationTween.Kill();
        _hammerRotationTween =
            Engine::Tweens::LocalRotate(_hammerRotatorTransform, _hammerInitialRotation,
                                        _settings->ReturnDuration, Engine::RotateMode::Fast)
                .SetEase(Engine::Ease::OutBack);
    }
}

void GameplayReactor::StopPlaying() {
    _isHit = false;
    _maxWaypointIndex = 1;
    // Paused rather than killed: SetupContinue restarts these same tweens after a lost level.
    _wanderTween.Pause();
    _rotationTween.Pause();
    _wobbleTween.Pause();
}

void GameplayReactor::ResetHammer() {
    // The deciding strike never turns the hammer back; a new round starts with it raised.
    _hammerRotationTween.Kill();
    _hammerRotatorTransform.SetLocalEulerAngles(_hammerInitialRotation);
}

// Gives a lost round another chance: the hit count and the remaining route stay, and the current
// pass is rewound to its start and held until Play.
void GameplayReactor::SetupContinue() {
    Engine::Vector3 weapon = _weaponTransform.Position();
    weapon.y = _weaponContainerTransform.Position().y;
    _weaponTransform.SetPosition(weapon);
    // Leaves up to three misses: a goal of 5 sets the count to 2, while a goal of 2 sets it to 0
    // and leaves two.
    _missCount = std::max(_levelGenerator.MissCountGoal() - 3, 0);
    _wanderTween.Restart();
    _wanderTween.Pause();
    _rotationTween.Restart();
    _rotationTween.Pause();
    // The stop set the growth step back to 1; pick it up where the pass's points say it stands.
    if (_levelGenerator.IsAlternativeGameplay())
        _maxWaypointIndex = std::max(1, int(_waypointsPositions.size()) - 1);
    _levelDecided = false;
    ResetHammer();
}

// --- Travel ---------------------------------------------------------------------------------------

float GameplayReactor::PathLenght(const std::vector<Engine::Handle<Waypoint>>& waypoints, int count) {
    count = std::min(count, int(waypoints.size()));
    // Adds straight distances between the waypoints, their heights included, while the carrier
    // follows a smooth curve at hover height, so the level's speed is met only approximately.
    // Points at x = 0, 3 and 7 give 3 for a count of 2 and 7 for a count of 3. A dead waypoint
    // loses the gaps on both sides.
    float length = 0.f;
    for (int i = 1; i < count; ++i) {
        const Waypoint* a = waypoints[std::size_t(i - 1)].Get();
        const Waypoint* b = waypoints[std::size_t(i)].Get();
        if (a && b) length += glm::distance(a->Position(), b->Position());
    }
    return length;
}

void GameplayReactor::SetupLevel() {
    _waypoints.clear();
    // A copy, so waypoints taken out during play stay in the Path's own list.
    if (Path* path = _levelGenerator.Path()) _waypoints = path->Waypoints;
    Prune(_waypoints);
    // Alternative gameplay opens with the first two waypoints; NextStep lengthens the pass.
    const int n = _levelGenerator.IsAlternativeGameplay() ? std::min(2, int(_waypoints.size()))
                                                          : int(_waypoints.size());
    SetupWanderTween(_waypoints, n);
    _wanderTween.Pause();
    SetupRotationTween(n);
    _rotationTween.Pause();
    SetupWobbleTween();
    _wobbleTween.Pause();
    // Needs the carrier at its hover height, which SetupWanderTween has just set.
    Engine::Vector3 weapon = _weaponTransform.Position();
    weapon.y = _weaponContainerTransform.Position().y;
    _weaponTransform.SetPosition(weapon);
    _missCount = 0;
    _hitCount = 0;
    _levelDecided = false;
    ResetHammer();
}

Engine::Tween GameplayReactor::MovePath(const std::vector<Engine::Vector3>& points, float duration) {
    return Engine::Tweens::Path(_weaponContainerTransform, points, duration, Engine::PathType::CatmullRom,
                                Engine::PathMode::Full3D, PathResolution)
        .SetEase(Engine::Ease::Linear);
}

// Builds one pass over the first count waypoints and puts the carrier on the first of them. The
// list is changed: dead waypoints go, and so does the temporary strike point once its position has
// been copied.
void GameplayReactor::SetupWanderTween(WaypointList& waypoints, int count) {
    _wanderTween.Kill();
    _wanderTween = Engine::Tween();
    Prune(waypoints);
    count = std::clamp(count, 0, int(waypoints.size()));
    _waypointsPositions.clear();
    const float hover = HoverHeight();
    Engine::Vector3 carrier = _weaponContainerTransform.Position();
    carrier.y = hover;
    _weaponContainerTransform.SetPosition(carrier);
    for (int i = 0; i < count; ++i) {
        const Engine::Vector3 p = waypoints[std::size_t(i)]->Position();
        _waypointsPositions.emplace_back(p.x, hover, p.z);
    }
    // A single waypoint on an open route gets the centre of the level as its second point; on a
    // loop the carrier stays at rest.
    if (!IsLoopPath() && waypoints.size() == 1) _waypointsPositions.emplace_back(0.f, hover, 0.f);
    if (!_waypointsPositions.empty()) _weaponContainerTransform.SetPosition(_waypointsPositions.front());

    const float speed = _levelGenerator.WanderSpeed();
    // The last factor shortens partial passes. With 2 of 4 waypoints, 3 units apart, and a speed
    // of 2, the result is 3 / 2 * 2 / 4 = 0.75 seconds; a full route has a factor of 1.
    float duration = PathLenght(waypoints, count) / speed * float(count) /
                     float(std::max<std::size_t>(waypoints.size(), 1));
    // A lone waypoint has no length of its own: travel to the extra point at the level's speed.
    if (waypoints.size() == 1 && _waypointsPositions.size() == 2)
        duration = glm::distance(_waypointsPositions[0], _waypointsPositions[1]) / speed;
    // Without length (or speed) there is nothing to travel: rest at the first point rather than
    // ending a zero-length pass every frame.
    if (_waypointsPositions.size() >= 2 && Usable(duration))
        _wanderTween = MovePath(_waypointsPositions, duration).OnComplete([this] { ContinueWanderTween(); });

    // The strike point only gives one pass its start. Left in the list, it would be visited again
    // on the next pass.
    if (_waypointToRemoveAfterNextPathGeneration) Remove(waypoints, _waypointToRemoveAfterNextPathGeneration);
}

// Prepares the next pass when one ends. In alternative gameplay the carrier instead waits at the
// last point for a strike.
void GameplayReactor::ContinueWanderTween() {
    if (_levelGenerator.IsAlternativeGameplay()) return;
    Prune(_waypoints);
    // The loop branch takes the last element, which an empty list does not have.
    if (_waypoints.empty()) return;
    if (IsLoopPath()) {
        WaypointList next;
        next.reserve(_waypoints.size());
        // Moves the last waypoint to the front, so A B C D becomes D A B C and the new pass begins
        // where the old one ended. An open route is reversed for the same reason.
        next.push_back(_waypoints.back());
        next.insert(next.end(), _waypoints.begin(), _waypoints.end() - 1);
        _waypoints = std::move(next);
    } else {
        std::reverse(_waypoints.begin(), _waypoints.end());
    }
    SetupWanderTween(_waypoints, int(_waypoints.size()));
}

// Turns the weapon back and forth through a share of the full angle that matches the share of the
// route in use. From a start of -30 to an end of 60 with 2 of 4 waypoints, it adds 45 degrees and
// swings between -30 and 15.
void GameplayReactor::SetupRotationTween(int count) {
    const float start = _settings->WeaponRotationStartAngle;
    // The turn below is relative to the current angle, so the start angle has to be set first.
    _weaponTransform.SetLocalRotation(Engine::Math::Euler({0.f, start, 0.f}));
    const float routeSize = float(_waypoints.size());
    const float r = routeSize > 0.f ? float(count) / routeSize : 0.f;
    const float angle = r * (_settings->WeaponRotationEndAngle - start);
    const float duration = r * PathLenght(_waypoints, int(_waypoints.size())) / _levelGenerator.WanderSpeed();
    _rotationTween.Kill();
    _rotationTween = Engine::Tween();
    // An endless swing of no length would spin the tween loop; the weapon then holds its start angle.
    if (!Usable(duration)) return;
    _rotationTween = Engine::Tweens::LocalRotate(_weaponTransform, Engine::Vector3(0.f, angle, 0.f), duration,
                                                 Engine::RotateMode::LocalAxisAdd)
                         .SetEase(Engine::Ease::Linear)
                         .SetLoops(-1, Engine::LoopType::Yoyo);
}

void GameplayReactor::SetupWobbleTween() {
    _wobbleTween.Kill();
    _wobbleTween = Engine::Tween();
    // As with the rotation, an endless tween needs a usable duration; without one the weapon does
    // not wobble.
    if (!Usable(_settings->WeaponWobbleDuration)) return;
    _wobbleTween = Engine::Tweens::LocalMoveY(_weaponTransform, _settings->WeaponWobbleHeight,
                                              _settings->WeaponWobbleDuration)
                       .SetEase(Engine::Ease::InOutSine)
                       .SetLoops(-1, Engine::LoopType::Yoyo);
}

// Counts a strike only when it is nearer to the pass's last point than to the one before. With
// those at x = 6 and 4, a strike at 5.2 counts and one at 4.9 does not; the exact middle does not
// either. Both points share the hover height, so the strike's height does not affect the choice.
bool GameplayReactor::IsCountedAlternativeHit(const Engine::Vector3& position) const {
    const auto& p = _waypointsPositions;
    // Without a point before the last there is nothing to compare with: the strike counts.
    if (p.size() < 2) return !p.empty();
    return glm::distance(position, p[p.size() - 1]) < glm::distance(position, p[p.size() - 2]);
}

// Takes the struck target and its linked waypoints out of the route, then starts a new pass from
// the strike point. The target is found by the object's position, while the pass starts from the
// point of contact.
void GameplayReactor::RemoveHitWaypoints(const Engine::Vector3& position,
                                         const Engine::Vector3& interactablePosition) {
    Prune(_waypoints);
    WaypointList targets;
    for (auto& w : _waypoints)
        if (w->Target) targets.push_back(w);
    if (targets.empty()) return;

    Engine::Handle<Waypoint> chosen;
    float best = 0.f;
    for (auto& t : targets) {
        const float d = glm::distance(t->Position(), interactablePosition);
        // Strictly nearer, so the earlier of two equally distant targets is kept.
        if (!chosen || d < best) {
            chosen = t;
            best = d;
        }
    }
    // Must be settled before the removals below change the route.
    const bool lastTarget = chosen.Get() == targets.back().Get();

    _firstWaypointIndex = IndexOf(_waypoints, chosen);
    Remove(_waypoints, chosen);
    for (const auto& linked : chosen->Waypoints) {
        if (!linked) continue;
        const int index = IndexOf(_waypoints, linked);
        // A link that already left the route (shared by two targets) has nothing left to take.
        if (index < 0) continue;
        // Keeps the index at the start of the gap. In L T M N, where T links to L, removing T
        // leaves index 1; taking L as well lowers it to 0, which is M. Without this step the new
        // pass would skip M.
        if (index < _firstWaypointIndex) _firstWaypointIndex = index;
        _waypoints.erase(_waypoints.begin() + index);
    }
    // Can equal the size when the route's tail was removed; the forward part is then empty.
    _firstWaypointIndex = std::clamp(_firstWaypointIndex, 0, int(_waypoints.size()));

    // One object serves for successive strikes. It is created under the route's Path, and when it
    // has been destroyed its handle reads as empty and a new one is made.
    if (!_hitWaypoint) {
        Path* path = _levelGenerator.Path();
        Engine::Transform* parent = path ? &path->GetTransform() : nullptr;
        Engine::GameObject& object =
            _weaponContainerTransform.GetScene().CreateGameObject("Hit position Waypoint", parent);
        _hitWaypoint = &object.AddComponent<Waypoint>();
    } else {
        Remove(_waypoints, _hitWaypoint);
    }
    _hitWaypoint->GetTransform().SetPosition(position);

    WaypointList pass;
    WaypointList* list = &pass;
    if (lastTarget) {
        // No target lies ahead, so the carrier turns back over what remains.
        std::reverse(_waypoints.begin(), _waypoints.end());
        list = &_waypoints;
    } else {
        pass.assign(_waypoints.begin() + _firstWaypointIndex, _waypoints.end());
        if (IsLoopPath()) {
            // On a loop the skipped beginning follows the end: index 2 in A B C D gives C D A B.
            // The stored route takes the same order before the strike point is added, so later
            // passes continue from it.
            pass.insert(pass.end(), _waypoints.begin(), _waypoints.begin() + _firstWaypointIndex);
            _waypoints = pass;
        }
    }
    // SetupWanderTween moves the carrier to the first point, so starting with the strike point
    // avoids a jump to a distant waypoint.
    list->insert(list->begin(), _hitWaypoint);
    _waypointToRemoveAfterNextPathGeneration = _hitWaypoint;
    SetupWanderTween(*list, int(list->size()));
}

// After a counted alternative hit, sends the carrier back along the current pass; arriving there
// starts the next, longer pass.
void GameplayReactor::StartTravelBack() {
    _isHit = false;
    _wanderTween.Kill();
    _wanderTween = Engine::Tween();
    auto& p = _waypointsPositions;
    // Replaces the pass's far point with the carrier's actual position, so that the reversed pass
    // starts where the carrier stands.
    if (_maxWaypointIndex >= 0 && _maxWaypointIndex < int(p.size()))
        p[std::size_t(_maxWaypointIndex)] = _weaponContainerTransform.Position();
    std::reverse(p.begin(), p.end());
    Prune(_waypoints);
    const float routeSize = float(std::max<std::size_t>(_waypoints.size(), 1));
    // Uses the whole route's length with the share of points in this pass: length 12, speed 2 and
    // 3 points of 6 give 3 seconds.
    const float duration = PathLenght(_waypoints, int(_waypoints.size())) / _levelGenerator.WanderSpeed() *
                           float(p.size()) / routeSize;
    if (p.size() >= 2 && Usable(duration)) {
        _wanderTween = MovePath(p, duration).OnComplete([this] { NextStep(); });
    } else {
        // With no distance to cover, no end callback would come, so the next step is taken at
        // once.
        NextStep();
    }
}

void GameplayReactor::NextStep() {
    // The pass covers indices 0 to i + 1. On a route of four waypoints, step 1 leads to three
    // points and step 2 to all four.
    const int i = _maxWaypointIndex;
    _maxWaypointIndex = i + 1;
    // Past the end of the route the pass simply covers all of it.
    const int n = std::min(i + 2, int(_waypoints.size()));
    SetupWanderTween(_waypoints, n);
    // The swing is rebuilt with the same count, so its angle widens along with the pass.
    SetupRotationTween(n);
    _wanderTween.Play();
    _rotationTween.Play();
}

}  // namespace Gameplay
