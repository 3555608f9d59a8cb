// Renders the shop icon and silhouette of every weapon skin from its template, with the game's own
// GLES renderer on an offscreen SDL window, so the pictures always match the models.
//
//   skinicons [assets folder] [list] [sheet.png]
//   skinicons --preview out.png [assets folder] [list]
//
// list defaults to tools/skinicons/icons.json (written by make_skins.py); with a sheet path, every icon
// and silhouette is also laid out on one picture over the shop's cell colour, to look them over.
// --preview draws each weapon as the player sees it instead: from the play camera, hanging in the
// weapon holder over a wooden table, on one sheet.
//
// Each weapon is drawn twice, over black and over white; the difference gives its exact coverage, so
// the icon keeps soft, anti-aliased edges on a transparent background. The silhouette is the same
// coverage as one flat dark colour.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Skins/SkinsTypes.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Camera.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Window.h"

using namespace Engine;

namespace {

constexpr int kIconSize = 256;
constexpr int kSupersample = 2;  // drawn at twice the size and averaged down
constexpr float kMargin = 1.1f;
const Color kSilhouette{0.11f, 0.11f, 0.15f, 1.f};

struct Job {
    std::string templatePath;
    std::string iconPath;
    std::string silhouettePath;
    float angle = -45.f;
};

std::vector<Job> ReadJobs(const std::string& listPath) {
    std::FILE* f = std::fopen(listPath.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open the icon list " + listPath);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    nlohmann::json list = nlohmann::json::parse(text);
    std::vector<Job> jobs;
    for (const auto& item : list)
        jobs.push_back(
            {item.at("template"), item.at("icon"), item.at("silhouette"), item.value("angle", -45.f)});
    return jobs;
}

void SetUpLighting(Scene& scene) {
    RenderSettings::Reset();
    auto& sunObject = scene.CreateGameObject("Sun");
    auto& sun = sunObject.AddComponent<Light>();
    sun.color = {1.f, 0.97f, 0.92f, 1.f};
    sun.intensity = 1.05f;
    // From the upper left, in front: the blades' bevels catch it.
    sunObject.GetTransform().SetEulerAngles({35.f, 35.f, 0.f});
    RenderSettings::sun = &sun;
    RenderSettings::ambientMode = AmbientMode::Trilight;
    RenderSettings::ambientSkyColor = {0.62f, 0.66f, 0.74f, 1.f};
    RenderSettings::ambientEquatorColor = {0.5f, 0.5f, 0.52f, 1.f};
    RenderSettings::ambientGroundColor = {0.3f, 0.28f, 0.26f, 1.f};
    // Metal needs something to mirror: a bright studio sky over a darker floor.
    auto sky = std::make_shared<Material>(ShaderKind::Skybox);
    sky->SetColor("_SkyColor", {0.75f, 0.82f, 0.95f, 1.f});
    sky->SetColor("_HorizonColor", {1.f, 0.98f, 0.95f, 1.f});
    sky->SetColor("_GroundColor", {0.22f, 0.2f, 0.2f, 1.f});
    RenderSettings::skybox = sky;
    RenderSettings::reflectionIntensity = 0.9f;
    RenderSettings::fog = false;
}

// The tight box of the weapon's vertices as drawn.
Bounds Extent(GameObject& root) {
    Bounds b{Vector3(1e9f), Vector3(-1e9f)};
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        const auto& mesh = r->GetMesh();
        if (!mesh) continue;
        const Matrix4& m = r->GetTransform().LocalToWorldMatrix();
        for (const Vector3& v : mesh->vertices) {
            Vector3 w = Vector3(m * Vector4(v, 1.f));
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    return b;
}

Image Shrink(const Image& big, int factor) {
    Image out(big.width / factor, big.height / factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.SetPixel(x, y, big.Average(x * factor, y * factor, factor, factor));
    return out;
}

Image Render(Window& window, Camera& camera, Color background) {
    camera.backgroundColor = background;
    RenderSystem system(window.GetRenderer());
    system.OnRender();
    Image image;
    if (!window.GetRenderer().ReadPixels(image)) throw std::runtime_error("the renderer kept no pixels");
    return Shrink(image, kSupersample);
}

struct Rendered {
    Image icon;
    Image silhouette;
};

// Icons over the shop cell's colour, silhouettes under them over a lighter one.
Image ContactSheet(const std::vector<Rendered>& all) {
    const int columns = 6, cell = kIconSize / 2;
    const int rows = int((all.size() + columns - 1) / columns);
    Image sheet(columns * cell, rows * 2 * cell, {0.36f, 0.42f, 0.55f, 1.f});
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int cx = int(i % columns) * cell, cy = int(i / columns) * 2 * cell;
        for (int pass = 0; pass < 2; ++pass) {
            const Image& picture = pass ? all[i].silhouette : all[i].icon;
            const Color back = pass ? Color{0.78f, 0.8f, 0.85f, 1.f} : Color{0.36f, 0.42f, 0.55f, 1.f};
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    Color c = picture.Average(x * 2, y * 2, 2, 2);
                    Color o{back.r + (c.r - back.r) * c.a, back.g + (c.g - back.g) * c.a,
                            back.b + (c.b - back.b) * c.a, 1.f};
                    sheet.SetPixel(cx + x, cy + pass * cell + y, o);
                }
        }
    }
    return sheet;
}

Rendered RenderJob(Window& window, const Job& job, const std::string& assets) {
    Scene scene;
    Scene::SetActive(&scene);
    SetUpLighting(scene);
    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.clearFlags = CameraClearFlags::SolidColor;

    auto prefab = Resources::Load<Prefab>(job.templatePath);
    GameObject& weapon = scene.Instantiate(*prefab);
    // The shop shows every weapon the same way: point down to the left, a quarter turn to the light.
    weapon.GetTransform().SetPosition(Vector3(0.f));
    weapon.GetTransform().SetRotation(Math::Euler({0.f, 0.f, job.angle}) * Math::Euler({0.f, -18.f, 0.f}));

    Bounds b = Extent(weapon);
    Vector3 center = b.Center();
    Vector3 size = b.Size();
    camera.orthographicSize = std::max(size.x, size.y) * 0.5f * kMargin;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 100.f;
    cameraObject.GetTransform().SetPosition({center.x, center.y, b.min.z - 20.f});

    Image black = Render(window, camera, {0.f, 0.f, 0.f, 1.f});
    Image white = Render(window, camera, {1.f, 1.f, 1.f, 1.f});
    Image icon(black.width, black.height), silhouette(black.width, black.height);
    for (int y = 0; y < black.height; ++y)
        for (int x = 0; x < black.width; ++x) {
            Color k = black.GetPixel(x, y), w = white.GetPixel(x, y);
            float a = 1.f - ((w.r - k.r) + (w.g - k.g) + (w.b - k.b)) / 3.f;
            a = std::clamp(a, 0.f, 1.f);
            if (a < 1.f / 255.f) continue;
            Color c{std::min(k.r / a, 1.f), std::min(k.g / a, 1.f), std::min(k.b / a, 1.f), a};
            icon.SetPixel(x, y, c);
            silhouette.SetPixel(x, y, {kSilhouette.r, kSilhouette.g, kSilhouette.b, a});
        }
    for (auto& [image, path] :
         {std::pair<Image*, std::string>{&icon, job.iconPath}, {&silhouette, job.silhouettePath}}) {
        const std::string full = assets + "/" + path;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        if (!image->SavePng(full)) throw std::runtime_error("cannot write " + full);
    }
    std::printf("%-40s -> %s, %s\n", job.templatePath.c_str(), job.iconPath.c_str(),
                job.silhouettePath.c_str());
    scene.Clear();
    Scene::SetActive(nullptr);
    return {std::move(icon), std::move(silhouette)};
}

// One weapon from the play camera (its position and angle in the gameplay scene), closer in.
Image Preview(Window& window, const Job& job) {
    Scene scene;
    Scene::SetActive(&scene);
    SetUpLighting(scene);
    // A kitchen's light: warmer, softer reflections than the icons' studio.
    RenderSettings::ambientSkyColor = {0.66f, 0.7f, 0.78f, 1.f};
    RenderSettings::ambientEquatorColor = {0.55f, 0.5f, 0.44f, 1.f};
    RenderSettings::ambientGroundColor = {0.32f, 0.27f, 0.22f, 1.f};
    RenderSettings::skybox->SetColor("_SkyColor", {0.55f, 0.72f, 0.92f, 1.f});
    RenderSettings::skybox->SetColor("_HorizonColor", {0.95f, 0.9f, 0.82f, 1.f});
    RenderSettings::skybox->SetColor("_GroundColor", {0.45f, 0.38f, 0.3f, 1.f});
    RenderSettings::reflectionIntensity = 0.6f;
    RenderSettings::sun->GetTransform().SetEulerAngles({55.f, -35.f, 0.f});
    auto& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.9f, 0.86f, 0.8f, 1.f};
    camera.fieldOfView = 11.f;
    cameraObject.GetTransform().SetPosition({0.f, 17.5f, -9.6f});
    cameraObject.GetTransform().SetEulerAngles({62.f, 0.f, 0.f});

    auto& table = scene.CreateGameObject("Table");
    table.GetTransform().SetPosition({0.f, -0.25f, 0.f});
    table.GetTransform().SetLocalScale({30.f, 0.5f, 30.f});
    auto& tableRenderer = table.AddComponent<MeshRenderer>();
    tableRenderer.SetMesh(Mesh::Primitive(PrimitiveType::Box));
    auto wood = std::make_shared<Material>();
    wood->SetColor({0.62f, 0.44f, 0.28f, 1.f});
    tableRenderer.SetSharedMaterial(wood);

    auto& holder = scene.CreateGameObject("KnifeHolder");
    holder.GetTransform().SetPosition({0.f, 2.5f, 3.f});
    scene.Instantiate(*Resources::Load<Prefab>(job.templatePath), &holder.GetTransform());
    // Aim the narrow view at the middle of the weapon.
    Bounds b = Extent(holder);
    cameraObject.GetTransform().LookAt(b.Center());

    RenderSystem system(window.GetRenderer());
    system.OnRender();
    Image image;
    if (!window.GetRenderer().ReadPixels(image)) throw std::runtime_error("the renderer kept no pixels");
    scene.Clear();
    Scene::SetActive(nullptr);
    return Shrink(image, kSupersample);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string previewPath;
    if (args.size() >= 2 && args[0] == "--preview") {
        previewPath = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const std::string assets = args.size() > 0 ? args[0] : GAME_ASSETS_DIR;
    const std::string list =
        args.size() > 1 ? args[1] : std::string(GAME_SOURCE_DIR) + "/tools/skinicons/icons.json";
    const std::string sheetPath = args.size() > 2 ? args[2] : std::string();
    // No display needed: SDL's offscreen driver gives the same GL context.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    try {
        Resources::SetRoot(assets);
        Skins::RegisterSkinsTypes();
        WindowSettings settings;
        settings.title = "skinicons";
        settings.width = kIconSize * kSupersample;
        settings.height = kIconSize * kSupersample;
        settings.resizable = false;
        settings.framePacing = false;
        Window window(settings);
        std::vector<Rendered> all;
        for (const Job& job : ReadJobs(list)) {
            if (previewPath.empty()) {
                all.push_back(RenderJob(window, job, assets));
            } else {
                Image view = Preview(window, job);
                all.push_back({view, view});
            }
        }
        const std::string& out = previewPath.empty() ? sheetPath : previewPath;
        if (!out.empty() && !ContactSheet(all).SavePng(out)) throw std::runtime_error("cannot write " + out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skinicons: %s\n", e.what());
        return 1;
    }
    return 0;
}
