#include <gtest/gtest.h>

#include "core/EngineLoop.h"
#include "core/GameObject.h"
#include "core/Input.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/EventSystem.h"
#include "gui/Image.h"
#include "gui/UISystem.h"
#include "render/NullRenderer.h"
#include "render/RenderSystem.h"

using namespace Engine;

// The toolkit as the game runs it: pointers queued by the window reach buttons in the loop's routing
// phase, and the canvases are drawn into the renderer's frame after the scene.
TEST(UISystemLoop, PointersFromInputClickButtonsAndTheFrameCarriesTheUI) {
    Input::Reset();
    EngineLoop loop;
    Scene& scene = loop.GetScene();
    NullRenderer renderer(540, 960);
    RenderSystem rendering(renderer);
    UISystem ui;
    loop.AddSystem(ui, UISystem::Order);
    loop.AddSystem(rendering, RenderSystem::Order);

    GameObject& canvasObject = scene.CreateUIObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    GameObject& layer = scene.CreateUIObject("Layer", &canvasObject.GetTransform());
    auto& group = layer.AddComponent<CanvasGroup>();
    GameObject& play = scene.CreateUIObject("Play", &layer.GetTransform());
    play.GetRectTransform()->SetSizeDelta({400, 160});
    play.AddComponent<UI::Image>();
    int clicks = 0;
    Engine::Connection clicking = play.AddComponent<UI::Button>().onClick.Add([&] {
        ++clicks;
        group.SetBlocksRaycasts(false);  // the screen hides itself on the click
    });

    const Vector2 centre{270, 480};  // the 540x960 window's middle, where the button sits
    Input::PushDown(0, centre);
    Input::PushUp(0, centre);
    loop.Tick(1.f / 60.f);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(renderer.LastUI().empty());
    // The 400x160 reference button is 200x80 pixels on the half-size window.
    const auto& quad = renderer.LastUI().front().vertices;
    ASSERT_GE(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[2].position.x - quad[0].position.x, 200.f);
    EXPECT_FLOAT_EQ(quad[2].position.y - quad[0].position.y, 80.f);

    // The same frame's second tap finds the layer no longer taking pointers.
    Input::PushDown(1, centre);
    Input::PushUp(1, centre);
    loop.Tick(1.f / 60.f);
    EXPECT_EQ(clicks, 1);
    Input::Reset();
}
