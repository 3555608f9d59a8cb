/*
 * Draws gameplay scenes in a real window and saves each as a PNG, checking little more than that
 * the picture can be read back, saved and is not nearly black. The whole level sequence is laid
 * out first and then walked one level at a time. For each picture the scene gets time to settle,
 * the weapon is moved into place and the frame is shot, in that order.
 */
#include "GameplayWorld.h"

#include <cstdlib>

#include "Gameplay/Interaction/Finger.h"
#include "Gameplay/Interaction/Hand.h"
#include "Skins/SkinsTypes.h"
#include "core/Prefab.h"
#include "render/Camera.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace {

// The scene as a player sees it at the game's window: every environment with every hand, a cut
// finger and three weapons, written as PNGs (to SCENE_SHOTS_DIR when set) for looking at by eye.
class SceneShotsTest : public GameplayWorld {
protected:
    static constexpr int Width = 540, Height = 960;

    void SetUp() override {
        // The world comes first, then the window, then the render system that takes the window's
        // renderer. If the window cannot be created, the assertion leaves here before the null
        // pointer is used, and the test body is skipped.
        GameplayWorld::SetUp();
        Skins::RegisterSkinsTypes();
        Engine::WindowSettings window;
        window.width = Width;
        window.height = Height;
        window.framePacing = false;
        ASSERT_NO_THROW(_screen = std::make_unique<Engine::Window>(window));
        _render = std::make_unique<Engine::RenderSystem>(_screen->GetRenderer());
        const char* dir = std::getenv("SCENE_SHOTS_DIR");
        // An empty variable counts as unset and falls back to the directory defined by the build.
        _dir = dir && *dir ? dir : GAMEPLAY_RENDER_OUTPUT_DIR;
    }

    void TearDown() override {
        // The render system uses the window's renderer, so it goes first, and the window outlives
        // the world's objects.
        _render.reset();
        GameplayWorld::TearDown();
        _screen.reset();
    }

    // Changes just the table scene and the hand; everything else stays as in Level_01, a knife
    // level.
    static std::shared_ptr<const Gameplay::Level> With(const std::string& environment, const std::string& hand) {
        auto level = Variant("levels/Level_01.json");
        level->Environment = Engine::Resources::Load<Engine::Prefab>("environments/" + environment + ".json");
        level->Hand = Engine::Resources::Load<Engine::Prefab>("hands/" + hand + ".json");
        return level;
    }

    Engine::Image Shoot(const std::string& name) {
        auto* camera = Engine::Camera::Main();
        EXPECT_NE(camera, nullptr);
        Engine::Image image;
        // ASSERT macros need a function returning void, so the missing camera is recorded above
        // and an empty image is returned.
        if (!camera) return image;
        camera->SetAspect(float(Width) / float(Height));
        camera->SetPixelSize({float(Width), float(Height)});
        _render->OnRender();
        EXPECT_TRUE(_screen->GetRenderer().ReadPixels(image));
        EXPECT_TRUE(image.SavePng(_dir + "/" + name + ".png")) << name;
        const Engine::Color whole = image.Average(0, 0, image.width, image.height);
        // Adds the averages of the three channels: an even grey of 0.2 each gives 0.6 and sits at
        // the limit, so a black frame fails.
        EXPECT_GT(whole.r + whole.g + whole.b, 0.6f) << name;
        return image;
    }

    // Puts the weapon over the gap between the middle and the ring finger.
    void HoldWeapon() {
        Engine::Vector3 p = carrier->Position();
        // The current height is kept, so the weapon stays at its hover height.
        carrier->SetPosition({0.f, p.y, 1.8f});
    }

    std::unique_ptr<Engine::Window> _screen;
    // Declared after the window, so it is also destroyed before it.
    std::unique_ptr<Engine::RenderSystem> _render;
    std::string _dir;
};

TEST_F(SceneShotsTest, EveryEnvironmentWithEveryHandACutFingerAndThreeWeapons) {
    const char* environments[] = {"Kitchen", "Study", "Workshop", "Diner"};
    const char* hands[] = {"Hand_Male", "Hand_Female", "Hand_MaleDark", "Hand_FemaleTan"};
    // Holds 4 x 4 + 1 + 3 = 20 levels. Their order must match the steps below, because the file
    // names come from the loops and not from the level.
    std::vector<std::shared_ptr<const Gameplay::Level>> sequence;
    for (const char* e : environments)
        for (const char* h : hands) sequence.push_back(With(e, h));
    sequence.push_back(With("Kitchen", "Hand_Female"));
    for (int w = 0; w < 3; ++w) sequence.push_back(With("Study", "Hand_Male"));
    Start(sequence);

    std::size_t k = 0;
    for (const char* e : environments) {
        for (const char* h : hands) {
            // Start has already built the first level; advancing on the first pass would shift
            // every picture against its name.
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
    // The hit point lies one unit along z from the finger's own position.
    finger->Interact(finger->GetTransform().Position() + Engine::Vector3(0.f, 0.f, 1.f),
                     Gameplay::Interaction::InteractionType::Sharp);
    Tick(0.25f);
    EXPECT_TRUE(finger->IsSeparated());
    Shoot("CutFinger");

    for (const char* weapon : {"Cleaver", "GoldenKnife", "CrystalKnife"}) {
        generator->GenerateNextLevel();
        // Relies on Destroy leaving the children in place until the frame ends. If they went at
        // once, the rising index would skip every second one.
        for (int c = 0; c < knifeHolder->ChildCount(); ++c) Engine::Destroy(&knifeHolder->GetChild(c)->GetGameObject());
        auto prefab = Engine::Resources::Load<Engine::Prefab>(std::string("skins/weapons/") + weapon + ".json");
        scene().Instantiate(*prefab, knifeHolder);
            // Also ends the frame, so the replaced weapon is gone before the picture is taken.
            Tick(0.5f);
        HoldWeapon();
        Shoot(std::string("Weapon_") + weapon);
    }
}

}  // namespace
