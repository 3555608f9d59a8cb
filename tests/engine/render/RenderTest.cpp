/*
 * Draws real frames with the window's GLES renderer and reads the pixels back. One group checks
 * colours at chosen places in a sample scene and its UI. Another follows what the renderer keeps
 * between frames or starts: uploaded textures, built programs, the last scene and the shadow map.
 * Those tests compare a frame made from kept state with one drawn from scratch, byte for byte. The
 * rest cover damaged input, cutoff and depth. RenderSettings outlives each test, so tests that
 * change it reset it at both ends.
 */
#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "gui/Canvas.h"
#include "gui/Image.h"
#include "gui/Text.h"
#include "gui/UISystem.h"
#include "render/Camera.h"
#include "render/Decal.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render/Window.h"

using namespace Engine;

namespace {

std::shared_ptr<Material> Lit(Color c, ShaderKind kind = ShaderKind::Lit) {
    auto m = std::make_shared<Material>(kind);
    m->SetColor(c);
    return m;
}

// Pixel at a world point as the camera shows it.
Color At(const Image& img, const Camera& cam, Vector3 world, int radius = 2) {
    // Screen points count y from the bottom, image rows from the top, hence the flip: in a picture
    // 480 high, y = 240 is row 239. The result is the mean of a square of 2 * radius + 1 pixels, 5
    // by 5 by default, so a single odd pixel at an edge weighs little.
    Vector3 s = cam.WorldToScreenPoint(world);
    int x = int(s.x), y = img.height - 1 - int(s.y);
    return img.Average(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1);
}

// Puts a colour into the messages of failed checks, with two decimals per channel and without
// alpha.
std::string Describe(const Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

// A window of its own size for a test, drawn as fast as it goes.
WindowSettings Small(int width = 32, int height = 32) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.framePacing = false;
    return settings;
}

// A camera 5 units before the origin looking along z, over a plain blue background.
void AddCameraOverBlue(Scene& scene) {
    auto& camObj = scene.CreateGameObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = {0.f, 0.f, 1.f, 1.f};
    camObj.GetTransform().SetPosition({0, 0, -5});
}

// A camera looking down at a scene and a sun over it, as the kept-picture tests set them up.
GameObject& AddCameraAndSun(Scene& scene, Vector3 cameraAt, Vector3 cameraAngles, Vector3 sunAngles) {
    auto& camera = scene.CreateGameObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>().fieldOfView = 50.f;
    camera.GetTransform().SetPosition(cameraAt);
    camera.GetTransform().SetEulerAngles(cameraAngles);
    auto& sunObj = scene.CreateGameObject("Sun");
    auto& sun = sunObj.AddComponent<Light>();
    sunObj.GetTransform().SetEulerAngles(sunAngles);
    // The settings keep this sun after the function returns, and are shared by the whole program,
    // so a test that calls it resets them when it is done.
    RenderSettings::sun = &sun;
    // The camera's object is returned so that a test can move it between frames.
    return camera;
}

}  // namespace

// A lit table with primitives under fog and a gradient sky, a decal, an excluded plate and a particle
// burst, drawn headless by the GLES3 backend and checked region by region.
TEST(RenderTest, DrawsTheSampleSceneToAPng) {
    // A quarter of the 1080 by 1920 units the UI is laid out in, which makes the conversion to
    // pixels below a plain factor of 0.25.
    const WindowSettings settings = Small(270, 480);
    std::unique_ptr<Window> window;
    ASSERT_NO_THROW(window = std::make_unique<Window>(settings));
    ASSERT_EQ(window->Width(), 270);
    RenderSettings::Reset();
    Scene scene;

    auto& camObj = scene.CreateGameObject("Main Camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    cam.fieldOfView = 50.f;
    camObj.GetTransform().SetPosition({0, 5, -7});
    camObj.GetTransform().SetEulerAngles({20, 0, 0});

    auto& sunObj = scene.CreateGameObject("Sun");
    auto& sun = sunObj.AddComponent<Light>();
    sun.intensity = 1.1f;
    sun.color = {1.f, 0.96f, 0.9f, 1.f};
    sunObj.GetTransform().SetEulerAngles({50, -30, 0});
    RenderSettings::sun = &sun;

    auto sky = std::make_shared<Material>(ShaderKind::Skybox);
    sky->SetColor("_SkyColor", {0.1f, 0.3f, 0.8f, 1.f});
    sky->SetColor("_HorizonColor", {0.75f, 0.8f, 0.85f, 1.f});
    sky->SetColor("_GroundColor", {0.3f, 0.25f, 0.2f, 1.f});
    RenderSettings::skybox = sky;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = {0.35f, 0.4f, 0.5f, 1.f};
    RenderSettings::ambientEquatorColor = {0.3f, 0.3f, 0.3f, 1.f};
    RenderSettings::ambientGroundColor = {0.15f, 0.12f, 0.1f, 1.f};
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = {0.75f, 0.8f, 0.85f, 1.f};
    // Fog starts 8 units away and is full at 24. The far red box's probe is about 15.6 from the
    // camera, so (15.6 - 8) / 16, a little under half of its colour, is fog. That is where the
    // blue checked for it below comes from.
    RenderSettings::fogStartDistance = 8.f;
    RenderSettings::fogEndDistance = 24.f;

    auto add = [&](const char* name, PrimitiveType type, Vector3 pos, Vector3 scale,
                   std::shared_ptr<Material> m) -> MeshRenderer& {
        auto& o = scene.CreateGameObject(name);
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Primitive(type));
        r.SetSharedMaterial(std::move(m));
        return r;
    };
    // Half a unit thick and centred at -0.25, so the top of the table is at y = 0 and the decals
    // can be placed in plain world heights.
    add("Table", PrimitiveType::Box, {0, -0.25f, 2}, {8, 0.5f, 14}, Lit({0.55f, 0.35f, 0.2f, 1.f}));
    add("Sphere", PrimitiveType::Sphere, {-1.5f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, Lit({0.85f, 0.1f, 0.1f, 1.f}));
    add("Box", PrimitiveType::Box, {1.5f, 0.5f, 0}, {1, 1, 1}, Lit({0.1f, 0.2f, 0.85f, 1.f}));
    add("Cylinder", PrimitiveType::Cylinder, {0, 0.5f, 2.5f}, {0.8f, 0.5f, 0.8f},
        Lit({0.1f, 0.7f, 0.2f, 1.f}));
    add("Far", PrimitiveType::Box, {0, 0.5f, 8.5f}, {1.5f, 1, 1}, Lit({0.85f, 0.1f, 0.1f, 1.f}));
    // A plate that decals must not draw on (moved past the decal queue, as ExcludeFromGDecal does).
    auto& plate = add("Plate", PrimitiveType::Box, {1.0f, 0.0f, -1.3f}, {1.2f, 0.002f, 1.2f},
                      Lit({0.9f, 0.9f, 0.9f, 1.f}));
    // This sets the queue on the plate's own copy of its material, taken from GetMaterial.
    plate.GetMaterial()->SetRenderQueue(2101);

    auto mark = std::make_shared<Material>(ShaderKind::UnlitTransparent);
    mark->SetColor({0.05f, 0.05f, 0.05f, 0.9f});
    auto& decalObj = scene.CreateGameObject("HitMark");
    // With a width of 1.6 around x = 0.4 the mark reaches from -0.4 to 1.2, while the plate covers
    // 0.4 to 1.6. It therefore crosses the plate's edge, and one decal shows both cases: drawn on
    // the table, left out on the plate.
    decalObj.GetTransform().SetPosition({0.4f, 0.001f, -1.3f});
    auto& decal = decalObj.AddComponent<Decal>();
    decal.material = mark;
    decal.size = {1.6f, 0.8f};

    // An aim marker projected down onto the sphere: it lies on the sphere only, not on the table.
    auto aimMat = std::make_shared<Material>(ShaderKind::UnlitTransparent);
    aimMat->SetColor({0.1f, 0.9f, 0.9f, 1.f});
    auto& aimObj = scene.CreateGameObject("Aim");
    // The projection goes 4 units down from y = 3 and so could reach the table at 0, but it meets
    // the sphere first. The sphere's radius is 0.6 around y = 0.6, which puts its top at 1.2.
    aimObj.GetTransform().SetPosition({-1.5f, 3.f, 0.f});
    auto& aim = aimObj.AddComponent<Decal>();
    aim.material = aimMat;
    aim.size = {0.7f, 0.7f};
    aim.projectionDistance = 4.f;

    auto& fxObj = scene.CreateGameObject("Burst");
    fxObj.GetTransform().SetPosition({-1.4f, 2.4f, 1.5f});
    fxObj.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& fx = fxObj.AddComponent<ParticleSystem>();
    // A fixed seed gives the same directions on each run, so the pixels probed below do not change
    // from run to run.
    fx.SetRandomSeed(7);
    fx.main.loop = false;
    fx.main.startLifetime = 2.f;
    fx.main.startSpeed = 0.6f;
    fx.main.startSize = 0.35f;
    fx.main.startColor = Color{1.f, 0.95f, 0.3f, 1.f};
    fx.emission.rateOverTime = 0.f;
    fx.emission.bursts = {{0.f, 40}};
    fx.shape.shapeType = ParticleSystemShapeType::Sphere;
    fx.shape.radius = 0.3f;
    fx.Play();
    // After 0.3 s of a 2 s lifetime the whole burst of 40 is still alive, spread just enough to
    // fill the place that is probed.
    fx.Simulate(0.3f);
    ASSERT_EQ(fx.particleCount(), 40);

    RenderSystem system(window->GetRenderer());
    system.OnRender();
    EXPECT_EQ(window->GetRenderer().Stats().drawCalls, 10);  // 6 meshes, 2 decals, particles, sky

    Image img;
    ASSERT_TRUE(window->GetRenderer().ReadPixels(img));
    ASSERT_EQ(img.width, 270);
    ASSERT_EQ(img.height, 480);
    const std::string out = std::string(RENDER_TEST_OUTPUT_DIR) + "/render_scene.png";
    // The picture is also written out, so a failed colour check can be looked at.
    EXPECT_TRUE(img.SavePng(out));

    // The probes lie on surfaces the camera can see. The red one is about 0.6 from the sphere's
    // centre, which is its radius, on the side towards the camera; the blue, green and far ones
    // are on the tops of their shapes.
    auto red = At(img, cam, {-1.35f, 0.55f, -0.58f}), blue = At(img, cam, {1.5f, 1.0f, 0.f});
    auto green = At(img, cam, {0.f, 1.0f, 2.5f}), table = At(img, cam, {2.5f, 0.f, 3.f});
    auto far = At(img, cam, {0.f, 1.0f, 8.2f}), skyTop = img.Average(100, 2, 70, 4);
    auto onTable = At(img, cam, {-0.1f, 0.001f, -1.3f}), onPlate = At(img, cam, {1.2f, 0.001f, -1.3f});
    auto particles = At(img, cam, {-1.4f, 2.4f, 1.5f}, 1);
    // The second point is within the marker's square of 0.7 but off the sphere: 0.3 to the side
    // and 0.3 back the surface has already dropped to about 1.02, so at a height of 1.2 the view
    // passes over it to what lies behind.
    auto aimOnSphere = At(img, cam, {-1.5f, 1.2f, 0.f}, 1), aimBeside = At(img, cam, {-1.2f, 1.2f, 0.3f}, 1);
    SCOPED_TRACE("red " + Describe(red) + " blue " + Describe(blue) + " green " + Describe(green) +
                 " table " + Describe(table) + " far " + Describe(far) + " sky " + Describe(skyTop) +
                 " decal " + Describe(onTable) + " plate " + Describe(onPlate) + " particles " +
                 Describe(particles));
    EXPECT_GT(red.r, 0.45f);
    // Ratios between channels are used where the brightness depends on the light: a red surface
    // stays far redder than green whether it is lit strongly or weakly.
    EXPECT_GT(red.r, red.g * 2.5f);
    EXPECT_GT(blue.b, blue.r * 2.f);
    EXPECT_GT(green.g, green.r * 2.f);
    EXPECT_GT(table.r, table.g);
    EXPECT_GT(table.g, table.b);
    EXPECT_GT(far.b, 0.4f) << "fog pulls the far red box towards the fog colour";
    EXPECT_GT(skyTop.b, skyTop.r) << "the gradient sky is blue at the top";
    EXPECT_LT(onTable.r, 0.2f) << "the dark decal lies on the table";
    EXPECT_GT(onPlate.r, 0.6f) << "and not on the excluded plate";
    EXPECT_GT(particles.r, 0.7f);
    EXPECT_GT(particles.g, 0.6f);
    EXPECT_GT(aimOnSphere.b, 0.8f) << "the projected marker shows on the sphere " << Describe(aimOnSphere);
    EXPECT_GT(aimBeside.r, aimBeside.b) << "and not beside it " << Describe(aimBeside);

    // The heads-up display over the same frame: a translucent panel with a label, a picture and a
    // filled bar, drawn after the scene.
    UISystem ui;
    auto& canvasObj = scene.CreateUIObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    // Places an element by its centre, measured from the middle of the canvas with y upwards, and
    // by its size, both in the 1080 by 1920 reference units.
    auto box = [&](const char* name, Vector2 centre, Vector2 size) -> GameObject& {
        auto& o = scene.CreateUIObject(name, &canvasObj.GetTransform());
        o.GetRectTransform()->SetAnchoredPosition(centre);
        o.GetRectTransform()->SetSizeDelta(size);
        return o;
    };
    const Color panelColor{0.05f, 0.05f, 0.1f, 0.6f}, fillColor{0.2f, 0.85f, 0.3f, 1.f};
    box("Panel", {0, 700}, {1000, 400}).AddComponent<UI::Image>().SetColor(panelColor);
    auto& label = box("Level", {0, 800}, {900, 120}).AddComponent<UI::Text>();
    label.SetText("Level 7");
    label.SetFontSize(90);
    label.SetColor(Color::White());
    label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    auto icon = std::make_shared<Texture>(8, 8);
    // A pixel takes four bytes. Red, green and blue are set here, and the fourth, alpha, is left
    // as the texture was created.
    for (std::size_t i = 0; i < icon->MutablePixels().size(); i += 4) {
        icon->MutablePixels()[i] = 250;
        icon->MutablePixels()[i + 1] = 200;
        icon->MutablePixels()[i + 2] = 30;
    }
    icon->Apply();
    auto& picture = box("Knife", {-380, 600}, {120, 120}).AddComponent<UI::Image>();
    picture.SetSprite(Sprite::Create(icon));
    box("Track", {80, 600}, {640, 60}).AddComponent<UI::Image>().SetColor({0.3f, 0.3f, 0.3f, 1.f});
    // The same box as the track, drawn after it. It spans x = 80 - 320 = -240 to 400, so a fill of
    // 0.5 ends at x = 80 and the grey track shows beyond that.
    auto& fill = box("Fill", {80, 600}, {640, 60}).AddComponent<UI::Image>();
    fill.SetColor(fillColor);
    fill.SetType(UI::ImageType::Filled);
    fill.SetFillMethod(UI::FillMethod::Horizontal);
    fill.SetFillAmount(0.5f);
    // The UI has to be attached before the frame is rendered to be part of it; detaching
    // afterwards ends its tie to the window's renderer.
    ui.AttachRenderer(window->GetRenderer());
    system.OnRender();
    ui.DetachRenderer();
    Image hud;
    ASSERT_TRUE(window->GetRenderer().ReadPixels(hud));
    EXPECT_TRUE(hud.SavePng(std::string(RENDER_TEST_OUTPUT_DIR) + "/render_scene_hud.png"));

    // Reference 1080x1920 units to this 270x480 picture (rows from the top).
    auto ref = [&](Vector2 centre, Vector2 size) {
        // For centre (-400, 700) and size 40 the left edge is (540 - 400 - 20) * 0.25 = 30 and the
        // top (960 - 700 - 20) * 0.25 = 60, with 10 pixels to a side. That is the very square read
        // from the first picture for comparison.
        float s = 0.25f;
        int x = int((540.f + centre.x - size.x / 2) * s), y = int((960.f - centre.y - size.y / 2) * s);
        return hud.Average(x, y, std::max(1, int(size.x * s)), std::max(1, int(size.y * s)));
    };
    // The same pixels without and with the panel. At alpha 0.6 about 40 percent of the scene
    // remains plus 0.03 of the panel's own red, which is darker than 0.6 of the scene but not
    // black.
    Color under = img.Average(30, 60, 10, 10), over = ref({-400, 700}, {40, 40});
    SCOPED_TRACE("under " + Describe(under) + " panel " + Describe(over));
    EXPECT_LT(over.r, under.r * 0.6f) << "the panel darkens the scene";
    EXPECT_GT(over.r, 0.05f) << "and the scene shows through it";
    // The bar's probes stay clear of its middle at x = 80: the filled one covers -160 to -40, the
    // empty one 240 to 360.
    Color iconColor = ref({-380, 600}, {60, 60}), filled = ref({-100, 600}, {120, 30}),
          empty = ref({300, 600}, {120, 30});
    EXPECT_GT(iconColor.r, 0.9f);
    EXPECT_GT(iconColor.g, 0.7f);
    EXPECT_GT(filled.g, 0.75f);
    EXPECT_LT(empty.g, 0.4f) << "the bar is filled halfway";
    // Counts bright pixels where the upper part of the label lies; its centre is at row (960 -
    // 800) / 4 = 40. White glyphs must leave some there, but the 30 by 190 strip has 5700 pixels,
    // so a solid block in place of letters would break the upper bound.
    int ink = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 40; x < 230; ++x) ink += hud.GetPixel(x, y).r > 0.8f ? 1 : 0;
    EXPECT_GT(ink, 80) << "the label's glyphs";
    EXPECT_LT(ink, 3000);
    RenderSettings::Reset();
}

TEST(RenderTest, ADamagedMeshIsReportedOnceAndNotDrawn) {
    const WindowSettings settings = Small(64, 64);
    Window window(settings);
    Mesh broken;
    broken.SetName("broken");
    broken.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken.normals.assign(3, {0, 0, -1});
    // Index 7 does not exist among three vertices. The frame is put together by hand, so the mesh
    // reaches the renderer as it is and the renderer itself has to notice.
    broken.SetTriangles({0, 1, 7});
    Material m;
    RenderFrame frame;
    frame.camera.clearWithSkybox = false;
    frame.items.push_back({DrawKind::Mesh, &broken, 0, &m, Matrix4(1.f), 2000});
    LogCapture log;
    // Rendered twice because the error must appear in the log once, not once per frame.
    window.GetRenderer().Render(frame);
    window.GetRenderer().Render(frame);
    auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("mesh broken: index 7 beyond 3 vertices"), std::string::npos) << errors[0];
    // The damaged item is skipped in the second frame as well, although nothing more is said about
    // it.
    EXPECT_EQ(window.GetRenderer().Stats().drawCalls, 0);
}

namespace {

// Makes a picture of one colour: w * h pixels of four bytes each, in rows without padding, opaque
// unless an alpha is given.
Image Solid(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, a});
    return image;
}

// The texture over the whole screen, as a UI image would draw it.
RenderFrame FullScreenPicture(const Texture& texture, const Mesh& mesh, const Material& material) {
    // The frame holds plain pointers to the texture, mesh and material, so the caller must keep
    // these alive as long as it renders the frame. The quad of 32 by 32 covers a window of Small's
    // default size and no larger one.
    RenderFrame frame;
    frame.camera.clearWithSkybox = false;
    frame.items.push_back({DrawKind::Mesh, &mesh, 0, &material, Matrix4(1.f), 2000});
    UIDrawBatch batch;
    batch.texture = &texture;
    batch.AddQuad({0, 0}, {32, 32}, {0, 0}, {1, 1}, Color::White());
    frame.ui.push_back(batch);
    return frame;
}

}  // namespace

// A loaded picture leaves the CPU once uploaded, and a context made later still gets it back from
// its source; one without a source keeps its pixels.
TEST(RenderTest, AReleasedPictureComesBackForALaterContext) {
    Texture texture(Solid(4, 4, 255, 0, 0));
    texture.SetReleasePixelsOnUpload(true);
    // Counts how often the source is asked, which tells a picture that was kept from one that was
    // read again.
    int reads = 0;
    texture.SetPixelSource([&] {
        ++reads;
        return Solid(4, 4, 255, 0, 0);
    });
    Mesh mesh;
    Material material;
    const RenderFrame frame = FullScreenPicture(texture, mesh, material);
    for (int context = 0; context < 2; ++context) {
        // The window lives for one turn of the loop, so the second turn starts with a new context
        // that has none of the earlier uploads.
        Window window(Small());
        window.GetRenderer().Render(frame);
        EXPECT_TRUE(texture.PixelsReleased());
        // Whether a picture is opaque must still be known once its pixels are gone, as the
        // renderer asks this to decide if the scene beneath needs drawing.
        EXPECT_TRUE(texture.Opaque());
        Image picture;
        ASSERT_TRUE(window.GetRenderer().ReadPixels(picture));
        EXPECT_EQ(picture.GetPixel(16, 16), Color(1, 0, 0, 1)) << "context " << context;
    }
    // The first context uploads the pixels given at the start; the second finds them released and
    // asks the source, which makes one read in total.
    EXPECT_EQ(reads, 1);

    Texture kept(Solid(2, 2, 0, 0, 255));
    kept.SetReleasePixelsOnUpload(true);  // no source: nothing to read it back from
    Window window(Small());
    window.GetRenderer().Render(FullScreenPicture(kept, mesh, material));
    EXPECT_FALSE(kept.PixelsReleased());
    // Two by two pixels of four bytes are still there: 16 bytes.
    EXPECT_EQ(kept.Pixels().size(), 16u);
}

// A PNG's pixels are decoded for its first upload and dropped after it: a picture not yet drawn holds
// none. A body damaged past a sound header is reported once, naming the file, and draws blank.
TEST(RenderTest, APngIsDecodedOnlyForItsUpload) {
    const std::string folder = ::testing::TempDir();
    const std::string red = folder + "/deferred_red.png", cut = folder + "/deferred_cut.png";
    ASSERT_TRUE(Solid(4, 4, 255, 0, 0).SavePng(red));
    {
        std::FILE* in = std::fopen(red.c_str(), "rb");
        std::FILE* out = std::fopen(cut.c_str(), "wb");
        ASSERT_TRUE(in && out);
        // A PNG begins with 8 bytes of signature and 25 of header chunk, 33 in all. The first 48
        // bytes therefore keep the size readable but cut the picture data off after a few bytes.
        char head[48];
        std::fwrite(head, 1, std::fread(head, 1, sizeof head, in), out);
        // Both files are closed before anything loads the copy, since closing is what writes out
        // the buffered bytes.
        std::fclose(in);
        std::fclose(out);
    }
    EXPECT_THROW(Texture::LoadPng(folder + "/deferred_none.png"), std::runtime_error);

    auto texture = Texture::LoadPng(red);
    // The size is known already, although the pixels count as released: it comes from the header,
    // and decoding waits for a need.
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_TRUE(texture->PixelsReleased()) << "decoded before anything needs it";
    Mesh mesh;
    Material material;
    Window window(Small());
    window.GetRenderer().Render(FullScreenPicture(*texture, mesh, material));
    EXPECT_TRUE(texture->PixelsReleased());
    EXPECT_TRUE(texture->Opaque());
    Image picture;
    ASSERT_TRUE(window.GetRenderer().ReadPixels(picture));
    EXPECT_EQ(picture.GetPixel(16, 16), Color(1, 0, 0, 1));
    // GetPixel works on a released picture by fetching its pixels from the file again, so the file
    // has to stay in place while the texture is used.
    EXPECT_EQ(texture->GetPixel(1, 1), Color(1, 0, 0, 1)) << "read back from the file";

    // Loading succeeds because the header is intact; the damage comes to light when the first
    // frame needs the pixels.
    auto damaged = Texture::LoadPng(cut);
    LogCapture log;
    for (int frame = 0; frame < 2; ++frame)
        window.GetRenderer().Render(FullScreenPicture(*damaged, mesh, material));
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("deferred_cut.png"), std::string::npos) << errors[0];
    EXPECT_LE(errors.size(), 2u) << "reported again on a later frame";
}

// A frame that draws with every program: every kind of material, with and without reflection, the
// skin, the sky, the UI (plain and textured) and, where it runs, the edge filter.
struct EveryProgramFrame {
    // Owns the materials, because the frame's items refer to them by plain pointers. Seven kinds
    // with two reflectivities each and the skin material make 15.
    std::vector<std::shared_ptr<Material>> materials;
    RenderFrame frame;
    EveryProgramFrame() {
        const auto& sphere = Mesh::Primitive(PrimitiveType::Sphere);
        for (ShaderKind kind :
             {ShaderKind::Lit, ShaderKind::LitTint, ShaderKind::Unlit, ShaderKind::Transparent,
              ShaderKind::UnlitTransparent, ShaderKind::Particle, ShaderKind::ParticleAdditive})
            for (float reflectivity : {0.f, 0.5f}) {
                materials.push_back(Lit(Color(0.8f, 0.4f, 0.2f, 0.7f), kind));
                materials.back()->SetFloat("_Reflectivity", reflectivity);
            }
        materials.push_back(Lit(Color(0.9f, 0.7f, 0.6f, 1.f)));
        // This value above zero is what makes the last material the skin one.
        materials.back()->SetFloat("_Subsurface", 0.5f);
        frame.lighting.hasSun = true;
        // The queue goes with the kind of shader: 3000 for transparent ones and 2000 for the
        // others, as a real scene would hand them over.
        for (const auto& m : materials)
            frame.items.push_back({DrawKind::Mesh, sphere.get(), 0, m.get(), Matrix4(1.f),
                                   Shader::IsTransparent(m->Shader()) ? 3000 : 2000});
        UIDrawBatch plain, textured;
        // Both UI quads are small on purpose. One that covered the window and was opaque would let
        // the renderer skip the scene, and the mesh programs would not be used. The plain one has
        // no texture, the other the white one.
        plain.AddQuad({0, 0}, {8, 8}, {0, 0}, {1, 1}, Color(0, 0, 1, 0.5f));
        textured.texture = Texture::White().get();
        textured.AddQuad({8, 8}, {16, 16}, {0, 0}, {1, 1}, Color::White());
        frame.ui = {plain, textured};
    }
};

// Programs are built on their first draw: every one builds and draws without an error.
TEST(RenderTest, EveryProgramBuildsOnItsFirstDraw) {
    Window window(Small());
    // The filter has a program of its own, which is used just while the filter is on. The cast
    // gives null for another kind of renderer, and the test then goes on without it.
    if (auto* gles = dynamic_cast<GlesRenderer*>(&window.GetRenderer())) gles->SetEdgeFilter(true);
    EveryProgramFrame every;
    LogCapture log;
    window.GetRenderer().Render(every.frame);
    // Comparing with an empty list instead of checking for emptiness prints the logged errors when
    // this fails.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
    EXPECT_GE(window.GetRenderer().Stats().drawCalls, int(every.materials.size()));
}

// A start after the first loads its programs as the driver's binaries from the cache folder instead
// of compiling them, and draws exactly what they draw built from their sources; a kept binary that
// is damaged is reported, removed and built again, and the picture stays the same.
TEST(RenderTest, ProgramsKeptByAnEarlierStartDrawAsTheirSourcesDo) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // cache.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("render-program-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    const char* was = std::getenv("GAME_DATA_DIR");
    // Copied at once, because setenv may make the pointer that getenv returned invalid.
    const std::string before = was ? was : "";
    ::setenv("GAME_DATA_DIR", data.c_str(), 1);
    const std::filesystem::path kept = data / "cache" / "programs";
    // Each kept file with when it was written and what it holds.
    auto files = [&] {
        std::map<std::string, std::pair<std::filesystem::file_time_type, std::string>> out;
        // With an error code the iterator of a missing folder is simply empty, so a context that
        // stored nothing gives an empty map and not an exception.
        std::error_code none;
        for (const auto& e : std::filesystem::directory_iterator(kept, none)) {
            std::ifstream in(e.path(), std::ios::binary);
            out[e.path().filename().string()] = {std::filesystem::last_write_time(e.path(), none),
                                                 std::string(std::istreambuf_iterator<char>(in), {})};
        }
        return out;
    };
    EveryProgramFrame every;
    // Stands for one start of the program: a new window and context, one frame, then the window is
    // gone. What carries over to the next call is the cache folder. An error in the log fails the
    // test here, so a damaged cache may cause warnings but no errors.
    auto draw = [&](LogCapture& log) {
        Window window(Small());
        auto& renderer = window.GetRenderer();
        if (auto* gles = dynamic_cast<GlesRenderer*>(&renderer)) gles->SetEdgeFilter(true);
        renderer.Render(every.frame);
        renderer.Present();
        Image picture;
        EXPECT_TRUE(renderer.ReadPixels(picture));
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{});
        return picture;
    };

    LogCapture firstLog;
    const Image built = draw(firstLog);
    const auto stored = files();
    if (stored.empty()) {
        ::setenv("GAME_DATA_DIR", before.c_str(), 1);
        // GTEST_SKIP leaves the test at once, so the temporary folder is removed before it.
        std::filesystem::remove_all(data);
        GTEST_SKIP() << "this context keeps no program binaries";
    }
    EXPECT_GE(stored.size(), 10u) << "every program the frame used is kept";

    LogCapture secondLog;
    const Image loaded = draw(secondLog);
    EXPECT_EQ(loaded.pixels, built.pixels) << "a loaded program draws what its sources do";
    // The comparison includes the time of writing, so a file written again with the same content
    // would also be noticed.
    EXPECT_EQ(files(), stored) << "loaded, not compiled and written again";
    EXPECT_EQ(secondLog.Texts(LogLevel::Warning), std::vector<std::string>{});

    for (const auto& [name, file] : stored) {  // one byte of each changed in the middle
        std::string bytes = file.second;
        // An exclusive or with a mask that is not zero changes the byte whatever it was, and the
        // file keeps its length, so the damage cannot be seen from the size.
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5A);
        std::ofstream(kept / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    LogCapture damagedLog;
    const Image rebuilt = draw(damagedLog);
    EXPECT_EQ(rebuilt.pixels, built.pixels);
    const auto warnings = damagedLog.Texts(LogLevel::Warning);
    // One warning for each damaged file, and the first must name the cache folder so that it can
    // be found.
    EXPECT_EQ(warnings.size(), stored.size());
    if (!warnings.empty()) {
        EXPECT_NE(warnings[0].find(kept.string()), std::string::npos) << warnings[0];
    }
    const auto again = files();
    EXPECT_EQ(again.size(), stored.size());
    // Just the contents are compared here, as the files were written again and their times differ.
    // Equal bytes show that the damaged ones were replaced.
    for (const auto& [name, file] : again)
        EXPECT_EQ(file.second, stored.at(name).second) << name << " was not built and kept again";

    ::setenv("GAME_DATA_DIR", before.c_str(), 1);
    // A variable that was not set before is taken away again, so later tests do not find an empty
    // value in its place.
    if (before.empty()) ::unsetenv("GAME_DATA_DIR");
    std::filesystem::remove_all(data);
}

// An opaque picture over the whole screen hides the scene: it is not drawn. A translucent one, or
// one that leaves an edge uncovered, does not.
TEST(RenderTest, TheSceneUnderAnOpaqueFullScreenPictureIsNotDrawn) {
    Window window(Small());
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
    Material material;
    struct Case {
        std::uint8_t alpha;
        float right;
        int sceneDraws;
    };
    // An opaque quad over the full 32 pixels leaves no scene draw. An alpha of 128 lets the scene
    // through, and a right edge at 31 leaves one column open, so in both of these the scene's
    // single mesh must be drawn.
    for (const Case& c : {Case{255, 32.f, 0}, Case{128, 32.f, 1}, Case{255, 31.f, 1}}) {
        Texture texture(Solid(4, 4, 0, 255, 0, c.alpha));
        RenderFrame frame = FullScreenPicture(texture, *mesh, material);
        // The batch from FullScreenPicture is emptied and filled anew, because its quad has a
        // fixed size and this test varies the right edge.
        frame.ui[0] = {};
        frame.ui[0].texture = &texture;
        frame.ui[0].AddQuad({0, 0}, {c.right, 32}, {0, 0}, {1, 1}, Color::White());
        window.GetRenderer().Render(frame);
        // The count of draws includes the UI's batches. Taking them off leaves the scene's, as the
        // frame is cleared with a colour and has no sky to draw.
        EXPECT_EQ(window.GetRenderer().Stats().drawCalls - window.GetRenderer().Stats().uiBatches,
                  c.sceneDraws)
            << "alpha " << int(c.alpha) << ", right edge " << c.right;
    }
}

// Under a cover the scene's shaders and pictures are sent ahead, into a pixel the cover hides: its
// pictures are up before the cover lifts, and the frame it lifts shows the scene as a whole draw.
TEST(RenderTest, ASceneWarmedUnderACoverShowsAsAWholeDrawWould) {
    Window window(Small());
    auto& renderer = window.GetRenderer();
    auto mesh = Mesh::CreatePrimitive(PrimitiveType::Quad);
    auto pattern = std::make_shared<Texture>(Solid(8, 8, 200, 40, 90));
    auto material = Lit({1.f, 1.f, 1.f, 1.f});
    material->SetTexture(pattern);
    Texture cover(Solid(4, 4, 0, 255, 0));
    RenderFrame covered = FullScreenPicture(cover, *mesh, *material);
    // The same scene with the same pointers, just without the cover, so any upload in this frame
    // would be work that the covered frames did not do.
    RenderFrame open = covered;
    open.ui.clear();

    int uploadsUnderCover = 0;
    // Several covered frames, as the work may be spread over more than one. In each the scene must
    // count no draw, and the corner pixel must still show the cover's green, so the work done
    // beneath stays out of sight.
    for (int frame = 0; frame < 4; ++frame) {
        renderer.Render(covered);
        EXPECT_EQ(renderer.Stats().drawCalls - renderer.Stats().uiBatches, 0) << "covered frame " << frame;
        uploadsUnderCover += renderer.Stats().textureUploads;
        Image picture;
        ASSERT_TRUE(renderer.ReadPixels(picture));
        EXPECT_EQ(picture.GetPixel(0, 0), Color(0, 1, 0, 1)) << "covered frame " << frame;
    }
    EXPECT_GE(uploadsUnderCover, 2) << "the cover's picture and the scene's";

    renderer.Render(open);
    // Nothing is left to upload in the frame that lifts the cover, so it has no extra work for
    // pictures.
    EXPECT_EQ(renderer.Stats().textureUploads, 0);
    Image lifted, whole;
    ASSERT_TRUE(renderer.ReadPixels(lifted));
    auto* gles = dynamic_cast<GlesRenderer*>(&renderer);
    const bool filter = gles && gles->EdgeFilter();
    // Switching the filter, drawing once and switching back throws away what the renderer kept.
    // The last Render therefore starts from nothing, and the filter ends as it was, so both
    // pictures are made with the same setting.
    if (gles) gles->SetEdgeFilter(!filter);
    renderer.Render(open);
    if (gles) gles->SetEdgeFilter(filter);
    renderer.Render(open);
    ASSERT_TRUE(renderer.ReadPixels(whole));
    EXPECT_EQ(lifted.pixels, whole.pixels);
}

// With the edge filter the renderer keeps the last scene, and the window its last picture, and draws
// again only where something changed, in the scene or in the UI over it: every frame must still
// match the same frame drawn whole (the filter switched off and on throws the kept ones away).
TEST(RenderTest, TheKeptSceneRedrawsWhatMovesAsAWholeDrawWould) {
    const WindowSettings settings = Small(144, 192);
    Window window(settings);
    auto* gles = dynamic_cast<GlesRenderer*>(&window.GetRenderer());
    // Without the filter there is no kept scene to compare. A skipped test here does not mean that
    // partial drawing works.
    if (!gles || !gles->EdgeFilter()) GTEST_SKIP() << "no edge filter on this context";
    RenderSettings::Reset();
    Scene scene;
    auto& camObj = AddCameraAndSun(scene, {0, 6, -5}, {45, 0, 0}, {35, -60, 0});
    auto add = [&](PrimitiveType type, Vector3 pos, Vector3 scale, Color c) -> GameObject& {
        auto& o = scene.CreateGameObject("Thing");
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Primitive(type));
        r.SetSharedMaterial(Lit(c));
        return o;
    };
    add(PrimitiveType::Box, {0, -0.25f, 1}, {8, 0.5f, 10}, {0.55f, 0.35f, 0.2f, 1.f});
    auto& still = add(PrimitiveType::Box, {-1.5f, 0.5f, 0}, {1, 1, 1}, {0.1f, 0.2f, 0.85f, 1.f});
    auto& mover = add(PrimitiveType::Sphere, {1.5f, 2.5f, 0}, {0.6f, 0.6f, 0.6f}, {0.85f, 0.1f, 0.1f, 1.f});
    add(PrimitiveType::Cylinder, {0, 0.3f, 1.5f}, {0.4f, 0.3f, 0.4f}, {0.1f, 0.7f, 0.2f, 1.f});  // stays
    auto& nearLeft =
        add(PrimitiveType::Box, {-2.5f, 0.2f, -1.5f}, {0.4f, 0.4f, 0.4f}, {0.9f, 0.6f, 0.1f, 1.f});
    auto& farRight = add(PrimitiveType::Box, {2.5f, 0.2f, 4.f}, {0.4f, 0.4f, 0.4f}, {0.6f, 0.1f, 0.9f, 1.f});
    // A translucent panel over most of the scene, with a label and a bar on it.
    UISystem ui;
    auto& canvasObj = scene.CreateUIObject("Canvas");
    canvasObj.AddComponent<Canvas>();
    auto box = [&](const char* name, Vector2 centre, Vector2 size) -> GameObject& {
        auto& o = scene.CreateUIObject(name, &canvasObj.GetTransform());
        o.GetRectTransform()->SetAnchoredPosition(centre);
        o.GetRectTransform()->SetSizeDelta(size);
        return o;
    };
    // Stays over the scene and is translucent, so a change beneath it means the scene's part and
    // the panel over it must both be drawn again.
    auto& panel = box("Panel", {0, 0}, {900, 1600});
    panel.AddComponent<UI::Image>().SetColor({0.05f, 0.05f, 0.1f, 0.5f});
    auto& label = box("Level", {0, 700}, {900, 200}).AddComponent<UI::Text>();
    label.SetText("Level 7");
    label.SetFontSize(150);
    label.SetColor(Color::White());
    auto& fill = box("Fill", {0, -700}, {800, 120}).AddComponent<UI::Image>();
    fill.SetColor({0.2f, 0.85f, 0.3f, 0.8f});
    fill.SetType(UI::ImageType::Filled);
    fill.SetFillMethod(UI::FillMethod::Horizontal);
    fill.SetFillAmount(0.3f);
    ui.AttachRenderer(window.GetRenderer());
    RenderSystem system(window.GetRenderer());
    auto draw = [&] {
        system.OnRender();
        Image img;
        EXPECT_TRUE(window.GetRenderer().ReadPixels(img));
        return img;
    };
    // Draws the current state from scratch for comparison. The call must come after the kept
    // picture has been read, since it throws the kept state away. It also leaves a fresh kept
    // scene behind, so the next step starts from a correct picture and an error shows in the step
    // that caused it.
    auto whole = [&] {
        gles->SetEdgeFilter(false);
        system.OnRender();
        gles->SetEdgeFilter(true);
        return draw();
    };
    const int all = settings.width * settings.height;
    struct Step {
        const char* what;
        std::function<void()> change;
        bool partly;  // the scene drawn again only in part
    };
    // The steps build on one another: each changes the scene as the one before left it, so their
    // order is part of the test.
    const Step steps[] = {
        {"nothing changed", [] {}, true},
        {"the sphere moved over the table, under the still panel",
         [&] {
             mover.GetTransform().SetPosition({1.f, 2.2f, 0.5f});
         },
         true},
        {"the settled box started moving",
         [&] {
             still.GetTransform().SetPosition({-1.f, 0.8f, -0.5f});
         },
         true},
        {"the settled box changed colour",
         [&] {
             // The box gets its own material through GetMaterial, so neither its mesh nor its
             // place changes and the renderer has to notice the new colour alone.
             still.GetComponent<MeshRenderer>()->GetMaterial()->SetColor({0.9f, 0.9f, 0.1f, 1.f});
         },
         true},
        {"two far apart things moved at once, a still one between them",
         [&] {
             nearLeft.GetTransform().SetPosition({-2.3f, 0.2f, -1.4f});
             farRight.GetTransform().SetPosition({2.6f, 0.2f, 4.f});
         },
         true},
        {"the label changed over the still scene", [&] { label.SetText("Level 8"); }, true},
        {"the bar filled further", [&] { fill.SetFillAmount(0.7f); }, true},
        {"the bar filled and the sphere moved",
         [&] {
             fill.SetFillAmount(0.9f);
             mover.GetTransform().SetPosition({1.2f, 2.f, 0.2f});
         },
         true},
        {"the sphere rose out of sight",
         [&] {
             // Where a thing has left, what it hid has to be drawn again, including the ground
             // that was in its shadow; the next step brings it back into view.
             mover.GetTransform().SetPosition({1.2f, 6.f, 0.2f});
         },
         true},
        {"the sphere came down",
         [&] {
             mover.GetTransform().SetPosition({1.2f, 1.f, 0.2f});
         },
         true},
        {"the panel went away", [&] { panel.SetActive(false); }, true},
        {"the panel came back", [&] { panel.SetActive(true); }, true},
        {"the camera moved",
         [&] {
             // With the camera elsewhere, any pixel may have changed, so this is the one step in
             // which the whole scene must be drawn.
             camObj.GetTransform().SetPosition({0, 6.2f, -5});
         },
         false},
    };
    // The first frame has nothing kept to build on, so it is drawn before the steps and not
    // checked.
    draw();
    for (const Step& s : steps) {
        s.change();
        const Image kept = draw();
        // Copied before whole() is called, as that renders more frames and the numbers would then
        // be theirs.
        const FrameStats stats = window.GetRenderer().Stats();
        // The check works both ways: a partial step must draw fewer than 144 * 192 = 27648 pixels,
        // and the camera step must not.
        EXPECT_EQ(stats.scenePixelsDrawn < all, s.partly)
            << s.what << ": " << stats.scenePixelsDrawn << " of " << all << " pixels drawn";
        // Only a window that keeps its pixels through a swap (the offscreen driver's) is drawn in part.
        if (window.VideoDriver() == "offscreen") {
            EXPECT_EQ(stats.windowPixelsDrawn < all, s.partly)
                << s.what << ": " << stats.windowPixelsDrawn << " of " << all << " window pixels drawn";
        }
        const Image reference = whole();
        int differ = 0;
        // Counts differing bytes, four to a pixel, and none is allowed: a seam around a redrawn
        // part would show up here.
        for (std::size_t i = 0; i < kept.pixels.size(); ++i) differ += kept.pixels[i] != reference.pixels[i];
        EXPECT_EQ(differ, 0) << s.what;
    }
    ui.DetachRenderer();
    RenderSettings::Reset();
}

// The sun's shadow map is kept from frame to frame and drawn again only where casters came, went or
// moved: after any history of moves it must show what a new renderer drawing the scene once shows.
TEST(RenderTest, TheKeptShadowMapShowsWhatOneDrawnAtOnceWould) {
    const WindowSettings settings = Small(96, 128);
    RenderSettings::Reset();
    Scene scene;
    AddCameraAndSun(scene, {0, 7, -4}, {60, 0, 0}, {40, -50, 0});
    auto add = [&](PrimitiveType type, Vector3 scale, Color c) -> GameObject& {
        auto& o = scene.CreateGameObject("Thing");
        o.GetTransform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(Mesh::Primitive(type));
        r.SetSharedMaterial(Lit(c));
        return o;
    };
    // The floor that receives the shadows; with a height of 0.5 around -0.25 its top is at y = 0.
    add(PrimitiveType::Box, {10, 0.5f, 10}, {0.8f, 0.8f, 0.8f, 1.f})
        .GetTransform()
        .SetPosition({0, -0.25f, 1});
    // The order is the one used in Step::at: box, small box, sphere.
    GameObject* casters[] = {&add(PrimitiveType::Box, {1, 1, 1}, {0.1f, 0.2f, 0.85f, 1.f}),
                             &add(PrimitiveType::Box, {0.6f, 0.6f, 0.6f}, {0.2f, 0.7f, 0.2f, 1.f}),
                             &add(PrimitiveType::Sphere, {0.6f, 0.6f, 0.6f}, {0.85f, 0.1f, 0.1f, 1.f})};
    // Where the box, the small box and the sphere are (none when not in the scene), and how many
    // frames the renderer draws so.
    struct Step {
        const char* what;
        std::optional<Vector3> at[3];
        int frames;
    };
    const Vector3 box{-1.5f, 0.5f, 0}, small{1.2f, 0.3f, 1.5f}, sphere{0.5f, 1.5f, -0.5f};
    const Vector3 by{0.4f, 0.f, -0.3f};
    // Steps drawn for 3 or 4 frames let things come to rest, those drawn once catch them in
    // motion. The moves from one to the other, where a shadow could be left behind or forgotten,
    // are what the list goes through.
    const Step steps[] = {
        {"everything settled", {box, small, sphere}, 3},
        {"the sphere moving over the settled map", {box, small, sphere + by}, 1},
        {"the sphere moving on", {box, small, sphere + by * 2.f}, 1},
        {"the sphere come to rest", {box, small, sphere + by * 2.f}, 4},
        {"a settled box starting to move", {box + by, small, sphere + by * 2.f}, 1},
        {"one box gone while the other moves", {std::nullopt, small - by, sphere + by * 2.f}, 1},
        {"the box back, everything at rest", {box, small - by, sphere + by * 2.f}, 4},
    };
    auto show = [&](const Step& s) {
        // Sets all three casters each time, so a step gives the same scene whatever was shown
        // before. The replays depend on that, as they go back to the first step over and over.
        for (int k = 0; k < 3; ++k) {
            casters[k]->SetActive(s.at[k].has_value());
            if (s.at[k]) casters[k]->GetTransform().SetPosition(*s.at[k]);
        }
    };
    // Each step's picture after every step before it, and drawn at once by a renderer of its own.
    auto draw = [&](std::size_t upTo, bool history) {
        // The window is new in each call, so nothing kept in one picture's renderer can help the
        // other. For the third step the replay draws 3 + 1 + 1 = 5 frames, while the reference
        // draws that step once.
        Window window(settings);
        RenderSystem system(window.GetRenderer());
        for (std::size_t k = history ? 0 : upTo; k <= upTo; ++k) {
            show(steps[k]);
            for (int f = 0; f < (history ? steps[k].frames : 1); ++f) system.OnRender();
        }
        Image img;
        EXPECT_TRUE(window.GetRenderer().ReadPixels(img));
        return img;
    };
    for (std::size_t k = 0; k < std::size(steps); ++k) {
        const Image kept = draw(k, true);
        const Image reference = draw(k, false);
        int differ = 0;
        for (std::size_t i = 0; i < kept.pixels.size(); ++i) differ += kept.pixels[i] != reference.pixels[i];
        // Checked after each step and not just at the end, so the message names the first move
        // that left the map wrong.
        EXPECT_EQ(differ, 0) << steps[k].what;
    }
    RenderSettings::Reset();
}

// A transparent material's _Cutoff leaves out what is more transparent than it; without one every
// pixel is blended, however faint.
TEST(RenderTest, ATransparentMaterialsCutoffLeavesOutTheFainterPixels) {
    const WindowSettings settings = Small();
    Window window(settings);
    RenderSettings::Reset();
    Scene scene;
    AddCameraOverBlue(scene);
    auto& ball = scene.CreateGameObject("Ball");
    ball.GetTransform().SetLocalScale({3, 3, 3});
    auto& renderer = ball.AddComponent<MeshRenderer>();
    renderer.SetMesh(Mesh::Primitive(PrimitiveType::Sphere));
    auto texture = std::make_shared<Texture>(Solid(4, 4, 255, 0, 0, 102));  // alpha 0.4
    RenderSystem system(window.GetRenderer());
    struct Case {
        ShaderKind kind;
        float cutoff;
        bool drawn;
    };
    // The texture's alpha is 0.4: a cutoff of 0.3 lies below it and keeps the pixels, one of 0.5
    // lies above and drops them, and 0 stands for no cutoff. Both transparent kinds are tried, as
    // each has to apply the value.
    for (const Case& c :
         {Case{ShaderKind::UnlitTransparent, 0.f, true}, Case{ShaderKind::UnlitTransparent, 0.3f, true},
          Case{ShaderKind::UnlitTransparent, 0.5f, false}, Case{ShaderKind::Transparent, 0.f, true},
          Case{ShaderKind::Transparent, 0.5f, false}}) {
        auto material = std::make_shared<Material>(c.kind);
        material->SetTexture(texture);
        material->SetFloat("_Cutoff", c.cutoff);
        renderer.SetSharedMaterial(material);
        system.OnRender();
        Image img;
        ASSERT_TRUE(window.GetRenderer().ReadPixels(img));
        // Red at alpha 0.4 leaves 0.6 of the blue background, well below the limit of 0.9 used
        // next; where the ball is left out the blue stays at 1.
        const Color centre = img.GetPixel(16, 16);
        // Blended over the blue, or the blue alone.
        EXPECT_EQ(centre.b < 0.9f, c.drawn)
            << "shader " << int(c.kind) << ", cutoff " << c.cutoff << ": " << Describe(centre);
    }
    RenderSettings::Reset();
}

// Without multisampling the window has no depth buffer: the scene keeps its own, with the edge
// filter on or off, and what stands in front still hides what lies behind it.
TEST(RenderTest, TheSceneHidesWhatLiesBehindWithTheFilterOnOrOff) {
    Window window(Small());
    auto* gles = dynamic_cast<GlesRenderer*>(&window.GetRenderer());
    // The cast comes first, so a renderer of another kind is skipped without asking it for its
    // samples.
    if (!gles || gles->Samples() > 0) GTEST_SKIP() << "a multisampled window draws the scene itself";
    // Starts at -1 so that a query which writes nothing cannot pass for the expected 0.
    GLint depthBits = -1;
    // The answer is about the framebuffer bound at this moment, so it is asked before any scene is
    // rendered.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 0);
    RenderSettings::Reset();
    Scene scene;
    AddCameraOverBlue(scene);
    // The far one first, so that only the depth test can keep the near one in front.
    auto add = [&](const char* name, float z, float size, std::uint8_t r, std::uint8_t g) {
        auto& o = scene.CreateGameObject(name);
        o.GetTransform().SetPosition({0, 0, z});
        o.GetTransform().SetLocalScale({size, size, size});
        auto material = std::make_shared<Material>(ShaderKind::Unlit);
        material->SetTexture(std::make_shared<Texture>(Solid(4, 4, r, g, 0)));
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.SetMesh(Mesh::Primitive(PrimitiveType::Box));
        renderer.SetSharedMaterial(material);
    };
    // The far box is 6 wide around z = 3, so its front is at z = 0; the near one reaches to z =
    // -0.5. The camera at z = -5 therefore sees the small red face half a unit in front of the
    // large green one.
    add("Far", 3.f, 6.f, 0, 255);
    add("Near", 0.f, 1.f, 255, 0);
    RenderSystem system(window.GetRenderer());
    // On, off and on again, so that the scene's depth is also tested after each switch and not
    // just with a setting that was there from the start.
    for (bool filter : {true, false, true}) {
        gles->SetEdgeFilter(filter);
        system.OnRender();
        Image img;
        ASSERT_TRUE(window.GetRenderer().ReadPixels(img));
        // The middle pixel falls on the near box. The one 7 pixels to its left is past its edge
        // and must show the far box, which proves that the far one was drawn at all.
        const Color centre = img.GetPixel(16, 16), side = img.GetPixel(9, 16);
        EXPECT_GT(centre.r, 0.9f) << "filter " << filter << ": " << Describe(centre);
        EXPECT_LT(centre.g, 0.1f) << "filter " << filter << ": " << Describe(centre);
        EXPECT_GT(side.g, 0.9f) << "filter " << filter << ": " << Describe(side);
    }
    RenderSettings::Reset();
}
