#include "GameplayWorld.h"

#include <cstdlib>

#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Skins/SkinsTypes.h"
#include "core/Prefab.h"
#include "render/Camera.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace {

// The scene as a player sees it at the game's window: every environment with every hand, a cut
// finger and three weapons, written as PNGs (to SCENE_SHOTS_DIR when set) for looking at by eye.
class SceneLookTest : public GameplayWorld {
protected:
    static constexpr int Width = 540, Height = 960;

    void SetUp() override {
        GameplayWorld::SetUp();
        Skins::RegisterSkinsTypes();
        Engine::WindowSettings window;
        window.width = Width;
        window.height = Height;
        window.framePacing = false;
        ASSERT_NO_THROW(_screen = std::make_unique<Engine::Window>(window));
        _render = std::make_unique<Engine::RenderSystem>(_screen->GetRenderer());
        const char* dir = std::getenv("SCENE_SHOTS_DIR");
        _dir = dir && *dir ? dir : GAMEPLAY_RENDER_OUTPUT_DIR;
    }

    void TearDown() override {
        _render.reset();
        GameplayWorld::TearDown();
        _screen.reset();
    }

    static std::shared_ptr<const Gameplay::Level> With(const std::string& environment,
                                                       const std::string& hand) {
        auto level = Variant("levels/Level_01.json");
        level->Environment = Engine::Resources::Load<Engine::Prefab>("environments/" + environment + ".json");
        level->Hand = Engine::Resources::Load<Engine::Prefab>("hands/" + hand + ".json");
        return level;
    }

    Engine::Image Shoot(const std::string& name) {
        auto* camera = Engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        Engine::Image image;
        if (!camera) return image;
        camera->SetAspect(float(Width) / float(Height));
        camera->SetPixelSize({float(Width), float(Height)});
        _render->OnRender();
        EXPECT_TRUE(_screen->GetRenderer().ReadPixels(image));
        EXPECT_TRUE(image.SavePng(_dir + "/" + name + ".png")) << name;
        const Engine::Color whole = image.Average(0, 0, image.width, image.height);
        EXPECT_GT(whole.r + whole.g + whole.b, 0.6f) << name;
        return image;
    }

    void Equip(const std::string& weapon) {
        for (int c = 0; c < knifeHolder->ChildCount(); ++c)
            Engine::Destroy(&knifeHolder->GetChild(c)->GetGameObject());
        auto prefab = Engine::Resources::Load<Engine::Prefab>("skins/weapons/" + weapon + ".json");
        scene().Instantiate(*prefab, knifeHolder);
    }

    // Puts the weapon over the gap between the middle and the ring finger.
    void HoldWeapon() {
        Engine::Vector3 p = carrier->Position();
        carrier->SetPosition({0.f, p.y, 1.8f});
    }

    std::unique_ptr<Engine::Window> _screen;
    std::unique_ptr<Engine::RenderSystem> _render;
    std::string _dir;
};

TEST_F(SceneLookTest, EveryEnvironmentWithEveryHandACutFingerAndThreeWeapons) {
    const char* environments[] = {"Kitchen", "Study", "Workshop", "Diner"};
    const char* hands[] = {"Hand_Male", "Hand_Female", "Hand_MaleDark", "Hand_FemaleTan"};
    std::vector<std::shared_ptr<const Gameplay::Level>> sequence;
    for (const char* e : environments)
        for (const char* h : hands) sequence.push_back(With(e, h));
    sequence.push_back(With("Kitchen", "Hand_Female"));
    for (int w = 0; w < 3; ++w) sequence.push_back(With("Study", "Hand_Male"));
    Start(sequence);

    std::size_t k = 0;
    for (const char* e : environments) {
        for (const char* h : hands) {
            if (k > 0) generator->GenerateNextLevel();
            ++k;
            Tick(0.5f);
            HoldWeapon();
            Shoot(std::string(e) + "_" + h);
        }
    }

    generator->GenerateNextLevel();
    Tick(0.5f);
    HoldWeapon();
    auto* finger = generator->Hand()->Fingers()[2].Get();
    ASSERT_NE(finger, nullptr);
    finger->Interact(finger->GetTransform().Position() + Engine::Vector3(0.f, 0.f, 1.f),
                     Gameplay::Interaction::InteractionType::Sharp);
    Tick(0.25f);
    EXPECT_TRUE(finger->IsSeparated());
    Shoot("CutFinger");

    for (const char* weapon : {"Cleaver", "GoldenKnife", "CrystalKnife"}) {
        generator->GenerateNextLevel();
        Equip(weapon);
        Tick(0.5f);
        HoldWeapon();
        Shoot(std::string("Weapon_") + weapon);
    }
}

// The sun's shadow of the weapon lies on the table where the light through the blade meets it, and
// nowhere else: the same table point darker with the weapon than without it, a point on the far side
// of the weapon unchanged.
TEST_F(SceneLookTest, TheWeaponsShadowFallsOnTheTableUnderIt) {
    Start({With("Kitchen", "Hand_Male")});
    Equip("Cleaver");
    Tick(0.5f);
    Engine::Vector3 p = carrier->Position();
    // A few frames with the weapon travelling first: the hand and the props settle in the sun's map and
    // only the weapon is drawn again over them.
    // Held higher than it hovers in play, so that from the steep game camera the shadow point is
    // beside the blade on screen rather than behind it.
    for (int k = 3; k >= 0; --k) {
        carrier->SetPosition({2.5f - 0.2f * float(k), p.y + 2.5f, 4.f});
        Tick(Frame);
        if (k > 0) Shoot("WeaponShadowTravel");
    }

    const Engine::Vector3 sun = Engine::RenderSettings::Resolve().sunDirection;
    ASSERT_LT(sun.y, -0.1f);
    // A point of the blade just above its edge (a weapon's origin), followed along the light down to
    // the table top (y = 0).
    const Engine::Vector3 centre = knifeHolder->Position() + Engine::Vector3(0.f, 0.5f, 0.f);
    const Engine::Vector3 shadow = centre + sun * (centre.y / -sun.y);
    Engine::Vector3 away = -Engine::Vector3(sun.x, 0.f, sun.z);
    away = glm::normalize(away) * 3.f;
    const Engine::Vector3 lit = Engine::Vector3(centre.x, 0.f, centre.z) + away;

    auto* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto table = [&](const Engine::Image& image, const Engine::Vector3& world) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        const int x = int(s.x), y = image.height - 1 - int(s.y);
        const Engine::Color c = image.Average(x - 3, y - 3, 7, 7);
        return c.r + c.g + c.b;
    };
    const Engine::Image with = Shoot("WeaponShadow");
    // The table point must be in sight, not behind the blade.
    const Engine::Vector3 seen = camera->WorldToScreenPoint(shadow);
    for (Engine::MeshRenderer* r : Engine::MeshRenderer::AllActive()) {
        if (!r->GetTransform().IsChildOf(*knifeHolder)) continue;
        const Engine::Bounds b = r->WorldBounds();
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (int k = 0; k < 8; ++k) {
            const Engine::Vector3 s = camera->WorldToScreenPoint(
                {(k & 1) ? b.max.x : b.min.x, (k & 2) ? b.max.y : b.min.y, (k & 4) ? b.max.z : b.min.z});
            x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        }
        ASSERT_FALSE(seen.x > x0 && seen.x < x1 && seen.y > y0 && seen.y < y1)
            << "the shadow point lies behind the weapon on screen: " << seen.x << " " << seen.y;
    }
    knifeHolder->GetGameObject().SetActive(false);
    const Engine::Image without = Shoot("WeaponShadowNone");
    EXPECT_LT(table(with, shadow), 0.8f * table(without, shadow)) << "no shadow under the weapon";
    EXPECT_NEAR(table(with, lit), table(without, lit), 0.03f) << "shadow where the light is free";
}

}  // namespace
