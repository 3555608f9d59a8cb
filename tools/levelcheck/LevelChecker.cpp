/*
 * Checks level data by loading it, building its templates in a private scene and collecting
 * problems as faults instead of stopping at the first. CheckSequence hands each level to
 * CheckLevel, which runs the checks for environment, hand, pieces and route. Those leave their
 * objects in the shared scene, because CheckFraming then measures them through the gameplay camera
 * against the play area; CheckLevel clears the scene afterwards for the next level.
 * CheckReactorSettings stands apart and builds nothing.
 */
#include "LevelChecker.h"

#include <cmath>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "Gameplay/Environment.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/Interaction/Destructible.h"
#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/HandPart.h"
#include "Gameplay/Interaction/Interactable.h"
#include "Gameplay/Interaction/InteractableWithEffect.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Interaction/Table.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelsSequence.h"
#include "Gameplay/Path.h"
#include "Gameplay/Waypoint.h"
#include "UI/PlayArea.h"
#include "core/AssetError.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Animator.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "tween/TweenPath.h"

namespace LevelCheck {

using Gameplay::Interaction::InteractionResult;

namespace {

constexpr int Unlimited = -1;
constexpr const char* GameplayScenePath = "gameplay/GameplayScene.json";
constexpr const char* SkinsSequencePath = "skins/SkinsSequence.json";

// Makes the field part of a fault for a component inside a template: object Palm, type Hand and
// field _animator give "object 'Palm', Hand._animator".
std::string Where(const Engine::Component& c, const std::string& field) {
    return fmt::format("object '{}', {}.{}", c.GetGameObject().Name(), c.TypeName(), field);
}

bool InRange(int value) {
    return value >= 0 && value <= 2;
}

// Unlimited absorbs the other side: 3 and 4 give 7, but 3 and Unlimited give Unlimited, where a
// plain sum with -1 would give 2.
int AddLimit(int total, int more) {
    return total == Unlimited || more == Unlimited ? Unlimited : total + more;
}

// Reads the component types from the template's data without building it. A TimedDestroy on any
// object counts, not just one on the root.
bool HasTimedDestroy(const Engine::Prefab& prefab) {
    for (const auto& object : prefab.Objects())
        for (const auto& component : object.components)
            if (component.type == "TimedDestroy") return true;
    return false;
}

// The corners of every drawn mesh under the object, in the world; its own position when it draws none.
std::vector<Engine::Vector3> WorldCorners(const Engine::GameObject& object) {
    std::vector<Engine::Vector3> corners;
    for (auto* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>()) {
        if (!renderer->GetMesh()) continue;
        const Engine::Bounds& b = renderer->GetMesh()->GetBounds();
        const Engine::Transform& t = renderer->GetGameObject().GetTransform();
        // The three low bits of i choose max or min for x, y and z: i = 5 is binary 101 and takes
        // max.x, min.y and max.z. Each corner is transformed by itself, so a rotated mesh is
        // measured by its turned box.
        for (int i = 0; i < 8; ++i)
            corners.push_back(t.TransformPoint(
                {i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z}));
    }
    // Keeps the result from being empty, so an object without meshes is still checked, as a single
    // point.
    if (corners.empty()) corners.push_back(object.GetTransform().Position());
    return corners;
}

// Half the aim marker's width on the table, from the decal the environment draws it with.
float AimRadius(const std::shared_ptr<const Engine::Prefab>& marker) {
    // A null marker, or one without a usable Decal size, gives 0, and the aim ring in CheckFraming
    // shrinks to one point.
    if (marker)
        for (const auto& object : marker->Objects())
            for (const auto& component : object.components)
                if (component.type == "Decal") {
                    const auto& size = component.fields.value("size", nlohmann::json::array());
                    // The longer side counts, so a size of [0.4, 0.6] gives a radius of 0.3. A
                    // malformed size does not end the search; the next Decal is tried.
                    if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
                        return 0.5f * std::max(size[0].get<float>(), size[1].get<float>());
                }
    return 0.f;
}

// The first skin's weapon: the one a new player holds.
std::shared_ptr<const Engine::Prefab> FirstWeapon() {
    // Follows two links: Skins[0].asset in the sequence names the skin file, and Prefab.asset
    // there names the template. at() throws a JSON exception for a missing key or an empty list,
    // which CheckFraming catches as std::exception.
    const auto sequence = Engine::Resources::ReadJson(SkinsSequencePath);
    const auto skin = Engine::Resources::ReadJson(sequence.at("Skins").at(0).at("asset").get<std::string>());
    return Engine::Prefab::Load(skin.at("Prefab").at("asset").get<std::string>());
}

}  // namespace

// The field is left out when the fault concerns the whole file: "a.json: no Table" against
// "a.json: Path: no template".
std::string Fault::Text() const {
    return field.empty() ? file + ": " + problem : file + ": " + field + ": " + problem;
}

LevelChecker::LevelChecker() : _scene(std::make_unique<Engine::Scene>()) {
    try {
        // A failure here becomes a fault like the others, so the checker can still be used;
        // CheckLevel runs the framing check only when the play area has a height.
        _playArea = UI::PlayArea::Compute();
    } catch (const Engine::AssetError& e) {
        Add(e.File(), e.Field(), e.Problem() + " (the play area cannot be worked out)");
    }
}

// Defined where Scene is a complete type, which unique_ptr needs in order to delete it.
LevelChecker::~LevelChecker() = default;

void LevelChecker::Add(std::string file, std::string field, std::string problem) {
    _faults.push_back({std::move(file), std::move(field), std::move(problem)});
}

// Builds a template into the shared scene. On failure it records the fault itself and returns
// null, so callers just leave without adding another. The objects stay in the scene until
// CheckLevel clears it.
Engine::GameObject* LevelChecker::Build(const Engine::Prefab& prefab) {
    try {
        return &_scene->Instantiate(prefab);
    } catch (const Engine::AssetError& e) {
        std::string field = e.Field();
        // Joins object and field when both are known: object Palm and field size give "object
        // Palm, size", and an object alone gives "object Palm".
        if (!e.ObjectName().empty()) field = "object " + e.ObjectName() + (field.empty() ? "" : ", " + field);
        Add(e.File(), field, e.Problem());
    } catch (const std::exception& e) {
        Add(prefab.Source(), "", e.what());
    }
    return nullptr;
}

void LevelChecker::CheckSequence(const std::string& sequencePath) {
    nlohmann::json data;
    try {
        data = Engine::Resources::ReadJson(sequencePath);
    } catch (const std::exception& e) {
        Add(sequencePath, "", e.what());
        return;
    }
    const auto levels = data.find("Levels");
    if (levels == data.end() || !levels->is_array() || levels->empty()) {
        Add(sequencePath, "Levels", "expected a list of levels, {\"asset\": path} each");
        return;
    }
    const std::size_t before = _faults.size();
    // Level by level, so that one damaged level does not hide the faults of the others.
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const auto& entry = (*levels)[i];
        const std::string field = fmt::format("Levels[{}]", i);
        // Using [] on a const JSON value must not be given a missing key, so contains is asked
        // first.
        if (!entry.is_object() || !entry.contains("asset") || !entry["asset"].is_string()) {
            Add(sequencePath, field, "expected {\"asset\": path}, got " + entry.dump());
            continue;
        }
        const std::string path = entry["asset"].get<std::string>();
        try {
            CheckLevel(*Engine::Resources::Load<Gameplay::Level>(path), path);
        } catch (const Engine::AssetError& e) {
            Add(e.File(), e.Field(), e.Problem());
        }
    }
    // Then the sequence as the game loads it.
    try {
        Engine::Resources::Load<Gameplay::LevelsSequence>(sequencePath);
    } catch (const Engine::AssetError& e) {
        // This load can fail on a level that was already reported, so its fault is kept only when
        // the loop above has added none since the count was taken.
        if (_faults.size() == before) Add(e.File(), e.Field(), e.Problem());
    }
}

// The value comes as a plain int because an enum filled from data can hold a number that none of
// its names has.
void LevelChecker::CheckResult(int value, const std::string& file, const std::string& field) {
    if (!InRange(value)) Add(file, field, fmt::format("{} is out of range (0 None, 1 Miss, 2 Hit)", value));
}

// Works in three stages: plain value checks, then building the templates while adding up how many
// hits the level can count, then comparing that limit with HitCountGoal and checking the framing.
// A missing Environment or Path is a fault but does not stop the remaining checks.
void LevelChecker::CheckLevel(const Gameplay::Level& level, const std::string& file) {
    CheckResult(int(level.TableInteractionResult), file, "TableInteractionResult");
    CheckResult(int(level.HandInteractionResult), file, "HandInteractionResult");
    // Written as a negated comparison so that NaN, for which > is false, is reported too; infinity
    // passes the first test and needs isfinite.
    if (!(level.WanderSpeed > 0.f) || !std::isfinite(level.WanderSpeed))
        Add(file, "WanderSpeed", fmt::format("must be above 0, got {}", level.WanderSpeed));
    if (!(level.WanderDurationPercentageIncrement >= 0.f && level.WanderDurationPercentageIncrement <= 1.f))
        Add(file, "WanderDurationPercentageIncrement",
            fmt::format("must be from 0 to 1, got {}", level.WanderDurationPercentageIncrement));
    if (level.MissCountGoal < 1 || level.MissCountGoal > 5)
        Add(file, "MissCountGoal", fmt::format("must be from 1 to 5, got {}", level.MissCountGoal));
    if (level.HitCountGoal < 1)
        Add(file, "HitCountGoal", fmt::format("must be at least 1, got {}", level.HitCountGoal));
    if (!(level.SkinProgress >= 0.f && level.SkinProgress <= 1.f))
        Add(file, "SkinProgress", fmt::format("must be from 0 to 1, got {}", level.SkinProgress));
    if (level.GoalDescription.empty())
        Add(file, "GoalDescription", "is empty; the menu and the heads-up display show it");

    const bool nailLevel = level.Nails != nullptr;
    if (!level.Environment)
        Add(file, "Environment", "no template: every level needs its table scene");
    else
        CheckEnvironment(*level.Environment, file);
    if (level.Hand) CheckHand(*level.Hand, nailLevel, file);

    // The most hits the level can count. A table or hand whose result is Hit can be struck again
    // and again, so either one lifts the limit. Otherwise pieces and nails add up: nails worth 3
    // and 1 give 4, and a HitCountGoal of 5 is reported.
    int limit = 0;
    if (level.TableInteractionResult == InteractionResult::Hit) limit = Unlimited;
    if (level.Hand && level.HandInteractionResult == InteractionResult::Hit) limit = Unlimited;
    if (level.Interactables) limit = AddLimit(limit, CheckPieces(*level.Interactables, "Interactables"));
    if (level.Nails) limit = AddLimit(limit, CheckPieces(*level.Nails, "Nails"));

    Engine::GameObject* route = nullptr;
    if (!level.Path) {
        Add(file, "Path", "no template: every level needs the weapon's route");
    } else {
        const int waypoints = CheckRoute(*level.Path, level, file, &route);
        // A count of -1 means the route could not be read and was already reported, so this test
        // is skipped. With a goal of 3 the route needs 4 waypoints; exactly 4 passes.
        if (level.AlternativeGameplay && waypoints >= 0 && waypoints < level.HitCountGoal + 1)
            Add(file, "HitCountGoal",
                fmt::format(
                    "an alternative level grows its route by one waypoint per counted hit: {} hits need at "
                    "least {} waypoints, the route '{}' has {}",
                    level.HitCountGoal, level.HitCountGoal + 1, level.Path->Name(), waypoints));
    }
    if (limit != Unlimited && level.HitCountGoal > limit)
        Add(file, "HitCountGoal",
            fmt::format(
                "{} counted hits cannot be reached: the table and the hand count nothing and the objects "
                "on the table give at most {}",
                level.HitCountGoal, limit));
    // Must come before Clear: route points into the scene, and the framing check also looks there
    // for the environment, the hand and the pieces built above.
    if (route && _playArea.height > 0.f) CheckFraming(level, file, route);
    _scene->Clear();
}

void LevelChecker::CheckEffectRemovesItself(const std::shared_ptr<const Engine::Prefab>& effect,
                                            const std::string& file, const std::string& field) {
    // A null effect is passed over, because the callers report a missing template themselves.
    if (effect && !HasTimedDestroy(*effect))
        Add(file, field,
            fmt::format(
                "the effect '{}' never removes itself; strikes would pile them up (add a TimedDestroy)",
                effect->Name()));
}

void LevelChecker::CheckEnvironment(const Engine::Prefab& prefab, const std::string& levelFile) {
    const std::string file = prefab.Source();
    Engine::GameObject* root = Build(prefab);
    if (!root) return;
    auto* environment = root->GetComponent<Gameplay::Environment>();
    if (!environment) {
        Add(file, "", "the template's root has no Environment (named by " + levelFile + ", Environment)");
        return;
    }
    for (std::size_t i = 0; i < environment->TableHitReactables().size(); ++i)
        if (!environment->TableHitReactables()[i])
            Add(file, Where(*environment, fmt::format("_tableHitReactables[{}]", i)), "no prop");
    const std::pair<const char*, const std::shared_ptr<const Engine::Prefab>*> templates[] = {
        {"HitParticleEffectPrefab", &environment->HitParticleEffectPrefab()},
        {"HitMarkPrefab", &environment->HitMarkPrefab()},
        {"AimSharpDecalPrefab", &environment->AimSharpDecalPrefab()},
        {"AimBluntDecalPrefab", &environment->AimBluntDecalPrefab()}};
    for (const auto& [name, value] : templates)
        if (!*value) Add(file, Where(*environment, name), "no template");
    CheckEffectRemovesItself(environment->HitParticleEffectPrefab(), file,
                             Where(*environment, "HitParticleEffectPrefab"));
    if (!environment->RenderSettingsConfig())
        Add(file, Where(*environment, "RenderSettingsConfig"), "no render settings");
    if (root->GetComponentsInChildren<Gameplay::Interaction::Table>(true).empty())
        Add(file, "", "no Table: strikes between the fingers would meet nothing");
}

void LevelChecker::CheckHand(const Engine::Prefab& prefab, bool nailLevel, const std::string& levelFile) {
    const std::string file = prefab.Source();
    Engine::GameObject* root = Build(prefab);
    if (!root) return;
    auto* hand = root->GetComponent<Gameplay::Interaction::Hand>();
    if (!hand) {
        Add(file, "", "the template's root has no Hand (named by " + levelFile + ", Hand)");
        return;
    }
    if (hand->Fingers().size() != hand->_fingerNodeNames.size())
        Add(file, Where(*hand, "_fingers"),
            fmt::format("{} fingers for {} finger names", hand->Fingers().size(),
                        hand->_fingerNodeNames.size()));
    for (std::size_t i = 0; i < hand->Fingers().size(); ++i) {
        auto* finger = hand->Fingers()[i].Get();
        if (!finger) {
            Add(file, Where(*hand, fmt::format("_fingers[{}]", i)), "no finger");
            continue;
        }
        // A finger's index must equal its position in the list: index 2 found at place 3 is
        // reported.
        if (finger->Index() != int(i))
            Add(file, Where(*finger, "_index"),
                fmt::format("is {}, its place in the hand is {}", finger->Index(), i));
        const std::pair<const char*, bool> parts[] = {
            {"_collider", finger->Collider() != nullptr},
            {"_handFinger", bool(finger->_handFinger)},
            {"_separateFinger", bool(finger->_separateFinger)},
            {"_separateFingerRigidbody", bool(finger->_separateFingerRigidbody)},
            {"_handFingerParticleSystem", bool(finger->_handFingerParticleSystem)},
            {"_separateFingerParticleSystem", bool(finger->_separateFingerParticleSystem)}};
        for (const auto& [name, present] : parts)
            if (!present) Add(file, Where(*finger, name), "not set");
    }
    for (std::size_t i = 0; i < hand->HandParts().size(); ++i)
        if (!hand->HandParts()[i]) Add(file, Where(*hand, fmt::format("_handParts[{}]", i)), "no hand part");
    if (!hand->_animator) {
        Add(file, Where(*hand, "_animator"), "no animator: the hand would not play \"Start\" and \"Hurt\"");
    } else if (const auto& controller = hand->_animator->controller) {
        for (const char* trigger : {"Start", "Hurt"}) {
            bool found = false;
            for (const auto& t : controller->transitions) found = found || t.trigger == trigger;
            if (!found)
                Add(file, Where(*hand->_animator, "transitions"),
                    fmt::format("nothing plays on \"{}\"", trigger));
        }
    }
    // The hammer needs only the blunt decal, the knife the particle effect and the sharp decal, so
    // a hand is not blamed for lacking the templates of the other weapon.
    if (nailLevel) {
        if (!hand->_bluntHurtDecalEffect)
            Add(file, Where(*hand, "_bluntHurtDecalEffect"), "no template for hammer strikes");
    } else {
        if (!hand->_hurtParticleEffect)
            Add(file, Where(*hand, "_hurtParticleEffect"), "no template for knife strikes");
        if (!hand->_sharpHurtDecalEffect)
            Add(file, Where(*hand, "_sharpHurtDecalEffect"), "no template for knife strikes");
        CheckEffectRemovesItself(hand->_hurtParticleEffect, file, Where(*hand, "_hurtParticleEffect"));
    }
}

// Returns the most hits these pieces can count, or Unlimited. Nails and destructibles add a finite
// share; any other piece with a Hit result can be struck without end and lifts the limit.
int LevelChecker::CheckPieces(const Engine::Prefab& prefab, const std::string& field) {
    const std::string file = prefab.Source();
    Engine::GameObject* root = Build(prefab);
    // With nothing built the limit is unknown. Unlimited keeps CheckLevel from adding a second
    // fault about an unreachable goal.
    if (!root) return Unlimited;
    int limit = 0;
    int nails = 0;
    for (auto* interactable : root->GetComponentsInChildren<Gameplay::Interaction::Interactable>(true)) {
        const int result = int(interactable->GetInteractionResult());
        CheckResult(result, file, Where(*interactable, "_interactionResult"));
        const bool hit = interactable->GetInteractionResult() == InteractionResult::Hit;
        if (auto* nail = dynamic_cast<Gameplay::Interaction::Nail*>(interactable)) {
            ++nails;
            if (!nail->_hitParticleSystem) Add(file, Where(*nail, "_hitParticleSystem"), "not set");
            if (nail->_hitsGoal < 1)
                Add(file, Where(*nail, "_hitsGoal"),
                    fmt::format("must be at least 1, got {}", nail->_hitsGoal));
            if (!(nail->_lenght > 0.f))
                Add(file, Where(*nail, "_lenght"), fmt::format("must be above 0, got {}", nail->_lenght));
            // Goals below 1 were reported above and must not be added, since -1 would read as
            // Unlimited. A nail that counts only its goal hit gives 1; otherwise one with
            // _hitsGoal 3 gives 3.
            if (hit && nail->_hitsGoal >= 1)
                limit = AddLimit(limit, nail->_onlyGoalHitInteractionResult ? 1 : nail->_hitsGoal);
            // Nails are finished here; falling through to the end of the loop would make the limit
            // Unlimited for a nail that counts as a hit.
            continue;
        }
        if (auto* effect = dynamic_cast<Gameplay::Interaction::InteractableWithEffect*>(interactable)) {
            if (!effect->_interactionParticleSystem)
                Add(file, Where(*effect, "_interactionParticleSystem"), "not set");
            if (auto* destructible = dynamic_cast<Gameplay::Interaction::Destructible*>(effect)) {
                for (std::size_t i = 0; i < destructible->_parts.size(); ++i)
                    if (!destructible->_parts[i])
                        Add(file, Where(*destructible, fmt::format("_parts[{}]", i)), "no part");
                for (std::size_t i = 0; i < destructible->_splats.size(); ++i)
                    if (!destructible->_splats[i])
                        Add(file, Where(*destructible, fmt::format("_splats[{}]", i)), "no template");
                if (hit) limit = AddLimit(limit, 1);  // it breaks at its first strike
                continue;
            }
        }
        if (hit) limit = Unlimited;
    }
    if (field == "Nails" && nails == 0)
        Add(file, "", "a nails template without a Nail makes a nail level with nothing to hammer");
    return limit;
}

// Checks the route's waypoints and the links between them. Returns the number of waypoints that
// are set, or -1 when there is no route to count. The built pointer is filled as soon as the
// template stands, even when it has no Path, so CheckFraming looks for the Path again.
int LevelChecker::CheckRoute(const Engine::Prefab& prefab, const Gameplay::Level& level,
                             const std::string& levelFile, Engine::GameObject** built) {
    const std::string file = prefab.Source();
    Engine::GameObject* root = Build(prefab);
    if (!root) return -1;
    *built = root;
    auto* path = root->GetComponent<Gameplay::Path>();
    if (!path) {
        Add(file, "", "the template's root has no Path (named by " + levelFile + ", Path)");
        return -1;
    }
    std::vector<Gameplay::Waypoint*> route;
    for (std::size_t i = 0; i < path->Waypoints.size(); ++i) {
        if (!path->Waypoints[i])
            Add(file, Where(*path, fmt::format("Waypoints[{}]", i)), "no waypoint");
        else
            route.push_back(path->Waypoints[i].Get());
    }
    if (route.size() < 2)
        Add(file, Where(*path, "Waypoints"),
            fmt::format("{} waypoints: a route needs at least two to travel between", route.size()));
    else if (Gameplay::GameplayReactor::PathLenght(path->Waypoints, int(path->Waypoints.size())) <= 0.f)
        Add(file, Where(*path, "Waypoints"),
            "the route has no length: every waypoint stands on the same spot");
    for (std::size_t i = 1; i < route.size(); ++i) {
        const auto a = route[i - 1]->Position(), b = route[i]->Position();
        // Compares the ground position only: two neighbours that differ just in height count as
        // the same spot.
        if (std::abs(a.x - b.x) < 1e-4f && std::abs(a.z - b.z) < 1e-4f)
            Add(file, Where(*path, fmt::format("Waypoints[{}]", i)),
                "stands on the same spot as the waypoint before it");
    }

    // onRoute tells whether a linked waypoint belongs to this route, taken holds those already
    // claimed by a target, and leaving counts the waypoints that go once the targets are hit: the
    // targets and the links they take along.
    std::set<const Gameplay::Waypoint*> onRoute(route.begin(), route.end());
    std::set<const Gameplay::Waypoint*> taken;
    std::size_t leaving = 0;
    for (auto* w : route) {
        if (!w->Target) {
            if (!w->Waypoints.empty())
                Add(file, Where(*w, "Waypoints"),
                    "only a target takes linked waypoints along; this one is no target");
            continue;
        }
        ++leaving;
        for (std::size_t i = 0; i < w->Waypoints.size(); ++i) {
            const Gameplay::Waypoint* linked = w->Waypoints[i].Get();
            const std::string field = Where(*w, fmt::format("Waypoints[{}]", i));
            // The tests form a ladder, so a link gets at most one fault. The insert comes last
            // because it also claims the waypoint: a link turned down earlier claims nothing and
            // is not counted as leaving.
            if (!linked) {
                Add(file, field, "no waypoint");
            } else if (linked == w) {
                Add(file, field, "a target cannot link to itself");
            } else if (!onRoute.count(linked)) {
                Add(file, field, "links a waypoint that is not on the route");
            } else if (linked->Target) {
                Add(file, field, "links another target; it would leave the route before its own hit");
            } else if (!taken.insert(linked).second) {
                Add(file, field, "links a waypoint that another target already takes along");
            } else {
                ++leaving;
            }
        }
    }
    // With 5 waypoints, one target taking 2 along leaves 2, which passes; two targets taking 1
    // each leave 1, which is reported. std::min keeps the unsigned subtraction from wrapping, as a
    // target listed twice can make leaving larger than the route.
    if (!level.AlternativeGameplay && route.size() >= 2 && route.size() - std::min(leaving, route.size()) < 2)
        Add(file, Where(*path, "Waypoints"),
            fmt::format(
                "once every target has left, {} waypoints would remain; keep at least two that are no "
                "targets",
                route.size() - std::min(leaving, route.size())));
    return int(route.size());
}

// Sets up the gameplay camera, moves the weapon along the route and projects it, its aim marker,
// the interactables and the fingers onto the screen, reporting parts outside the play area. It
// relies on the environment, hand and pieces still standing in the scene from the earlier checks.
void LevelChecker::CheckFraming(const Gameplay::Level& level, const std::string& levelFile,
                                Engine::GameObject* route) {
    auto* path = route->GetComponent<Gameplay::Path>();
    if (!path) return;
    std::shared_ptr<const Engine::Prefab> rigPrefab, weaponPrefab;
    try {
        rigPrefab = Engine::Prefab::Load(GameplayScenePath);
        // A nail level uses the hammer that is part of the gameplay scene, so a weapon is loaded
        // only for the knife.
        if (!level.Nails) weaponPrefab = FirstWeapon();
    } catch (const Engine::AssetError& e) {
        Add(e.File(), e.Field(), e.Problem());
        return;
    } catch (const std::exception& e) {
        Add(SkinsSequencePath, "Skins", std::string("the first skin's weapon cannot be read: ") + e.what());
        return;
    }
    Engine::GameObject* rig = Build(*rigPrefab);
    if (!rig) return;
    const auto cameras = rig->GetComponentsInChildren<Engine::Camera>(true);
    const auto find = [&](const char* name) { return rig->GetTransform().RecursiveFindChild(name); };
    Engine::Transform* carrier = find("WeaponCarrier");
    Engine::Transform* weapon = find("Weapon");
    Engine::Transform* knifeHolder = find("KnifeHolder");
    Engine::Transform* hammerHolder = find("HammerHolder");
    if (cameras.empty() || !carrier || !weapon || !knifeHolder || !hammerHolder) {
        Add(GameplayScenePath, "",
            "needs a Camera and the WeaponCarrier, Weapon, KnifeHolder and HammerHolder objects to frame the "
            "level");
        return;
    }
    Engine::Camera& camera = *cameras.front();
    // Sets the camera to the reference size, so that projected points and the play area share one
    // scale.
    camera.SetPixelSize({UI::PlayArea::ReferenceWidth, UI::PlayArea::ReferenceHeight});
    camera.SetAspect(UI::PlayArea::ReferenceWidth / UI::PlayArea::ReferenceHeight);

    const bool nailLevel = level.Nails != nullptr;
    knifeHolder->GetGameObject().SetActive(!nailLevel);
    hammerHolder->GetGameObject().SetActive(nailLevel);
    Engine::GameObject* armed = &hammerHolder->GetGameObject();
    if (!nailLevel) {
        armed = Build(*weaponPrefab);
        if (!armed) return;
        armed->GetTransform().SetParent(knifeHolder, false);
    }

    const Engine::Rect& area = _playArea;
    // Where a set of world points falls outside the play area, in words; empty when inside.
    const auto outside = [&](const std::vector<Engine::Vector3>& points) {
        // The extremes start far beyond any screen, at values the first point replaces. Screen y
        // grows upwards: with a play area ending at 1700, a top of 1750 lies under the heads-up
        // display, while a bottom below the area's start lies under the banner.
        float top = -1e9f, bottom = 1e9f, left = 1e9f, right = -1e9f;
        bool behind = false;
        for (const auto& p : points) {
            const Engine::Vector3 s = camera.WorldToScreenPoint(p);
            // A point behind the camera can still project to a spot within the area, so depth is
            // tested on its own.
            behind = behind || s.z <= camera.nearClipPlane;
            top = std::max(top, s.y), bottom = std::min(bottom, s.y);
            left = std::min(left, s.x), right = std::max(right, s.x);
        }
        std::vector<std::string> sides;
        if (behind) sides.push_back("behind the camera");
        if (top > area.Max().y)
            sides.push_back(
                fmt::format("under the heads-up display (top at {:.0f}, the play area ends at {:.0f})", top,
                            area.Max().y));
        if (bottom < area.y)
            sides.push_back(fmt::format("under the banner (bottom at {:.0f}, the play area starts at {:.0f})",
                                        bottom, area.y));
        if (left < area.x) sides.push_back(fmt::format("off the left edge (at {:.0f})", left));
        if (right > area.Max().x)
            sides.push_back(fmt::format("off the right edge (at {:.0f} of {:.0f})", right, area.Max().x));
        // With no sides the join gives an empty string, which the callers take as inside.
        return fmt::format("{}", fmt::join(sides, ", "));
    };
    const std::string atReference =
        fmt::format(" at {:.0f} x {:.0f}", UI::PlayArea::ReferenceWidth, UI::PlayArea::ReferenceHeight);

    // The weapon travels the route at its hover height, swinging and wobbling as it goes; the aim
    // marker lies on the table under it.
    float radius = 0.f;
    for (Engine::GameObject* root : _scene->RootObjects())
        if (auto* environment = root->GetComponent<Gameplay::Environment>())
            radius = AimRadius(nailLevel ? environment->AimBluntDecalPrefab()
                                         : environment->AimSharpDecalPrefab());
    // These values stay when the settings cannot be loaded, so the route is still measured, with a
    // swing of 28 degrees to each side and no wobble.
    float startAngle = -28.f, endAngle = 28.f, wobble = 0.f;
    try {
        const auto settings = Engine::Resources::Load<Gameplay::GameplayReactor::Settings>(
            "gameplay/GameplayReactorSettings.json");
        startAngle = settings->WeaponRotationStartAngle, endAngle = settings->WeaponRotationEndAngle;
        wobble = settings->WeaponWobbleHeight;
    } catch (const Engine::AssetError&) {
        // Reported by the settings' own check.
    }
    // Read before the loop below starts moving the carrier, whose y is the hover height.
    const float hover =
        carrier->Position().y + (nailLevel ? Gameplay::GameplayReactor::NailHoverHeightIncrement : 0.f);
    std::vector<Engine::Vector3> points;
    std::vector<std::string> names;
    for (const auto& w : path->Waypoints)
        if (w) {
            const Engine::Vector3 p = w->Position();
            points.emplace_back(p.x, hover, p.z);
            names.push_back(w->GetGameObject().Name());
        }
    // A looped route returns to its start, so the first point is added again at the end and the
    // closing stretch is sampled too. names gets no extra entry, which the lookup below allows
    // for.
    if (level.LoopPath && points.size() > 1) points.push_back(points.front());
    if (points.size() >= 2) {
        const Engine::TweenPath travel(points, Engine::PathType::CatmullRom);
        constexpr int Samples = 8;  // per stretch between two waypoints
        const int count = int(points.size() - 1) * Samples;
        std::set<std::string> reported;
        // Four points make 3 stretches and a count of 24; the loop includes both ends and takes 25
        // samples, from 0 to 1.
        for (int i = 0; i <= count; ++i) {
            const Engine::Vector3 at = travel.PointAt(float(i) / float(count));
            carrier->SetPosition(at);
            std::vector<Engine::Vector3> weaponPoints;
            // Six poses per sample, three angles by two lifts, go into one set of points, so the
            // outermost reach of the swing is judged in one go. With the starting values the
            // angles are -28, 0 and 28.
            for (float angle : {startAngle, 0.5f * (startAngle + endAngle), endAngle})
                for (float lift : {0.f, wobble}) {
                    weapon->SetLocalPosition({0.f, lift, 0.f});
                    weapon->SetLocalEulerAngles({0.f, angle, 0.f});
                    const auto corners = WorldCorners(*armed);
                    weaponPoints.insert(weaponPoints.end(), corners.begin(), corners.end());
                }
            // The marker is measured as the square around it, at height 0.
            const std::vector<Engine::Vector3> ring{{at.x - radius, 0.f, at.z - radius},
                                                    {at.x + radius, 0.f, at.z - radius},
                                                    {at.x - radius, 0.f, at.z + radius},
                                                    {at.x + radius, 0.f, at.z + radius}};
            // Name the stretch by the waypoint it leaves.
            const std::string& from = names[std::min(std::size_t(i / Samples), names.size() - 1)];
            const std::string where =
                fmt::format("the route '{}' after '{}'", path->GetGameObject().Name(), from);
            const std::pair<std::string, std::string> parts[] = {
                {nailLevel ? "the hammer" : "the knife", outside(weaponPoints)},
                {"the aim marker", outside(ring)}};
            // The insert runs only for a part that is outside, so each part is reported at most
            // once per waypoint name, at the first sample where it leaves the area.
            for (const auto& [what, side] : parts)
                if (!side.empty() && reported.insert(what + from).second)
                    Add(levelFile, "Path", fmt::format("{} over {} is {}{}", what, where, side, atReference));
        }
    }

    // The things to strike or to spare, and the fingers.
    for (Engine::GameObject* root : _scene->RootObjects()) {
        if (root == rig || root == armed) continue;
        for (auto* interactable : root->GetComponentsInChildren<Gameplay::Interaction::Interactable>()) {
            // The hand is framed by its fingers; its wrist may run off the screen.
            if (dynamic_cast<Gameplay::Interaction::Table*>(interactable) ||
                dynamic_cast<Gameplay::Interaction::Hand*>(interactable) ||
                dynamic_cast<Gameplay::Interaction::HandPart*>(interactable))
                continue;
            const std::string side = outside(WorldCorners(interactable->GetGameObject()));
            if (!side.empty())
                Add(levelFile, root->Name(),
                    fmt::format("'{}' is {}{}", interactable->GetGameObject().Name(), side, atReference));
        }
        if (auto* hand = root->GetComponent<Gameplay::Interaction::Hand>())
            for (const auto& finger : hand->Fingers()) {
                if (!finger || !finger->_handFinger) continue;
                const std::string side = outside(WorldCorners(*finger->_handFinger));
                if (!side.empty())
                    Add(levelFile, "Hand",
                        fmt::format("the finger '{}' is {}{}", finger->_handFinger->Name(), side,
                                    atReference));
            }
    }
}

// Checks the reactor's timing and depth values on their own. Settings that cannot be loaded give
// one fault and end the check.
void LevelChecker::CheckReactorSettings(const std::string& settingsPath) {
    std::shared_ptr<Gameplay::GameplayReactor::Settings> settings;
    try {
        settings = Engine::Resources::Load<Gameplay::GameplayReactor::Settings>(settingsPath);
    } catch (const Engine::AssetError& e) {
        Add(e.File(), e.Field(), e.Problem());
        return;
    }
    const std::pair<const char*, float> positive[] = {
        {"AttackDuration", settings->AttackDuration},
        {"ReturnDuration", settings->ReturnDuration},
        {"WeaponWobbleDuration", settings->WeaponWobbleDuration}};
    for (const auto& [name, value] : positive)
        if (!(value > 0.f) || !std::isfinite(value))
            Add(settingsPath, name, fmt::format("must be above 0, got {}", value));
    // Zero is allowed here, unlike for the durations above, and NaN is still reported.
    if (!(settings->WeaponFinalAttackDepthIncrement >= 0.f))
        Add(settingsPath, "WeaponFinalAttackDepthIncrement",
            fmt::format("must not be negative, got {}", settings->WeaponFinalAttackDepthIncrement));
}

}  // namespace LevelCheck
