/*
 * Checks two reactors that answer strike signals with visuals: one tints the equipped weapon with
 * blood, the other leaves growing cracks around struck nails. In the blood tests the signals are
 * fired by hand on the fixture's bus, and the weapon's material colour is read back straight
 * after. In the crack tests a real level is generated and its nails are struck, so the signals
 * come from the game code, and the marks are then looked up by name among the environment's
 * children. Both groups also cover the moments when remembered objects go stale: a restart, a win,
 * a replaced weapon and a rebuilt level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Effects/BloodHitWeaponReactor.h"
#include "Effects/NailInteractionEnvironmentReactor.h"
#include "EffectsFixture.h"
#include "Gameplay/Environment.h"
#include "Gameplay/GameplayTypes.h"
#include "Gameplay/Interaction/Nail.h"
#include "Gameplay/Level.h"
#include "Gameplay/LevelGenerator.h"
#include "Gameplay/LevelsSequence.h"
#include "Skins/SkinsTypes.h"
#include "Skins/Weapon.h"
#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "di/Container.h"
#include "physics/PhysicsComponents.h"
#include "physics/PhysicsSystem.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "tween/TweenSystem.h"
#include "tween/Tweens.h"

using Engine::Color;
using Engine::Vector3;
namespace GS = Gameplay;

namespace {

// Compares channel by channel with a small tolerance, alpha included, because a cleared tint
// differs from opaque black only in its alpha.
void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class BloodHitWeaponReactorTest : public EffectsFixture {
protected:
    // The base SetUp declares the signals on the bus, so it has to run before the reactor's
    // Initialize. Weapon types are registered here because Equip loads prefabs that contain them.
    // Tweens are global, so those left by an earlier test are killed first.
    void SetUp() override {
        EffectsFixture::SetUp();
        Skins::RegisterSkinsTypes();
        Engine::Tweens::KillAll();
        holder = &scene.CreateGameObject("KnifeHolder");
        reactor = std::make_unique<Effects::BloodHitWeaponReactor>(bus);
        reactor->Initialize();
    }
    // The reactor leaves the bus first, then the tweens are stopped, and only then is the scene
    // cleared. In another order a running fade could outlive the weapon it animates.
    void TearDown() override {
        reactor->Dispose();
        Engine::Tweens::KillAll();
        scene.Clear();
        EffectsFixture::TearDown();
    }
    // Builds the weapon under the holder and announces it with SkinApplied, which is how the
    // reactor learns what to tint. The returned reference is owned by the scene and is valid only
    // until the object is destroyed.
    Common::Weapon& Equip(const std::string& name) {
        auto prefab = Engine::Resources::Load<Engine::Prefab>("skins/weapons/" + name + ".json");
        auto& weapon = *scene.Instantiate(*prefab, &holder->GetTransform()).GetComponent<Common::Weapon>();
        bus.Fire(Skins::Signals::SkinApplied(&weapon));
        return weapon;
    }
    // Reads the slot the weapon itself names with _materialIndex, since a weapon's renderer may
    // carry more than one material.
    static Color Blood(Common::Weapon& w) { return w._renderer->GetMaterial(w._materialIndex)->GetColor(); }

    Engine::Scene scene;
    Engine::GameObject* holder = nullptr;
    std::unique_ptr<Effects::BloodHitWeaponReactor> reactor;
};

TEST_F(BloodHitWeaponReactorTest, TheEquippedWeaponTakesTheBloodAndARestartClearsIt) {
    bus.Fire(GS::Signals::BloodHit({0.7f, 0.f, 0.f, 1.f}));  // before any weapon: nothing to tint
    Common::Weapon& knife = Equip("KitchenKnife");
    bus.Fire(GS::Signals::BloodHit({0.7f, 0.05f, 0.05f, 1.f}));
    ExpectColor(Blood(knife), {0.7f, 0.05f, 0.05f, 1.f});
    // The fade has begun, but nothing advances the tweens in this test, which is why the colour
    // above can still be compared with its full starting value.
    EXPECT_TRUE(knife.IsFading());
    // The restart arrives in the middle of the fade and must bring the tint to zero at once,
    // without waiting for the fade to end.
    bus.Fire<Common::Signals::Restarting>();
    ExpectColor(Blood(knife), {0.f, 0.f, 0.f, 0.f});
}

TEST_F(BloodHitWeaponReactorTest, OnNailLevelsTheHiddenSkinWeaponIsStillTinted) {
    Common::Weapon& knife = Equip("Dagger");
    holder->SetActive(false);  // the level generator hides the knife holder while the hammer strikes
    bus.Fire(GS::Signals::BloodHit({0.5f, 0.f, 0.1f, 1.f}));
    ExpectColor(Blood(knife), {0.5f, 0.f, 0.1f, 1.f});
}

TEST_F(BloodHitWeaponReactorTest, AReplacedWeaponIsNeverReachedAndTheNewOneIsTinted) {
    Common::Weapon& old = Equip("KitchenKnife");
    // Destroy only queues the object; processing the queue removes it now. From here on the
    // reference old is dangling and must not be used. No signal tells the reactor about the loss.
    Engine::Destroy(&old.GetGameObject());
    scene.ProcessDestroyQueue();
    // Both handlers run while the last announced weapon is gone, so each has to notice that before
    // touching it. The Cleaver below then shows that the reactor still accepts a new weapon.
    bus.Fire(GS::Signals::BloodHit({0.7f, 0.f, 0.f, 1.f}));
    bus.Fire<Common::Signals::Restarting>();
    Common::Weapon& cleaver = Equip("Cleaver");
    bus.Fire(GS::Signals::BloodHit({0.6f, 0.f, 0.f, 1.f}));
    ExpectColor(Blood(cleaver), {0.6f, 0.f, 0.f, 1.f});
}

// A real nail level built by the level generator, its nails struck through their own Interact.
class NailCracksTest : public EffectsFixture {
protected:
    // Builds from the bottom up: component types before any asset is loaded, the loop before the
    // systems installed on it, and the container attached to the scene before the level is
    // generated. The reactor subscribes before generation too, so it sees the level from its
    // start.
    void SetUp() override {
        EffectsFixture::SetUp();
        Engine::RenderSettings::Reset();
        Engine::PhysicsComponents::Register();
        GS::RegisterGameplayTypes();
        loop = std::make_unique<Engine::EngineLoop>();
        Engine::TweenSystem::Install(*loop);
        physics = std::make_unique<Engine::PhysicsSystem>(*loop);
        Engine::Scene& scene = loop->GetScene();
        auto& gameplay = scene.CreateGameObject("Gameplay");
        auto& aim = scene.CreateGameObject("AimMarkerHolder");
        auto& knife = scene.CreateGameObject("KnifeHolder");
        auto& hammer = scene.CreateGameObject("HammerHolder");
        auto sequence = std::make_shared<GS::LevelsSequence>();
        // A sequence of one level makes the current level the nail level, whatever progress the
        // profile holds.
        sequence->Levels = {Engine::Resources::Load<GS::Level>("levels/Level_06.json")};
        ASSERT_TRUE(sequence->Levels[0]->Nails) << "the case needs a nail level";
        generator = std::make_unique<GS::LevelGenerator>(sequence, gameplay.GetTransform(),
                                                         aim.GetTransform(), knife, hammer, profile);
        container = std::make_unique<Engine::Container>();
        container->BindInstance(bus);
        container->BindInstance(*generator);
        container->AttachTo(scene);
        generator->Initialize();
        reactor = std::make_unique<Effects::NailInteractionEnvironmentReactor>(*generator, bus);
        reactor->Initialize();
        generator->GenerateCurrentLevel();
        // These raw pointers belong to the generated level. After another GenerateCurrentLevel
        // they have to be fetched again.
        nails = generator->Nails()->GetComponentsInChildren<GS::Interaction::Nail>();
        ASSERT_GE(nails.size(), 2u);
        auto markPrefab = generator->Environment()->HitMarkPrefab();
        // Expected names and scale come from the prefabs' first objects, not from constants, so
        // the tests still hold when the art is renamed or resized. A prefab without a scale entry
        // counts as scale 1.
        markName = markPrefab->Objects().front().name;
        effectName = generator->Environment()->HitParticleEffectPrefab()->Objects().front().name;
        const auto& t = markPrefab->Objects().front().transform;
        markScale = t.is_object() && t.contains("scale")
                        ? Vector3(t["scale"][0], t["scale"][1], t["scale"][2])
                        : Vector3(1.f);
    }
    // Reverse of the set-up: the reactor goes while the generator it refers to still exists, and
    // the physics system goes before the loop it was built on.
    void TearDown() override {
        reactor->Dispose();
        generator->Dispose();
        container.reset();
        Engine::Tweens::KillAll();
        physics.reset();
        loop.reset();
        EffectsFixture::TearDown();
    }

    void Strike(GS::Interaction::Nail& nail) {
        nail.Interact(nail.GetTransform().Position(), GS::Interaction::InteractionType::Blunt);
    }
    // Looks only at direct children of the environment and skips those already waiting for
    // destruction. The result follows child order, so the tests take the last entry as the newest
    // mark.
    std::vector<Engine::GameObject*> Named(const std::string& name) const {
        std::vector<Engine::GameObject*> out;
        Engine::Transform& env = generator->Environment()->GetTransform();
        for (int i = 0; i < env.ChildCount(); ++i)
            if (env.GetChild(i)->GetGameObject().Name() == name &&
                !env.GetChild(i)->GetGameObject().IsDestroying())
                out.push_back(&env.GetChild(i)->GetGameObject());
        return out;
    }

    std::unique_ptr<Engine::EngineLoop> loop;
    std::unique_ptr<Engine::PhysicsSystem> physics;
    std::unique_ptr<GS::LevelGenerator> generator;
    std::unique_ptr<Engine::Container> container;
    std::unique_ptr<Effects::NailInteractionEnvironmentReactor> reactor;
    std::vector<GS::Interaction::Nail*> nails;
    std::string markName, effectName;
    Vector3 markScale{1.f};
};

TEST_F(NailCracksTest, OneMarkPerNailGrowingWithEveryStrikeAndAnEffectEachTime) {
    GS::Interaction::Nail& nail = *nails[0];
    const Vector3 p = nail.GetTransform().Position();
    // With a goal of 3, for example, this gives 4 strikes, so the strike on a nail that no longer
    // moves is covered as well.
    const int strikes = nail._hitsGoal + 1;  // the last after it is fully in
    for (int i = 0; i < strikes; ++i) Strike(nail);

    auto marks = Named(markName);
    ASSERT_EQ(marks.size(), 1u);
    Engine::Transform& mark = marks[0]->GetTransform();
    // The mark sits at height zero under the nail, not at the nail's own height, so only x and z
    // are taken from it.
    EXPECT_NEAR(glm::length(mark.Position() - Vector3(p.x, 0.f, p.z)), 0.f, 1e-4f);
    // The first strike places the mark at the prefab's scale and each later one multiplies it by
    // 1.25. Four strikes give 1.25 to the power 3, about 1.953 times the prefab's scale.
    const float growth = std::pow(1.25f, float(strikes - 1));
    EXPECT_NEAR(glm::length(mark.LocalScale() - markScale * growth), 0.f, 1e-3f);
    // Turned about the vertical only.
    const Vector3 up = mark.Rotation() * Vector3(0.f, 1.f, 0.f);
    // A turn about the vertical leaves the up vector unchanged, so any tilt of the mark would
    // lower its y below 1.
    EXPECT_NEAR(up.y, 1.f, 1e-4f);
    auto effects = Named(effectName);
    // Unlike the mark, an effect is not reused: every strike adds its own. The loop is not ticked
    // here, so none has had time to go away.
    ASSERT_EQ(int(effects.size()), strikes);
    for (auto* e : effects)
        EXPECT_NEAR(glm::length(e->GetTransform().Position() - Vector3(p.x, 0.f, p.z)), 0.f, 1e-4f);

    // Another nail gets a mark of its own instead of growing the first one, and the reactor's
    // count has to agree with what the scene shows.
    Strike(*nails[1]);
    const Vector3 q = nails[1]->GetTransform().Position();
    marks = Named(markName);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(glm::length(marks[1]->GetTransform().Position() - Vector3(q.x, 0.f, q.z)), 0.f, 1e-4f);
    EXPECT_EQ(reactor->HitMarkCount(), 2u);
}

TEST_F(NailCracksTest, WinAndRestartForgetTheMarksWithoutRemovingThemAndAContinueKeepsThem) {
    GS::Interaction::Nail& nail = *nails[0];
    Strike(nail);
    Strike(nail);  // a continue sends no signal here: the same mark keeps growing
    ASSERT_EQ(Named(markName).size(), 1u);
    for (const char* signal : {"Win", "Restarting"}) {
        SCOPED_TRACE(signal);
        // Converted to std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(signal) == "Win")
            bus.Fire<GS::Signals::Win>();
        else
            bus.Fire<Common::Signals::Restarting>();
        EXPECT_EQ(reactor->HitMarkCount(), 0u);
        // Old marks stay in the scene, so the count is taken afresh in each pass: it goes from 1
        // to 2 after the win and from 2 to 3 after the restart.
        const std::size_t before = Named(markName).size();
        Strike(nail);
        auto marks = Named(markName);
        ASSERT_EQ(marks.size(), before + 1) << "a new mark instead of growing the old one";
        EXPECT_NEAR(glm::length(marks.back()->GetTransform().LocalScale() - markScale), 0.f, 1e-4f);
    }
}

// The marks go with the environment at a rebuild; the map must not reach into them afterwards.
TEST_F(NailCracksTest, MarksOfADestroyedEnvironmentAreNeverTouched) {
    Strike(*nails[0]);
    generator->GenerateCurrentLevel();  // without a Restarting first
    // One frame lets the destruction of the old level finish before the new nails are fetched and
    // struck.
    loop->Tick(1.f / 60.f);
    nails = generator->Nails()->GetComponentsInChildren<GS::Interaction::Nail>();
    Strike(*nails[0]);
    auto marks = Named(markName);
    ASSERT_EQ(marks.size(), 1u);
    // The plain prefab scale proves that the mark is new; growth carried over from the earlier
    // strike would show as 1.25 times that.
    EXPECT_NEAR(glm::length(marks[0]->GetTransform().LocalScale() - markScale), 0.f, 1e-4f);
}

}  // namespace
