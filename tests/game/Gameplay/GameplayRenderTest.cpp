/*
 * Draws four levels off screen and checks the average colour of a few spots in the pictures. For
 * each level the generator builds the content, the reactor plays for half a second, the render
 * system draws one frame, and the pixels are read back and saved as a PNG. Spots are given as
 * world points and turned into pixels through the main camera, so the camera must be set to the
 * window's size first.
 */
#include "GameplayWorld.h"

#include <cstdio>

#include "Gameplay/Interaction/Hand.h"
#include "Gameplay/Interaction/HandPart.h"
#include "render/Camera.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

namespace {

// Screen points count y from the bottom and image rows count from the top, hence the flip: with a
// height of 480, a screen y of 100 becomes row 379. The colour is the mean of a square around the
// pixel, 5 by 5 for the default radius of 2.
Engine::Color At(const Engine::Image& image, const Engine::Camera& camera, const Engine::Vector3& world,
                 int radius = 2) {
    const Engine::Vector3 s = camera.WorldToScreenPoint(world);
    const int x = int(s.x), y = image.height - 1 - int(s.y);
    return image.Average(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1);
}

std::string Describe(const Engine::Color& c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return text;
}

class GameplayRenderTest : public GameplayWorld {};

// Each environment drawn headless by the GLES backend: the hand reads as skin, the table as wood or
// cloth, and nothing is left black.
TEST_F(GameplayRenderTest, EveryEnvironmentDrawsItsTableAndTheHand) {
    Engine::WindowSettings window;
    window.width = 270;
    window.height = 480;
    window.framePacing = false;
    std::unique_ptr<Engine::Window> screen;
    ASSERT_NO_THROW(screen = std::make_unique<Engine::Window>(window));
    // Declared after the window whose renderer it uses, so it is destroyed first.
    Engine::RenderSystem render(screen->GetRenderer());

    const char* levels[] = {"levels/Level_01.json", "levels/Level_02.json", "levels/Level_06.json",
                            "levels/Level_05.json"};
    std::vector<std::shared_ptr<const Gameplay::Level>> sequence;
    for (const char* level : levels) sequence.push_back(LoadLevel(level));
    Start(sequence);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        SCOPED_TRACE(sequence[i]->Name);
        if (i > 0) generator->GenerateNextLevel();
        reactor->Play();
        Tick(0.5f);
        auto* camera = Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        // The projection has to match the 270 by 480 image, or the sampled spots would land on
        // other pixels.
        camera->SetAspect(270.f / 480.f);
        camera->SetPixelSize({270.f, 480.f});
        render.OnRender();
        Engine::Image image;
        ASSERT_TRUE(screen->GetRenderer().ReadPixels(image));
        EXPECT_TRUE(
            image.SavePng(std::string(GAMEPLAY_RENDER_OUTPUT_DIR) + "/" + sequence[i]->Name + ".png"));

        const Engine::Color whole = image.Average(0, 0, image.width, image.height);
        // A sum over the three channel means: a black picture gives 0, and a mean of 0.2 per
        // channel is just at the limit.
        EXPECT_GT(whole.r + whole.g + whole.b, 0.6f) << Describe(whole);
        const Engine::Vector3 palm = generator->Hand()->HandParts()[0]->GetTransform().Position();
        // Lifted above the part's centre, to aim at the upper side of the palm that the camera
        // sees.
        const Engine::Color skin = At(image, *camera, palm + Engine::Vector3(0, 0.45f, 0));
        EXPECT_GT(skin.r, skin.b + 0.1f) << "palm " << Describe(skin);
        EXPECT_GT(skin.r, 0.3f) << "palm " << Describe(skin);
        const Engine::Color table = At(image, *camera, {-2.5f, 0.f, -2.f});
        EXPECT_GT(table.r, table.b) << "table " << Describe(table);
    }
}

}  // namespace
