/*
 * Connects the names used in game data to C++ types and fields, so that levels, settings and
 * prefab components can be filled from data. Registration only stores names and reader functions;
 * the readers do their work later, when they are handed an object and a FieldReader.
 * RegisterGameplayTypes is the way in: under one lock it does the process-wide part once
 * (injection, enums, assets) and the component part once for each registry. A new data field needs
 * a Read call in the matching reader here.
 */
#include "Gameplay/GameplayTypes.h"

#include <mutex>
#include <set>

#include "Gameplay/Environment.h"
#include "Gameplay/ExcludeFromGDecal.h"
#include "Gameplay/GameplayReactor.h"
#include "Gameplay/Interaction/Destructible.h"
#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Food.h"
#include "Gameplay/Interaction/Gender.h"
#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/HandPart.h"
#include "Gameplay/Interaction/Interactable.h"
#include "Gameplay/Interaction/InteractableWithEffect.h"
#include "Gameplay/Interaction/InteractionResult.h"
#include "Gameplay/Interaction/InteractionType.h"
#include "Gameplay/Interaction/Lightbulb.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Interaction/Table.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/LevelsSequence.h"
#include "Gameplay/Path.h"
#include "Gameplay/TimedDestroy.h"
#include "Gameplay/Waypoint.h"
#include "RenderSettingsExport/RenderSettingsConfig.h"
#include "RenderSettingsExport/RenderSettingsTypes.h"
#include "core/ComponentRegistry.h"
#include "core/FieldReader.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "di/Container.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsComponents.h"
#include "physics/Rigidbody.h"
#include "render/Animator.h"
#include "render/ParticleSystem.h"
#include "render/RenderTypes.h"
#include "tween/Ease.h"
#include "tween/TweenFields.h"

namespace Gameplay {

using namespace Interaction;
using Engine::FieldReader;

namespace {

// The strings are the spelling that data uses, kept apart from the C++ names, so an enumerator can
// be renamed in code without touching data. A new enumerator needs its own pair here before data
// can name it.
void RegisterEnums() {
    FieldReader::RegisterEnum<InteractionResult>({{"None", InteractionResult::None},
                                                  {"Miss", InteractionResult::Miss},
                                                  {"Hit", InteractionResult::Hit}});
    FieldReader::RegisterEnum<InteractionType>(
        {{"Sharp", InteractionType::Sharp}, {"Blunt", InteractionType::Blunt}});
    FieldReader::RegisterEnum<Gender>({{"Male", Gender::Male}, {"Female", Gender::Female}});
}

void RegisterAssets() {
    // The settings reader below reads AttackEase, an Engine::Ease, which RegisterEnums does not
    // cover, so the tween field types are registered ahead of the asset types.
    Engine::Tweens::RegisterFieldTypes();
    Engine::Resources::RegisterDataAsset<Level>("Level", [](Level& l, FieldReader& r) {
        // The name comes from the file being read, not from a field inside it, so renaming the
        // file renames the level.
        l.Name = Engine::Resources::AssetName(r.Context().file);
        r.Read("Environment", l.Environment);
        r.Read("TableInteractionResult", l.TableInteractionResult);
        r.Read("Hand", l.Hand);
        r.Read("HandInteractionResult", l.HandInteractionResult);
        r.Read("Interactables", l.Interactables);
        r.Read("Nails", l.Nails);
        r.Read("Path", l.Path);
        r.Read("LoopPath", l.LoopPath);
        r.Read("WanderSpeed", l.WanderSpeed);
        r.Read("WanderDurationPercentageIncrement", l.WanderDurationPercentageIncrement);
        r.Read("HitCountGoal", l.HitCountGoal);
        r.Read("MissCountGoal", l.MissCountGoal);
        r.Read("SkinProgress", l.SkinProgress);
        r.Read("AlternativeGameplay", l.AlternativeGameplay);
        r.Read("GoalDescription", l.GoalDescription);
    });
    Engine::Resources::RegisterDataAsset<LevelsSequence>(
        "LevelsSequence", [](LevelsSequence& s, FieldReader& r) {
            s.Name = Engine::Resources::AssetName(r.Context().file);
            // Read into a local list first, then copied as a range, which lets each pointer
            // convert to the element type of Levels. The assign replaces earlier contents and
            // keeps the order: three entries read give three levels, and an empty list leaves
            // Levels empty. The Level objects themselves are shared, not duplicated.
            std::vector<std::shared_ptr<Level>> levels;
            r.Read("Levels", levels);
            s.Levels.assign(levels.begin(), levels.end());
        });
    // Data uses this flat name for the nested Settings type. The keys match the member names one
    // for one.
    Engine::Resources::RegisterDataAsset<GameplayReactor::Settings>(
        "GameplayReactorSettings", [](GameplayReactor::Settings& s, FieldReader& r) {
            r.Read("AttackDuration", s.AttackDuration);
            r.Read("AttackEase", s.AttackEase);
            r.Read("ReturnDuration", s.ReturnDuration);
            r.Read("WeaponRotationStartAngle", s.WeaponRotationStartAngle);
            r.Read("WeaponRotationEndAngle", s.WeaponRotationEndAngle);
            r.Read("WeaponFinalAttackDepthIncrement", s.WeaponFinalAttackDepthIncrement);
            r.Read("WeaponWobbleHeight", s.WeaponWobbleHeight);
            r.Read("WeaponWobbleDuration", s.WeaponWobbleDuration);
        });
}

// Base types are registered before the types that name them as a base, and each derived reader
// lists just the fields its own type adds. Keep both habits when adding a component.
void RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Waypoint>("Waypoint", [](Waypoint& w, FieldReader& r) {
        r.Read("Target", w.Target);
        r.Read("Waypoints", w.Waypoints);
    });
    registry.Register<Path>("Path", [](Path& p, FieldReader& r) { r.Read("Waypoints", p.Waypoints); });
    registry.Register<TimedDestroy>(
        "TimedDestroy", [](TimedDestroy& t, FieldReader& r) { r.Read("_lifetime", t._lifetime); });
    registry.Register<ExcludeFromGDecal>("ExcludeFromGDecal", [](ExcludeFromGDecal& e, FieldReader& r) {
        r.Read("customRenderQueue", e.customRenderQueue);
    });
    registry.Register<Environment>("Environment", [](Environment& e, FieldReader& r) {
        r.Read("_tableHitReactables", e._tableHitReactables);
        // The key is what data contains and need not equal the member name: here it has no leading
        // underscore, while the key above does. Renaming a member is free, but changing a key
        // breaks existing data.
        r.Read("HitParticleEffectPrefab", e._hitParticleEffectPrefab);
        r.Read("HitMarkPrefab", e._hitMarkPrefab);
        r.Read("AimSharpDecalPrefab", e._aimSharpDecalPrefab);
        r.Read("AimBluntDecalPrefab", e._aimBluntDecalPrefab);
        r.Read("RenderSettingsConfig", e._renderSettingsConfig);
    });

    registry.Register<Interactable>("Interactable", [](Interactable& i, FieldReader& r) {
        // The local starts from the component's present value, and the setter runs only when Read
        // returns true. Without a value read, the component keeps the result it already had.
        InteractionResult result = i.GetInteractionResult();
        if (r.Read("_interactionResult", result)) i.SetInteractionResult(result);
    });
    registry.RegisterDerived<InteractableWithEffect, Interactable>(
        "InteractableWithEffect", [](InteractableWithEffect& i, FieldReader& r) {
            r.Read("_interactionParticleSystem", i._interactionParticleSystem);
        });
    // Shared by the three registrations below. Food and Lightbulb name InteractableWithEffect as
    // their base in the registry, so they get the Destructible fields by calling this lambda
    // themselves. They capture it by value, which keeps their readers usable after this function
    // has returned.
    auto destructible = [](Destructible& d, FieldReader& r) {
        r.Read("_collider", d._collider);
        r.Read("_body", d._body);
        r.Read("_parts", d._parts);
        r.Read("_splats", d._splats);
        r.Read("_useSplatForAllInteractionTypes", d._useSplatForAllInteractionTypes);
        r.Read("_explosionParticleSystem", d._explosionParticleSystem);
        r.Read("_explosionForce", d._explosionForce);
        r.Read("_explosionUpwardsModifier", d._explosionUpwardsModifier);
        r.Read("_explosionRadius", d._explosionRadius);
    };
    registry.RegisterDerived<Destructible, InteractableWithEffect>("Destructible", destructible);
    registry.RegisterDerived<Food, InteractableWithEffect>(
        "Food", [destructible](Food& f, FieldReader& r) { destructible(f, r); });
    registry.RegisterDerived<Lightbulb, InteractableWithEffect>(
        "Lightbulb", [destructible](Lightbulb& l, FieldReader& r) { destructible(l, r); });
    registry.RegisterDerived<HandPart, Interactable>("HandPart", [](HandPart& p, FieldReader& r) {
        // Same pattern as for Interactable: the colour goes through the setter, and only if one
        // was read.
        Engine::Color color = p.BloodColor();
        if (r.Read("BloodColor", color)) p.SetBloodColor(color);
    });
    registry.RegisterDerived<Finger, HandPart>("Finger", [](Finger& f, FieldReader& r) {
        int index = f.Index();
        if (r.Read("_index", index)) f.SetIndex(index);
        // Starts as null instead of the current collider, which is harmless because SetCollider is
        // called only after a successful Read.
        Engine::CapsuleCollider* collider = nullptr;
        if (r.Read("_collider", collider)) f.SetCollider(collider);
        r.Read("_handFinger", f._handFinger);
        r.Read("_separateFinger", f._separateFinger);
        r.Read("_separateFingerRigidbody", f._separateFingerRigidbody);
        r.Read("_handFingerParticleSystem", f._handFingerParticleSystem);
        r.Read("_separateFingerParticleSystem", f._separateFingerParticleSystem);
    });
    registry.RegisterDerived<Hand, Interactable>("Hand", [](Hand& h, FieldReader& r) {
        r.Read("_fingerNodeNames", h._fingerNodeNames);
        r.Read("_fingers", h._fingers);
        r.Read("_handParts", h._handParts);
        r.Read("_fingerColliderHeight", h._fingerColliderHeight);
        r.Read("_fingerColliderRadius", h._fingerColliderRadius);
        r.Read("_animator", h._animator);
        r.Read("_hurtParticleEffect", h._hurtParticleEffect);
        r.Read("_sharpHurtDecalEffect", h._sharpHurtDecalEffect);
        r.Read("_bluntHurtDecalEffect", h._bluntHurtDecalEffect);
        r.Read("_bloodColor", h._bloodColor);
        r.Read("_gender", h._gender);
    });
    registry.RegisterDerived<Nail, Interactable>("Nail", [](Nail& n, FieldReader& r) {
        r.Read("_hitsGoal", n._hitsGoal);
        r.Read("_onlyGoalHitInteractionResult", n._onlyGoalHitInteractionResult);
        r.Read("_lenght", n._lenght);
        r.Read("_hitParticleSystem", n._hitParticleSystem);
    });
    // Has no reader because it adds no data fields, but it still needs an entry so that data can
    // name the type.
    registry.RegisterDerived<Table, Interactable>("Table");
}

}  // namespace

// Can be called repeatedly and from several threads. The lock is held throughout, so a caller that
// had to wait returns only after the registration ahead of it has ended. The mutex is not
// recursive, so nothing called from here may call back into this function.
void RegisterGameplayTypes(Engine::ComponentRegistry& registry) {
    static std::mutex mutex;
    static std::set<Engine::ComponentRegistry*> done;
    static bool assets = false;
    std::lock_guard lock(mutex);
    // With registries A and B, the first call for A runs both blocks, a second call for A runs
    // neither, and a first call for B runs only the component block.
    if (!assets) {
        // Level objects get their collaborators when the level build instantiates them.
        Engine::Injection::Register<Hand>();
        Engine::Injection::Register<Food>();
        Engine::Injection::Register<Lightbulb>();
        Engine::Injection::Register<Nail>();
        Engine::Injection::Register<Table>();
        RegisterEnums();
        RenderSettingsExport::RegisterRenderSettingsTypes();
        RegisterAssets();
        // Set last, so if a step above throws, the flag stays false and the next call starts this
        // block again.
        assets = true;
    }
    // The insert reports true only the first time an address is added, which makes this both the
    // test and the record. The set stores plain addresses and owns no registry.
    if (done.insert(&registry).second) {
        // The gameplay templates are made of renderers, colliders and bodies as much as of our own parts.
        Engine::RegisterRenderTypes(registry);
        Engine::PhysicsComponents::Register(registry);
        RegisterComponents(registry);
    }
}

// Shorthand for the default registry. It goes through the overload above, so it shares the same
// lock and records.
void RegisterGameplayTypes() {
    RegisterGameplayTypes(Engine::ComponentRegistry::Default());
}

}  // namespace Gameplay
