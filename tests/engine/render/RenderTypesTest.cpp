/*
 * Builds prefabs from JSON text and checks that the render components come out with the right
 * fields, meshes and materials, or that bad data raises an error that names its place. SetUp
 * points the process-wide resource root at a scratch directory and fills it with small assets,
 * good and broken. Build parses a component list and instantiates it into the fixture's scene;
 * BuildError wraps Build and returns the text of the exception. TearDown puts the former root back
 * before the directory goes.
 */
#include "render/RenderTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/AssetError.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "render/Camera.h"
#include "render/Decal.h"
#include "render/Image.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "render/Sprite.h"
#include "render/Texture.h"

using namespace Engine;
namespace fs = std::filesystem;

// Scene and template files using the render components, with their assets in a scratch asset root.
class RenderTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test in this fixture, so registration has to bear being repeated within
        // one process.
        RegisterRenderTypes();
        previousRoot = Resources::Root();
        // The process id keeps test processes that run side by side apart. Tests in one process
        // share the path, which is why TearDown removes the whole tree.
        root = fs::temp_directory_path() / ("render_types_" + std::to_string(::getpid()));
        fs::create_directories(root / "textures");
        fs::create_directories(root / "materials");
        fs::create_directories(root / "meshes");
        fs::create_directories(root / "sprites");
        Resources::SetRoot(root.string());
        // Asset paths are relative to the root, so an asset cached under the former root could
        // otherwise answer for the same path here.
        Resources::ClearCache();
        // Unequal sides, 4 by 2 here and 40 by 20 below, make a mix-up of width and height show in
        // the expectations.
        Image(4, 2, {1, 0, 0, 1}).SavePng((root / "textures/red.png").string());
        Image(40, 20, {1, 1, 1, 1}).SavePng((root / "sprites/panel.png").string());
        Write("sprites/panel.sprite.json", R"({"border": [4, 4, 4, 4], "pixelsPerUnit": 50})");
        // The name promises a PNG but the content is plain text. Broken.json below is sound JSON
        // that refers to it, so that material fails one step deeper, at its texture.
        Write("textures/broken.png", "not a png");
        Write("materials/Red.json",
              R"({"shader": "lit", "texture": {"asset": "textures/red.png"}, "textureScale": [2, 2]})");
        Write("materials/Broken.json", R"({"shader": "lit", "texture": {"asset": "textures/broken.png"}})");
        Write("meshes/tri.obj", "v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n");
        // Two vertices and a face that asks for vertex 3. The face stands on the third line, which
        // is the ":3:" the error test looks for.
        Write("meshes/bad.obj", "v 0 0 0\nv 0 1 0\nf 1 2 3\n");
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        Resources::ClearCache();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it. It creates no directories; SetUp has to do that first.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    // Takes one or more JSON component objects separated by commas, without the enclosing
    // brackets. The path handed to Parse is a label that turns up in error texts; no such file is
    // written. A second call replaces prefab but adds its object to the same scene.
    GameObject& Build(const std::string& components) {
        auto json = nlohmann::json::parse(R"({"objects": [{"id": "o", "name": "Prop", "components": [)" +
                                          components + "]}]}");
        prefab = Prefab::Parse(json, "templates/Prop.json");
        return scene.Instantiate(*prefab);
    }
    // Catches AssetError alone: malformed JSON or another kind of exception still fails the test.
    // When the build succeeds, the text returned holds none of the expected fragments, so the
    // caller's checks fail.
    std::string BuildError(const std::string& components) {
        LogCapture log;
        try {
            Build(components);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "no error";
    }
    fs::path root;
    std::string previousRoot;
    std::shared_ptr<Prefab> prefab;
    Scene scene;
};

TEST_F(RenderTypesTest, ComponentsReadTheirDesignersFieldsAndAssets) {
    auto& o = Build(R"(
        {"type": "MeshRenderer", "mesh": "sphere", "materials": [{"asset": "materials/Red.json"}]},
        {"type": "ParticleSystem", "duration": 0.5, "looping": false, "startLifetime": [0.2, 0.4],
         "startColor": [[1, 0, 0, 1], [1, 1, 0, 1]], "startSize": 0.1, "gravity": 1, "emissionRate": 0,
         "bursts": [{"time": 0, "count": 15}], "shape": {"type": "sphere", "radius": 0.2},
         "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]], "sizeOverLifetime": [[0, 1], [1, 0.2]],
         "playOnAwake": false},
        {"type": "Decal", "material": {"asset": "materials/Red.json"}, "size": [0.4, 0.4], "projectionDistance": 2},
        {"type": "Camera", "fieldOfView": 40, "clearFlags": "SolidColor", "backgroundColor": "#203040"})");
    auto* r = o.GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMesh(), Mesh::Primitive(PrimitiveType::Sphere));
    ASSERT_NE(r->SharedMaterial(), nullptr);
    EXPECT_EQ(r->SharedMaterial()->Name(), "Red");
    EXPECT_EQ(r->SharedMaterial()->GetTexture()->Width(), 4);
    EXPECT_EQ(r->SharedMaterial()->GetTextureScale(), Vector2(2, 2));

    auto* ps = o.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->main.loop);
    // A two-element array is read as [min, max]; the same holds for the pair of colours in
    // startColor.
    EXPECT_FLOAT_EQ(ps->main.startLifetime.max, 0.4f);
    EXPECT_EQ(ps->main.startColor.max, Color(1, 1, 0, 1));
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, 15);
    EXPECT_EQ(ps->shape.shapeType, ParticleSystemShapeType::Sphere);
    // The JSON has no switch for these two modules: giving the curve is what turns them on.
    EXPECT_TRUE(ps->colorOverLifetime.enabled);
    EXPECT_TRUE(ps->sizeOverLifetime.enabled);
    EXPECT_FALSE(ps->isPlaying()) << "playOnAwake false";

    auto* d = o.GetComponent<Decal>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->material, r->SharedMaterials()[0]) << "one cached asset";
    EXPECT_FLOAT_EQ(d->projectionDistance, 2.f);
    auto* c = o.GetComponent<Camera>();
    EXPECT_FLOAT_EQ(c->fieldOfView, 40.f);
    EXPECT_EQ(c->clearFlags, CameraClearFlags::SolidColor);

    // The file holds a single face with three corners, hence one triangle.
    auto& m = Build(R"({"type": "MeshRenderer", "mesh": {"asset": "meshes/tri.obj"}})");
    EXPECT_EQ(m.GetComponent<MeshRenderer>()->GetMesh()->TriangleCount(), 1);

    // The load names the picture, not the JSON beside it. The size comes from the 40 by 20 image,
    // while border and pixels per unit come from panel.sprite.json.
    auto sprite = Resources::Load<Sprite>("sprites/panel.png");
    EXPECT_EQ(sprite->Size(), Vector2(40, 20));
    EXPECT_EQ(sprite->Border(), Vector4(4));
    EXPECT_FLOAT_EQ(sprite->PixelsPerUnit(), 50.f);
}

TEST_F(RenderTypesTest, BrokenDataNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* components;
        // Fragments that must all occur in the message; each is searched for by itself, so their
        // order does not matter.
        std::vector<const char*> expected;
    };
    // Keys are counted from zero: in [[0, 1], [0.5]] the second entry lacks its value and is
    // reported as "key 1". In the Broken.json case the message has to name both the material and
    // the texture that spoiled it.
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "torus"})",
         {"templates/Prop.json", "Prop", "mesh", "'torus' is no primitive"}},
        {R"({"type": "MeshRenderer", "mesh": {"asset": "meshes/bad.obj"}})",
         {"Prop", "mesh", "meshes/bad.obj", ":3:", "out of range"}},
        {R"({"type": "MeshRenderer", "materials": [{"asset": "materials/Missing.json"}]})",
         {"Prop", "materials", "Missing.json"}},
        {R"({"type": "MeshRenderer", "materials": [{"asset": "materials/Broken.json"}]})",
         {"Prop", "Broken.json", "textures/broken.png"}},
        {R"({"type": "ParticleSystem", "startLifetime": "long"})", {"Prop", "startLifetime", "[min, max]"}},
        {R"({"type": "ParticleSystem", "shape": "torus"})", {"Prop", "shape", "torus"}},
        {R"({"type": "ParticleSystem", "sizeOverLifetime": [[0, 1], [0.5]]})",
         {"Prop", "sizeOverLifetime", "key 1"}},
        {R"({"type": "Camera", "clearFlags": "Sky"})", {"Prop", "clearFlags", "Sky"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.components);
        std::string what = BuildError(c.components);
        for (const char* part : c.expected)
            EXPECT_NE(what.find(part), std::string::npos) << what << " lacks " << part;
    }
}
