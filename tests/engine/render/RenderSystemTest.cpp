/*
 * Builds small scenes, lets RenderSystem turn them into a frame and inspects that frame in
 * NullRenderer, so no picture is drawn. The tests cover which renderers become draw items, where
 * projected decals land and which surface they are tied to, and what happens to particles and to a
 * frame without a camera. Camera projection and the resolving of light settings are checked as
 * well. RenderSettings is shared between tests, so the fixture resets it before each.
 */
#include "render/RenderSystem.h"

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/Decal.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/NullRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/Screenshot.h"
#include "render/Texture.h"

using namespace Engine;

// What the render system hands the backend, seen through the Null renderer.
class RenderSystemTest : public ::testing::Test {
protected:
    // The camera stands 5 up and 5 back, tilted down by 45 degrees, so it looks straight at the
    // origin, where the tests put their objects.
    void SetUp() override {
        RenderSettings::Reset();
        auto& cam = scene.CreateGameObject("Camera");
        camera = &cam.AddComponent<Camera>();
        cam.GetTransform().SetPosition({0, 5, -5});
        cam.GetTransform().SetEulerAngles({45, 0, 0});
        lit = std::make_shared<Material>();
        lit->SetName("Lit");
    }
    // Objects made here share the fixture's lit material, so a test that wants to change one of
    // them alone must go through GetMaterial, which makes a copy.
    MeshRenderer& Add(const char* name, Vector3 pos, PrimitiveType type = PrimitiveType::Box) {
        auto& o = scene.CreateGameObject(name);
        o.GetTransform().SetPosition(pos);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Primitive(type));
        r.SetSharedMaterial(lit);
        return r;
    }
    // Renders once and returns what the backend received. Calling it again renders again, which is
    // why the tests change something and then ask for a new frame.
    const RenderFrame& Frame() {
        system.OnRender();
        return null.LastFrame();
    }
    Scene scene;
    Camera* camera = nullptr;
    std::shared_ptr<Material> lit;
    // Declared before the system because members are built in order of declaration, and the
    // system's constructor takes a reference to this renderer.
    NullRenderer null{270, 480};
    RenderSystem system{null};
};

TEST_F(RenderSystemTest, OnlyEnabledVisibleRenderersAreDrawnOnePerMaterial) {
    auto& a = Add("A", {0, 0, 0});
    auto& hidden = Add("Disabled", {1, 0, 0});
    hidden.SetEnabled(false);
    Add("Inactive", {-1, 0, 0}).GetGameObject().SetActive(false);
    Add("Behind", {0, 0, -20});
    auto& two = Add("Two", {0, 0, 2});
    two.SetSharedMaterials({lit, lit});  // the box has one submesh: the second material draws it again
    Add("NoMaterial", {0, 0, 1}).SetSharedMaterials({});

    const RenderFrame& f = Frame();
    // A gives one item and Two gives two, one per material. The disabled, inactive and
    // material-less ones give none, nor does the one at z = -20 behind the camera.
    ASSERT_EQ(f.items.size(), 3u);
    EXPECT_EQ(f.items[0].model, a.GetTransform().LocalToWorldMatrix());
    EXPECT_EQ(null.FramesPresented(), 1);
    EXPECT_FLOAT_EQ(camera->Aspect(), 270.f / 480.f) << "the camera follows the renderer's size";

    // The same scene gains one item, so it was the switch that kept this renderer out and not its
    // place.
    hidden.SetEnabled(true);
    EXPECT_EQ(Frame().items.size(), 4u);
}

TEST_F(RenderSystemTest, ProjectedDecalsLieOnTheFirstReceiverBelowThem) {
    // The table is 1 high and centred at -0.5, so its top is at y = 0; the finger's box, centred
    // at 0.5, has its top at y = 1. These are the heights the decals must land on.
    Add("Table", {0, -0.5f, 0}).GetGameObject().GetTransform().SetLocalScale({10, 1, 10});
    auto& plate = Add("Plate", {3, 0.5f, 0});  // excluded from decals: the projection passes through it
    // GetMaterial copies the shared material for the plate; raising the queue on the shared one
    // would take the table and the finger out of the receivers too.
    plate.GetMaterial()->SetRenderQueue(2101);
    Add("Finger", {0, 0.5f, 0});

    auto mark = std::make_shared<Material>(ShaderKind::UnlitTransparent);
    auto decal = [&](Vector3 at) -> Decal& {
        auto& o = scene.CreateGameObject("Aim");
        o.GetTransform().SetPosition(at);
        auto& d = o.AddComponent<Decal>();
        d.material = mark;
        d.size = {0.5f, 0.5f};
        d.projectionDistance = 5.f;
        return d;
    };
    decal({0.2f, 3.f, 0.1f});  // above the finger's top
    decal({3.f, 3.f, 0.f});    // above the excluded plate: on the table under it
    // The table reaches from x = -5 to 5, so at x = 30 the projection meets nothing and the decal
    // is left out of the frame.
    decal({30.f, 3.f, 0.f});   // above nothing
    auto& flat = decal({-2.f, 0.001f, 0.f});
    flat.projectionDistance = 0.f;  // laid where it stands

    std::vector<Vector3> decals;
    std::vector<std::uint8_t> targets;
    // The plate's mark starts at a value it must not end with, so the check for 0 also proves that
    // the plate was found among the items.
    std::uint8_t tableMark = 0, fingerMark = 0, plateMark = 0xFF;
    for (auto& item : Frame().items) {
        if (item.kind == DrawKind::Decal) {
            // The fourth column of a model matrix is its translation. It gives the decal's final
            // place and tells the table, the finger and the plate apart below.
            decals.push_back(Vector3(item.model[3]));
            targets.push_back(item.stencil);
        } else if (Vector3(item.model[3]) == Vector3(0, -0.5f, 0)) {
            tableMark = item.stencil;
        } else if (Vector3(item.model[3]) == Vector3(0, 0.5f, 0)) {
            fingerMark = item.stencil;
        } else {
            plateMark = item.stencil;
        }
    }
    ASSERT_EQ(decals.size(), 3u);
    EXPECT_NEAR(decals[0].y, 1.f, 1e-4f);
    EXPECT_NEAR(decals[0].x, 0.2f, 1e-4f);
    EXPECT_NEAR(decals[1].y, 0.f, 1e-4f);
    EXPECT_NEAR(decals[2].y, 0.001f, 1e-6f);
    // Each projected decal draws only on the surface it was laid on; the flat one on any receiver.
    EXPECT_EQ(plateMark, 0);
    // Two receivers with the same mark would let a decal on the finger also show on the table.
    EXPECT_NE(tableMark, fingerMark);
    EXPECT_EQ(targets, (std::vector<std::uint8_t>{fingerMark, tableMark, 0}));
    EXPECT_TRUE(tableMark & kStencilReceiver);
}

TEST_F(RenderSystemTest, ParticlesOfTheUIAreLeftToItAndNoCameraGivesABlackFrame) {
    auto& fx = scene.CreateGameObject("Fx").AddComponent<ParticleSystem>();
    fx.emission.bursts = {{0.f, 5}};
    fx.Play();
    fx.Simulate(0.01f);
    EXPECT_EQ(Frame().particles.size(), 1u);
    // Five particles make five quads of four vertices, all in a single batch.
    EXPECT_EQ(null.LastFrame().particles[0].vertices.size(), 20u);
    // With this set the system must leave the particles out of its own frame, or the UI would draw
    // them a second time.
    fx.drawnByUI = true;
    EXPECT_TRUE(Frame().particles.empty());

    camera->SetEnabled(false);
    const RenderFrame& f = Frame();
    EXPECT_FALSE(f.camera.clearWithSkybox);
    EXPECT_EQ(f.camera.clearColor, Color::Black());
    EXPECT_TRUE(f.items.empty());

    LogCapture log;
    // The Null renderer has no pixels to give, so saving must fail with false and a logged error,
    // not with an exception.
    EXPECT_FALSE(Screenshot::Save("/tmp/none.png"));
    EXPECT_TRUE(log.Contains("the Null renderer has no picture", LogLevel::Error));
}

TEST_F(RenderSystemTest, ScreenPointsAndRaysAgree) {
    camera->SetPixelSize({270, 480});
    Vector3 world(0.7f, 0.2f, 1.5f);
    Vector3 screen = camera->WorldToScreenPoint(world);
    // Projects a world point to the screen and casts a ray back through that pixel; the ray must
    // pass through the point. A dot product this close to 1 means the two directions agree to
    // within about a quarter of a degree.
    Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    Vector3 toPoint = glm::normalize(world - ray.origin);
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
    // A point straight ahead lands in the middle of the picture, 270 / 2 = 135 and 480 / 2 = 240,
    // and its z is the distance of 3 units in front of the camera.
    Vector3 centre = camera->WorldToScreenPoint(camera->GetTransform().Position() +
                                                camera->GetTransform().Forward() * 3.f);
    EXPECT_NEAR(centre.x, 135.f, 1e-3f);
    EXPECT_NEAR(centre.y, 240.f, 1e-3f);
    EXPECT_NEAR(centre.z, 3.f, 1e-4f);
    // Right in the world is right on the screen, up is up (the left-handed frame kept on screen).
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, camera->WorldToScreenPoint({0, 0, 0}).x);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, camera->WorldToScreenPoint({0, 0, 0}).y);
}

TEST_F(RenderSystemTest, RenderSettingsResolveTheSunProbeAndReflection) {
    auto& a = scene.CreateGameObject("Lamp").AddComponent<Light>();
    auto& b = scene.CreateGameObject("Sun").AddComponent<Light>();
    b.intensity = 2.f;
    EXPECT_FLOAT_EQ(RenderSettings::Resolve().sunIntensity, 1.f) << "no sun set: the first light";
    RenderSettings::sun = &b;
    EXPECT_FLOAT_EQ(RenderSettings::Resolve().sunIntensity, 2.f);
    // A sun that was set but is switched off is not replaced by the lamp. Falling back happens
    // just when none is set or the set one has been destroyed.
    b.SetEnabled(false);
    EXPECT_FALSE(RenderSettings::Resolve().hasSun) << "a switched-off sun gives no light";
    Destroy(&b.GetGameObject());
    // Destroy leaves the object in a queue; the light is gone once the queue has been processed,
    // so this must come before the settings are resolved again.
    scene.ProcessDestroyQueue();
    EXPECT_TRUE(RenderSettings::Resolve().hasSun) << "a destroyed sun falls back to the other light";
    (void)a;

    SphericalHarmonicsL2 probe;
    probe.AddAmbientLight({0.2f, 0.4f, 0.6f, 1.f});
    // Ambient light has no direction, so the probe must give the same colour whichever way it is
    // asked.
    for (Vector3 d : {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)}) {
        Color c = probe.Evaluate(d);
        EXPECT_NEAR(c.r, 0.2f, 1e-5f);
        EXPECT_NEAR(c.b, 0.6f, 1e-5f);
    }

    auto face = std::make_shared<Texture>(2, 2);  // white
    RenderSettings::customReflection = std::make_shared<Cubemap>();
    // The six faces share one white texture, so whatever way the cubemap is reduced to a single
    // colour, the answer is white.
    RenderSettings::customReflection->faces = {face, face, face, face, face, face};
    RenderSettings::defaultReflectionMode = DefaultReflectionMode::Custom;
    FrameLighting L = RenderSettings::Resolve();
    EXPECT_FALSE(L.reflectionFromSky);
    EXPECT_EQ(L.reflectionColor, Color::White());
    RenderSettings::Reset();
    EXPECT_TRUE(RenderSettings::Resolve().reflectionFromSky);
}
