/*
 * Draws the kitchen knife prefab three times with the GLES renderer, before, during and after a
 * blood splat, and compares averaged pixels at two world points. One scene, one camera and one
 * render system serve all three frames, so a difference between the pictures comes from the
 * weapon's splat. The render settings and the tweens are shared by the whole process, so the test
 * clears both at its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Skins/SkinsTypes.h"
#include "Skins/Weapon.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Window.h"
#include "tween/Tweens.h"

using namespace Engine;

namespace {

// The shipped knife drawn by the GLES backend: blood shows on the blade near the point and is gone
// once cleared, while the handle never takes it.
TEST(SkinRenderTest, BloodShowsNearThePointOfTheBladeOnly) {
    Skins::RegisterSkinsTypes();
    WindowSettings settings;
    settings.width = 96;
    settings.height = 192;
    settings.framePacing = false;
    std::unique_ptr<Window> window;
    ASSERT_NO_THROW(window = std::make_unique<Window>(settings));
    RenderSettings::Reset();
    RenderSettings::ambientMode = AmbientMode::Flat;
    RenderSettings::ambientLight = {0.6f, 0.6f, 0.6f, 1.f};
    Scene scene;
    auto& sunObject = scene.CreateGameObject("Sun");
    auto& sun = sunObject.AddComponent<Light>();
    sunObject.GetTransform().SetEulerAngles({20.f, 10.f, 0.f});
    // RenderSettings keeps a plain pointer to a component that the scene owns, so the Reset at the
    // end must drop it before anything else is rendered.
    RenderSettings::sun = &sun;
    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 2.3f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    // A pixel of this background has b - r = 1, far over the 0.3 allowed in the last check, so a
    // handle that was not drawn fails there.
    camera.backgroundColor = {0.f, 0.f, 1.f, 1.f};
    cameraObject.GetTransform().SetPosition({-0.1f, 2.1f, -10.f});

    GameObject& knife = scene.Instantiate(*Resources::Load<Prefab>("skins/weapons/KitchenKnife.json"));
    knife.GetTransform().SetRotation(Quaternion(1.f, 0.f, 0.f, 0.f));
    auto& weapon = *knife.GetComponent<Common::Weapon>();

    RenderSystem system(window->GetRenderer());
    auto draw = [&] {
        system.OnRender();
        Image image;
        EXPECT_TRUE(window->GetRenderer().ReadPixels(image));
        return image;
    };
    // Screen y is flipped to get the image row, and the further -1 on both axes centres the 3 x 3
    // block on the pixel. For s = (40, 50) in the 192 pixel high image the block starts at column
    // 39 and row 192 - 1 - 50 - 1 = 140.
    auto at = [&](const Image& image, Vector3 world) {
        Vector3 s = camera.WorldToScreenPoint(world);
        return image.Average(int(s.x) - 1, image.height - 1 - int(s.y) - 1, 3, 3);
    };
    const Vector3 nearPoint{-0.05f, 0.35f, 0.f}, handle{-0.12f, 3.15f, 0.f};

    Image clean = draw();
    weapon.ShowBloodSplat({0.75f, 0.02f, 0.02f, 1.f});
    Image bloody = draw();
    weapon.HideBloodSplat();
    Image cleared = draw();

    const Color c0 = at(clean, nearPoint), c1 = at(bloody, nearPoint), c2 = at(cleared, nearPoint);
    EXPECT_LT(c0.r - c0.g, 0.1f) << "steel is grey";
    EXPECT_GT(c1.r, c1.g * 2.f) << "blood is red";
    // The ratio above would also hold for a nearly black pixel such as r = 0.02, g = 0.005, so red
    // needs a floor of its own.
    EXPECT_GT(c1.r, 0.3f);
    EXPECT_NEAR(c2.r, c0.r, 0.02f);
    EXPECT_NEAR(c2.g, c0.g, 0.02f);
    const Color h0 = at(clean, handle), h1 = at(bloody, handle);
    EXPECT_NEAR(h1.r, h0.r, 0.02f) << "the handle takes no blood";
    EXPECT_LT(h0.b - h0.r, 0.3f) << "the handle is drawn, not the blue background";
    Tweens::KillAll();
    scene.Clear();
    RenderSettings::Reset();
}

}  // namespace
