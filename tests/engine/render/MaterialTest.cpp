/*
 * Checks materials from three sides: the copies a renderer makes of a shared material, the integer
 * ids that stand for property names, and the reading of a material from JSON. The first test works
 * through MeshRenderer slots in a scene, while the others use Material and Shader directly. The
 * JSON tests hand Material::FromJson a function that makes textures, so no picture is read from
 * disk. Reading errors are checked by the start of their message, which carries the material's
 * path and the field.
 */
#include "render/Material.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "render/MeshRenderer.h"
#include "render/Shader.h"
#include "render/Texture.h"

using namespace Engine;

TEST(MaterialTest, RendererInstancesLeaveTheSharedMaterialAlone) {
    Scene scene;
    auto shared = std::make_shared<Material>(ShaderKind::Lit);
    shared->SetName("Wood");
    shared->SetColor({0.5f, 0.3f, 0.1f, 1.f});
    auto& a = scene.CreateGameObject("A").AddComponent<MeshRenderer>();
    auto& b = scene.CreateGameObject("B").AddComponent<MeshRenderer>();
    // Two slots hold the same material, so the test can tell whether instancing covers the whole
    // list or just the slot asked for.
    a.SetSharedMaterials({shared, shared});
    b.SetSharedMaterial(shared);

    EXPECT_EQ(a.SharedMaterial(), shared.get());
    Material* own = a.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->Name(), "Wood (Instance)");
    EXPECT_EQ(a.GetMaterial(), own) << "one instance per renderer, made once";
    EXPECT_EQ(a.SharedMaterial(), own) << "after instancing the renderer draws with its own copies";
    // GetMaterial() was asked for the first slot, yet the second has left the shared material as
    // well.
    EXPECT_NE(a.Materials()[1].get(), shared.get());
    // An index past the two slots gives null instead of an exception.
    EXPECT_EQ(a.GetMaterial(5), nullptr);

    // These writes go to a's copy; the checks below read the shared material and b to prove that
    // queue, colour and texture offset did not leak back.
    own->SetRenderQueue(2101);
    own->SetColor("_BloodColor", {1, 0, 0, 1});
    own->SetTextureOffset("_MainTex", {0.5f, 0.f});
    EXPECT_EQ(shared->RenderQueue(), 2000);
    EXPECT_FALSE(shared->HasColor(Shader::PropertyToID("_BloodColor")));
    EXPECT_EQ(shared->GetTextureOffset(Material::MainTexId), Vector2(0.f));
    EXPECT_EQ(b.SharedMaterial(), shared.get());
    EXPECT_EQ(own->GetTextureOffset(Shader::PropertyToID("_MainTex")), Vector2(0.5f, 0.f));
}

TEST(MaterialTest, PropertyIdsAreStableAndTheEmptyNameIsNone) {
    EXPECT_EQ(Shader::PropertyToID(""), 0);
    EXPECT_EQ(Shader::PropertyToID("_Color"), Material::ColorId);
    EXPECT_EQ(Shader::PropertyToID("_MainTex"), Material::MainTexId);
    // Ids are handed out per name: asking twice gives the same positive number, and PropertyName
    // turns it back into the name.
    int bump = Shader::PropertyToID("_BumpMap");
    EXPECT_GT(bump, 0);
    EXPECT_EQ(Shader::PropertyToID("_BumpMap"), bump);
    EXPECT_EQ(Shader::PropertyName(bump), "_BumpMap");

    Material m;
    m.SetColor(0, {1, 0, 0, 1});  // an unnamed property changes nothing
    EXPECT_EQ(m.GetColor(), Color::White());
    EXPECT_EQ(Material(ShaderKind::Transparent).RenderQueue(), 3000);
    EXPECT_EQ(Material(ShaderKind::Skybox).RenderQueue(), 1000);
}

namespace {
// Gives the texture its path as a name, so a test can see which asset was asked for. One path
// throws, which FromJson has to turn into its own message about the field.
std::shared_ptr<Texture> FakeTexture(const std::string& path) {
    if (path == "textures/missing.png") throw std::runtime_error(path + ": file not found");
    auto t = std::make_shared<Texture>(2, 2);
    t->SetName(path);
    return t;
}
}  // namespace

TEST(MaterialTest, ReadsTheDesignersJson) {
    auto json = nlohmann::json::parse(R"({
        "shader": "lit_tint", "color": [1, 0, 0, 0], "texture": {"asset": "textures/knife.png"},
        "textureOffset": [0.5, 0], "textureScale": [0.5, 0.5], "renderQueue": 2450,
        "properties": {"_Glossiness": 0.8, "_EmissionColor": [0.1, 0.1, 0.1],
                       "_BumpMap": {"asset": "textures/knife_n.png", "offset": [0, 0.5]}}})");
    auto m = Material::FromJson(json, "materials/Knife.json", &FakeTexture);
    EXPECT_EQ(m->Name(), "Knife");
    EXPECT_EQ(m->Shader(), ShaderKind::LitTint);
    EXPECT_EQ(m->GetColor(), Color(1, 0, 0, 0));
    EXPECT_EQ(m->GetTexture()->Name(), "textures/knife.png");
    EXPECT_EQ(m->GetTextureOffset(), Vector2(0.5f, 0.f));
    EXPECT_EQ(m->GetTextureScale(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(m->RenderQueue(), 2450);
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.8f);
    // The JSON gives three components for this colour; the missing alpha becomes 1.
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color(0.1f, 0.1f, 0.1f, 1.f));
    EXPECT_EQ(m->GetTextureOffset("_BumpMap"), Vector2(0.f, 0.5f));
}

TEST(MaterialTest, DamagedJsonNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // One field is damaged per case. A nested field is named by its dotted path, as in
    // properties._X, and an unknown key such as colour is refused, not skipped.
    const Case cases[] = {
        {R"({"shader": "glass"})", "materials/M.json: field 'shader' names the unknown shader 'glass'"},
        {R"({"color": [1, 0]})", "materials/M.json: field 'color' must be a colour"},
        {R"({"texture": "knife.png"})", "materials/M.json: field 'texture' must be {\"asset\""},
        {R"({"texture": {"asset": "textures/missing.png"}})",
         "materials/M.json: field 'texture' names a texture that cannot be loaded"},
        {R"({"renderQueue": 2000.5})", "materials/M.json: field 'renderQueue' must be an integer"},
        {R"({"properties": {"_X": "red"}})", "materials/M.json: field 'properties._X' must be a number"},
        {R"({"colour": [1, 1, 1]})", "materials/M.json: field 'colour' is not a material field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Material::FromJson(nlohmann::json::parse(c.json), "materials/M.json", &FakeTexture);
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            // rfind from position 0 returns 0 just when the message begins with the expected text,
            // so a longer message still passes.
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
}
