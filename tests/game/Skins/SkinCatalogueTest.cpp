/*
 * Checks the shipped skin data and how faulty skin data is refused. The catalogue test loads the
 * real sequence, inspects the pictures of each skin, and instantiates its template to examine
 * weapon, materials and mesh. The fault test copies the skins folder to a temporary root, adds
 * small broken files there and compares the file, field and problem carried by each AssetError.
 * The resource root and cache are shared by the whole process, so that test has to put them back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Skins/Skin.h"
#include "Skins/SkinsSequence.h"
#include "Skins/SkinsTypes.h"
#include "Skins/Weapon.h"
#include "core/AssetError.h"
#include "core/GameObject.h"
#include "core/Prefab.h"
#include "core/Resources.h"
#include "core/Scene.h"
#include "core/Transform.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/Shader.h"
#include "render/Sprite.h"
#include "render/Texture.h"

using Engine::Resources;

namespace {

class SkinCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override { Skins::RegisterSkinsTypes(); }
    void TearDown() override { scene.Clear(); }
    Engine::Scene scene;
};

// What the shop shows: a picture on a transparent background, filling a fair part of its square.
void CheckPicture(const Engine::Sprite& sprite, bool silhouette) {
    const Engine::Texture& t = *sprite.GetTexture();
    EXPECT_EQ(t.Width(), 256);
    EXPECT_EQ(t.Height(), 256);
    int covered = 0, bright = 0;
    // Samples every second pixel both ways, which gives 128 by 128 samples for the expected
    // picture size. Counts below are in samples, not pixels.
    for (int y = 0; y < t.Height(); y += 2)
        for (int x = 0; x < t.Width(); x += 2) {
            Engine::Color c = t.GetPixel(x, y);
            if (c.a < 0.5f) continue;
            ++covered;
            // The three channels must add up to more than 0.9, an average above 0.3 each.
            if (c.r + c.g + c.b > 0.9f) ++bright;
        }
    for (auto [x, y] : {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}}) EXPECT_EQ(t.GetPixel(x, y).a, 0.f);
    // 16384 samples divided by 12 is 1365, so slightly more than 8 percent of the square has to be
    // covered.
    EXPECT_GT(covered, 128 * 128 / 12);
    if (silhouette)
        EXPECT_EQ(bright, 0) << "a silhouette is one dark shape";
    else
        EXPECT_GT(bright, covered / 10);
}

TEST_F(SkinCatalogueTest, EverySkinOfTheShippedSequenceIsCompleteAndItsOwnWeapon) {
    auto sequence = Resources::Load<Skins::SkinsSequence>("skins/SkinsSequence.json");
    // An assertion that stops the test, since front on the next line needs a sequence that is not
    // empty.
    ASSERT_GE(sequence->Skins.size(), 12u);
    EXPECT_EQ(sequence->Skins.front()->Index, 1) << "the skin owned from the start leads the shop";
    // Shared by all skins of the loop: insert reports false for a value already present, which is
    // how a duplicate is caught.
    std::set<std::string> names, meshes, blades;
    for (const auto& skin : sequence->Skins) {
        SCOPED_TRACE(skin->Name);
        EXPECT_TRUE(names.insert(skin->Name).second);
        CheckPicture(*skin->Icon, false);
        CheckPicture(*skin->Silhouette, true);

        // A live copy is needed because the tint is cleared when the weapon wakes, not in the
        // template.
        Engine::GameObject& copy = scene.Instantiate(*skin->Prefab);
        auto* weapon = copy.GetComponent<Common::Weapon>();
        ASSERT_NE(weapon, nullptr);
        ASSERT_TRUE(weapon->_renderer);
        Engine::MeshRenderer& renderer = *weapon->_renderer;
        // Stops the test before the index is used as a subscript just below.
        ASSERT_LT(weapon->_materialIndex, int(renderer.SharedMaterials().size()));
        // The blood is the main colour of a tint material, clear until the first strike.
        const Engine::Material& blade = *renderer.SharedMaterials()[std::size_t(weapon->_materialIndex)];
        EXPECT_EQ(weapon->_colorName, "_Color");
        EXPECT_EQ(blade.Shader(), Engine::ShaderKind::LitTint);
        EXPECT_TRUE(blade.GetTexture(Engine::Shader::PropertyToID("_MaskTex")));
        EXPECT_EQ(renderer.GetMaterial(weapon->_materialIndex)->GetColor().a, 0.f);
        for (const auto& m : renderer.SharedMaterials())
            EXPECT_GT(m->RenderQueue(), 2100) << "decals must not paint on it";
        // The strike lands where the point is: the template's origin, the weapon above it.
        const Engine::Bounds& b = renderer.GetMesh()->GetBounds();
        // The lowest point of the mesh must lie within 0.02 of its origin. A mesh centred on the
        // origin would fail here.
        EXPECT_NEAR(b.min.y, 0.f, 0.02f);
        EXPECT_GT(std::max(b.Size().x, b.Size().y), 3.f);
        // The triangle count is joined to the name, so meshes that share a name still count as
        // different when their geometry differs in size.
        EXPECT_TRUE(
            meshes.insert(renderer.GetMesh()->Name() + std::to_string(renderer.GetMesh()->TriangleCount()))
                .second);
        EXPECT_TRUE(blades.insert(blade.Name()).second);
        // Removes the copy before the next skin is instantiated, so the scene holds one weapon at
        // a time.
        Engine::Destroy(&copy);
        scene.ProcessDestroyQueue();
    }
}

TEST_F(SkinCatalogueTest, TheHammerTemplateHasNoSkinWeapon) {
    Engine::GameObject& hammer =
        scene.Instantiate(*Resources::Load<Engine::Prefab>("skins/weapons/Hammer.json"));
    EXPECT_EQ(hammer.GetComponent<Common::Weapon>(), nullptr);
    auto* renderer = hammer.GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // One material for each submesh, no more and no fewer.
    EXPECT_EQ(renderer->SharedMaterials().size(), std::size_t(renderer->GetMesh()->SubMeshCount()));
}

// Damaged skin data is refused with the file and the field named.
TEST(SkinDataTest, FaultsAreNamedByFileAndField) {
    Skins::RegisterSkinsTypes();
    const std::string realRoot = Resources::Root();
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto root = std::filesystem::temp_directory_path() / ("skin-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "skins");
    // The real files are copied because the broken ones refer to real pictures and templates. Each
    // broken file then has just the one fault under test.
    std::filesystem::copy(std::filesystem::path(realRoot) / "skins", root / "skins",
                          std::filesystem::copy_options::recursive);
    auto write = [&](const std::string& path, const std::string& text) {
        std::ofstream(root / path) << text;
    };
    write(
        "skins/NoWeapon.json",
        R"({"objects": [{"id": "a", "name": "Stick", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
    const std::string pictures =
        R"("Icon": {"asset": "skins/icons/Dagger.png"}, "Silhouette": {"asset": "skins/silhouettes/Dagger.png"})";
    // This file and the next are valid skins with index 1 and 2, the building blocks of the
    // sequences below.
    write("skins/A.json", R"({"type": "Skin", "Index": 1, )" + pictures +
                              R"(, "Prefab": {"asset": "skins/weapons/Dagger.json"}})");
    write("skins/B.json", R"({"type": "Skin", "Index": 2, )" + pictures +
                              R"(, "Prefab": {"asset": "skins/weapons/Dagger.json"}})");
    write("skins/NoPrefab.json", R"({"type": "Skin", "Index": 3, )" + pictures + "}");
    write("skins/NotAWeapon.json",
          R"({"type": "Skin", "Index": 4, )" + pictures + R"(, "Prefab": {"asset": "skins/NoWeapon.json"}})");
    write("skins/NoIndex.json",
          R"({"type": "Skin", )" + pictures + R"(, "Prefab": {"asset": "skins/weapons/Dagger.json"}})");
    // Lists only the skin with index 2, so the required index 1 is absent.
    write("skins/NoFirst.json", R"({"type": "SkinsSequence", "Skins": [{"asset": "skins/B.json"}]})");
    write(
        "skins/Twice.json",
        R"({"type": "SkinsSequence", "Skins": [{"asset": "skins/A.json"}, {"asset": "skins/B.json"}, {"asset": "skins/B.json"}]})");
    write("skins/Hole.json", R"({"type": "SkinsSequence", "Skins": [{"asset": "skins/A.json"}, null]})");
    // Comes after the writes; from here on the relative paths resolve inside the temporary copy.
    Resources::SetRoot(root.string());

    struct Case {
        std::string file, field, problem;
        // Selects the type to load. It is a template argument, so the loop needs a branch for it.
        bool sequence;
    };
    // Positions in the field names count from zero: in Twice.json the third entry repeats the
    // second, so the fault is reported at Skins[2].
    const Case cases[] = {
        {"skins/NoPrefab.json", "Prefab", "needs its weapon template", false},
        {"skins/NotAWeapon.json", "Prefab", "has no Weapon on its root object", false},
        {"skins/NoIndex.json", "Index", "needs its Index", false},
        {"skins/NoFirst.json", "Skins", "no skin has Index 1", true},
        {"skins/Twice.json", "Skins[2]", "Index 2 is used by more than one skin", true},
        {"skins/Hole.json", "Skins[1]", "a skin is missing", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            if (c.sequence)
                Resources::Load<Skins::SkinsSequence>(c.file);
            else
                Resources::Load<Skins::Skin>(c.file);
            // Reached only when the load returned without throwing, which means the fault went
            // unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const Engine::AssetError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.Field(), c.field);
            EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << e.what();
        }
    }
    // Restores the real root and drops what was cached, so that later tests do not receive assets
    // loaded from the folder deleted next.
    Resources::SetRoot(realRoot);
    Resources::ClearCache();
    std::filesystem::remove_all(root);
}

}  // namespace
