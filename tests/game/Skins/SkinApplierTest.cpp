/*
 * Tests how a weapon skin is equipped and how blood is shown on a weapon. The applier tests fire
 * ApplySkin on the bus, then check the copy under the container, the index stored in the profile
 * and the SkinApplied signals recorded by the fixture. The weapon tests build a Weapon in code,
 * let it wake and step the tween manager in fixed slices to sample the fade. That manager is one
 * instance shared by the whole process, so both fixtures kill all tweens before and after a test
 * to keep a fade from running on into the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Skins/SkinApplier.h"
#include "Skins/SkinsTypes.h"
#include "Skins/Weapon.h"
#include "SkinsFixture.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/Shader.h"
#include "tween/Ease.h"
#include "tween/TweenManager.h"
#include "tween/Tweens.h"

using Common::Weapon;
using Engine::Color;
using Engine::Material;
using Engine::MeshRenderer;

namespace {

// Compares channel by channel, so a failure names the channel. Colours sampled in mid-fade pass a
// wider tolerance.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class SkinApplierTest : public SkinsFixture {
protected:
    void SetUp() override {
        SkinsFixture::SetUp();
        Skins::RegisterSkinsTypes();
        Engine::Scene::SetActive(&scene);
        Engine::Tweens::KillAll();
        container = &scene.CreateGameObject("WeaponSkinContainer").GetTransform();
        // The container is moved, turned and scaled away from identity so that local and world
        // placement differ. A copy that kept a world scale of 1 would show a local scale of 0.5
        // here and fail the equip test.
        container->SetPosition({1.f, 4.f, -1.f});
        container->SetEulerAngles({0.f, 90.f, 0.f});
        container->SetLocalScale({2.f, 2.f, 2.f});
        // Only constructed here. Each test calls Initialize itself, which lets one of them
        // subscribe to the command stream first.
        applier = std::make_unique<Skins::SkinApplier>(profile, *container, bus);
        applied = bus.GetStream<Skins::Signals::SkinApplied>().Subscribe(
            [this](const Skins::Signals::SkinApplied& s) {
                appliedWeapons.push_back(s.Weapon());
                // Reads the profile while the signal is being delivered. This is what lets a test
                // prove that the index was stored before the signal and not just some time before
                // the test ended.
                selectedWhenApplied.push_back(profile.SelectedSkin());
            });
    }
    void TearDown() override {
        applier->Dispose();
        Engine::Tweens::KillAll();
        scene.Clear();
        // The scene is a member of the fixture, so the global pointer to it has to be reset before
        // the fixture is destroyed.
        Engine::Scene::SetActive(nullptr);
        SkinsFixture::TearDown();
    }

    // Makes a new Skin object on each call with just the index and the template filled in; name
    // and pictures stay unset.
    static std::shared_ptr<Skins::Skin> CatalogueSkin(int index, const std::string& weapon) {
        auto skin = std::make_shared<Skins::Skin>();
        skin->Index = index;
        skin->Prefab = Engine::Resources::Load<Engine::Prefab>("skins/weapons/" + weapon + ".json");
        return skin;
    }

    void Apply(const std::shared_ptr<Skins::Skin>& skin) { bus.Fire(Skins::Commands::ApplySkin(skin)); }

    Engine::Scene scene;
    Engine::Transform* container = nullptr;
    std::unique_ptr<Skins::SkinApplier> applier;
    Engine::Rx::Disposable applied;
    // Handles rather than raw pointers, because a handle turns false once its weapon is destroyed
    // and can still be tested then.
    std::vector<Engine::Handle<Weapon>> appliedWeapons;
    std::vector<int> selectedWhenApplied;
};

TEST_F(SkinApplierTest, EquipsUnderTheContainerWithTheTemplatesOwnPlacementAndRemembersTheSkin) {
    applier->Initialize();
    auto knife = CatalogueSkin(1, "KitchenKnife");
    Apply(knife);

    ASSERT_EQ(container->ChildCount(), 1);
    Engine::Transform& copy = *container->GetChild(0);
    const Engine::Prefab::ObjectData& root = knife->Prefab->Objects().front();
    // The expected tilt is read from the template's own data, so changing it there does not break
    // the test. Turns about the other two axes are expected to be zero.
    const Engine::Vector3 templateEuler(root.transform["rotation"][0].get<float>(), 0.f, 0.f);
    EXPECT_NEAR(glm::length(copy.LocalPosition()), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(copy.LocalScale() - Engine::Vector3(1.f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(copy.LocalEulerAngles() - templateEuler), 0.f, 1e-3f);
    ASSERT_EQ(appliedWeapons.size(), 1u);
    EXPECT_EQ(appliedWeapons[0].Get(), applier->CurrentWeapon());
    EXPECT_EQ(&appliedWeapons[0]->GetGameObject(), &copy.GetGameObject());
    EXPECT_EQ(selectedWhenApplied, std::vector<int>{1}) << "stored before SkinApplied is fired";
}

TEST_F(SkinApplierTest, EveryApplyReplacesTheWeaponAtTheEndOfTheFrameAlsoForTheEquippedSkin) {
    applier->Initialize();
    auto knife = CatalogueSkin(1, "KitchenKnife");
    auto cleaver = CatalogueSkin(3, "Cleaver");
    Apply(knife);
    Engine::Handle<Weapon> first = appliedWeapons.back();
    // Stains the first weapon so that the clear tint checked on the second one shows it starts
    // without the old blood.
    first->ShowBloodSplat({0.8f, 0.f, 0.f, 1.f});

    Apply(knife);
    Engine::Handle<Weapon> second = appliedWeapons.back();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_TRUE(first->GetGameObject().IsDestroying()) << "the old weapon stays until the end of the frame";
    // Destruction is deferred. Both handles are valid up to this call, so the child count is
    // compared only after it.
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(first);
    EXPECT_EQ(container->ChildCount(), 1);
    Material* tint = second->_renderer->GetMaterial(second->_materialIndex);
    ExpectColor(tint->GetColor(), {0.f, 0.f, 0.f, 0.f});

    Apply(cleaver);
    scene.ProcessDestroyQueue();
    EXPECT_FALSE(second);
    EXPECT_EQ(container->ChildCount(), 1);
    EXPECT_EQ(container->GetChild(0)->GetGameObject().Name(), "Cleaver");
    EXPECT_EQ(profile.SelectedSkin(), 3);
    // Three commands give three signals; applying the equipped skin again is not skipped, hence
    // the repeated 1.
    EXPECT_EQ(selectedWhenApplied, (std::vector<int>{1, 1, 3}));
}

TEST_F(SkinApplierTest, RunsBeforeStreamSubscribersThatSubscribedEarlier) {
    int selectedSeenByScreen = 0;
    Weapon* weaponSeenByScreen = nullptr;
    // Subscribes before the applier is initialised, yet has to see the new index and weapon. A
    // plain first-come order would leave it with the old state.
    auto screen = bus.GetStream<Skins::Commands::ApplySkin>().Subscribe([&] {
        selectedSeenByScreen = profile.SelectedSkin();
        weaponSeenByScreen = applier->CurrentWeapon();
    });
    applier->Initialize();
    Apply(CatalogueSkin(5, "PizzaCutter"));
    EXPECT_EQ(selectedSeenByScreen, 5);
    EXPECT_NE(weaponSeenByScreen, nullptr);
}

TEST_F(SkinApplierTest, DisposedApplierIgnoresTheCommand) {
    applier->Initialize();
    applier->Dispose();
    Apply(CatalogueSkin(2, "ChefKnife"));
    EXPECT_EQ(container->ChildCount(), 0);
    // The command carried index 2, so a profile still at 1 shows that nothing was stored.
    EXPECT_EQ(profile.SelectedSkin(), 1);
}

// A weapon built in code: a box renderer with one material, its fields set before it wakes.
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        Skins::RegisterSkinsTypes();
        Engine::Tweens::KillAll();
        shared = std::make_shared<Material>(Engine::ShaderKind::LitTint);
        // This light grey differs from clear and from the splat colours, so a tint that leaked
        // into the shared material would show.
        shared->SetColor({0.9f, 0.9f, 0.9f, 1.f});
    }
    void TearDown() override {
        Engine::Tweens::KillAll();
        scene.Clear();
    }

    Weapon& Make(const std::string& colorName, bool withRenderer = true, bool rendererEnabled = true,
                 int index = 0) {
        // The batch holds waking back until EndBatch. The weapon reads its renderer, colour name
        // and index when it wakes, so they have to be assigned before the batch ends.
        scene.BeginBatch();
        auto& object = scene.CreateGameObject("TestKnife");
        MeshRenderer* renderer = nullptr;
        if (withRenderer) {
            renderer = &object.AddComponent<MeshRenderer>();
            renderer->SetMesh(Engine::Mesh::Primitive(Engine::PrimitiveType::Box));
            renderer->SetSharedMaterial(shared);
            renderer->SetEnabled(rendererEnabled);
        }
        auto& weapon = object.AddComponent<Weapon>();
        weapon._renderer = renderer;
        weapon._colorName = colorName;
        weapon._materialIndex = index;
        scene.EndBatch();
        return weapon;
    }
    // Goes through GetMaterial, so what is read or recoloured is the renderer's own instance and
    // not the shared material.
    static Material& Tinted(Weapon& w) { return *w._renderer->GetMaterial(w._materialIndex); }
    static void Advance(float seconds, float step = 0.05f) {
        // The small margin absorbs rounding in the running sum. For 1.5 seconds in steps of 0.05
        // it gives 30 updates, where a sum just short of 1.5 would otherwise add a 31st.
        for (float t = 0.f; t < seconds - 1e-5f; t += step)
            Engine::TweenManager::Instance().Update(step, step);
    }

    Engine::Scene scene;
    std::shared_ptr<Material> shared;
};

TEST_F(WeaponTest, WakesClearOnItsOwnMaterialInstance) {
    Weapon& weapon = Make("_Color");
    ExpectColor(Tinted(weapon).GetColor(), {0.f, 0.f, 0.f, 0.f});
    EXPECT_TRUE(Tinted(weapon).IsInstance());
    ExpectColor(shared->GetColor(), {0.9f, 0.9f, 0.9f, 1.f});
}

TEST_F(WeaponTest, ASplatFadesOnlyTheMainColoursAlphaOverThreeSecondsInExpo) {
    Weapon& weapon = Make("_Color");
    weapon.ShowBloodSplat({0.7f, 0.05f, 0.05f, 1.f});
    ExpectColor(Tinted(weapon).GetColor(), {0.7f, 0.05f, 0.05f, 1.f});
    Advance(1.5f);
    // Halfway through, an exponential ease-in has covered only about 3 percent, so the alpha is
    // still near 0.97. A linear fade would be at 0.5 and fail.
    const float expected = 1.f - Engine::Eases::Evaluate(Engine::Ease::InExpo, 0.5f);
    ExpectColor(Tinted(weapon).GetColor(), {0.7f, 0.05f, 0.05f, expected}, 2e-3f);
    Advance(1.5f);
    ExpectColor(Tinted(weapon).GetColor(), {0.7f, 0.05f, 0.05f, 0.f});
    EXPECT_FALSE(weapon.IsFading());
}

TEST_F(WeaponTest, ASecondSplatKillsTheFirstFadeAndStartsAgainFromItsOwnAlpha) {
    Weapon& weapon = Make("_Color");
    weapon.ShowBloodSplat({0.7f, 0.f, 0.f, 1.f});
    Advance(1.f);
    weapon.ShowBloodSplat({0.2f, 0.5f, 0.f, 0.6f});
    ExpectColor(Tinted(weapon).GetColor(), {0.2f, 0.5f, 0.f, 0.6f});
    Advance(1.5f);
    // The fade scales from the splat's own alpha: 0.6 times about 0.97 gives roughly 0.58.
    const float expected = 0.6f * (1.f - Engine::Eases::Evaluate(Engine::Ease::InExpo, 0.5f));
    EXPECT_NEAR(Tinted(weapon).GetColor().a, expected, 2e-3f);
    // Now 2.9 seconds after the second splat and 3.9 after the first, so a fade still running can
    // only belong to the second. The next 0.2 seconds take it past its end.
    Advance(1.4f);
    EXPECT_TRUE(weapon.IsFading()) << "a full three seconds from the second splat";
    Advance(0.2f);
    EXPECT_NEAR(Tinted(weapon).GetColor().a, 0.f, 1e-5f);
}

TEST_F(WeaponTest, HidingClearsTheColourPropertyAndLeavesTheFadeRunning) {
    Weapon& weapon = Make("_BloodColor");
    const int blood = Engine::Shader::PropertyToID("_BloodColor");
    // Gives the main colour a known opaque value, since this weapon writes its blood to another
    // property and the fade is checked on the main one.
    Tinted(weapon).SetColor({0.9f, 0.9f, 0.9f, 1.f});
    weapon.ShowBloodSplat({0.8f, 0.f, 0.f, 1.f});
    ExpectColor(Tinted(weapon).GetColor(blood), {0.8f, 0.f, 0.f, 1.f});
    Advance(1.f);
    weapon.HideBloodSplat();
    ExpectColor(Tinted(weapon).GetColor(blood), {0.f, 0.f, 0.f, 0.f});
    EXPECT_TRUE(weapon.IsFading());
    // Together with the first second this makes 3.1, just past the three-second fade.
    Advance(2.1f);
    // The fade always acts on the main colour.
    ExpectColor(Tinted(weapon).GetColor(), {0.9f, 0.9f, 0.9f, 0.f});
}

TEST_F(WeaponTest, ADisabledRendererKeepsItsColourButTheMainColourStillFades) {
    Weapon& weapon = Make("_BloodColor", true, false);
    const int blood = Engine::Shader::PropertyToID("_BloodColor");
    // HasColor tells a property that was never written from one written as clear, which comparing
    // colours could not do.
    EXPECT_FALSE(Tinted(weapon).HasColor(blood)) << "not even cleared when it woke";
    weapon.ShowBloodSplat({0.8f, 0.f, 0.f, 1.f});
    weapon.HideBloodSplat();
    EXPECT_FALSE(Tinted(weapon).HasColor(blood));
    Advance(3.1f);
    EXPECT_NEAR(Tinted(weapon).GetColor().a, 0.f, 1e-5f);
}

TEST_F(WeaponTest, AWeaponWithoutRendererDoesNothing) {
    Weapon& weapon = Make("_Color", false);
    weapon.ShowBloodSplat({0.8f, 0.f, 0.f, 1.f});
    weapon.HideBloodSplat();
    EXPECT_FALSE(weapon.IsFading());
}

// The skin applier destroys weapons while their blood may still be fading.
TEST_F(WeaponTest, ADestroyedWeaponStopsItsFadeAndReleasesItsMaterials) {
    Weapon& weapon = Make("_Color");
    weapon.ShowBloodSplat({0.8f, 0.f, 0.f, 1.f});
    // A weak pointer keeps the test from holding the material alive, so its expiry proves that the
    // owners let go.
    std::weak_ptr<Material> instance = weapon._renderer->Materials()[0];
    // Counted after the splat and so including its fade; exactly one tween fewer later means that
    // this fade was removed and no other.
    const std::size_t tweens = Engine::TweenManager::Instance().ActiveCount();
    Advance(0.5f);
    Engine::Destroy(&weapon.GetGameObject());
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(instance.expired());
    EXPECT_EQ(Engine::TweenManager::Instance().ActiveCount(), tweens - 1);
    // Runs past the time the fade would have ended, where a surviving tween would still act on the
    // destroyed weapon's material.
    Advance(3.f);
}

TEST_F(WeaponTest, AMaterialIndexOutsideTheRendererIsReportedByName) {
    // The capture has to exist before Make, because the message is logged while the weapon wakes
    // inside it.
    Engine::LogCapture log;
    Weapon& weapon = Make("_Color", true, true, 2);
    EXPECT_TRUE(
        log.Contains("Weapon 'TestKnife': _materialIndex 2 is out of range", Engine::LogLevel::Error));
    // The renderer has one material, so index 0 is the only valid one. Splat and fade must pass
    // without touching it.
    weapon.ShowBloodSplat({0.8f, 0.f, 0.f, 1.f});
    Advance(3.1f);
    ExpectColor(shared->GetColor(), {0.9f, 0.9f, 0.9f, 1.f});
}

}  // namespace
