/*
 * Checks that a component shifts a crate's texture to a random quarter when it is created. The
 * tests seed the shared random generator, work out the expected offset from it, then seed it again
 * and let the component make the same draws. They also check that materials shared between objects
 * stay unchanged and that a disabled renderer uses up no random numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "Effects/EffectsTypes.h"
#include "Effects/OffsetRandomizer.h"
#include "core/GameObject.h"
#include "core/Random.h"
#include "core/Scene.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"

using Effects::OffsetRandomizer;
using Engine::Vector2;

namespace {

class OffsetRandomizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Effects::RegisterEffectsTypes();
        shared = std::make_shared<Engine::Material>();
        // At half scale the surface shows a quarter of the texture, so offsets of 0 or 0.5 on each
        // axis select one of four.
        shared->SetTextureScale("_MainTex", {0.5f, 0.5f});
    }
    void TearDown() override { scene.Clear(); }

    OffsetRandomizer& Make(const std::string& texture, const std::string& bump, bool enabled = true) {
        // The fields are filled in after AddComponent, so the batch holds back the component's
        // start until EndBatch; without it the offset would be picked with no renderer or names
        // set.
        scene.BeginBatch();
        auto& object = scene.CreateGameObject("Crate");
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(Engine::Mesh::Primitive(Engine::PrimitiveType::Box));
        renderer.SetSharedMaterial(shared);
        renderer.SetEnabled(enabled);
        auto& randomizer = object.AddComponent<OffsetRandomizer>();
        randomizer._renderer = &renderer;
        randomizer._textureName = texture;
        randomizer._bumpName = bump;
        scene.EndBatch();
        return randomizer;
    }
    static Engine::Material& Instance(OffsetRandomizer& o) {
        return *o._renderer->GetMaterial(o._materialIndex);
    }

    Engine::Scene scene;
    std::shared_ptr<Engine::Material> shared;
};

TEST_F(OffsetRandomizerTest, PicksAQuarterFromUThenVOnTheRenderersOwnMaterial) {
    std::set<std::pair<float, float>> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        // The draw order matters: u first, then v. With u 0.7 and v 0.2 the offset is (0.5, 0); a
        // value of exactly 0.5 gives 0.
        const float u = Engine::Random::Value(), v = Engine::Random::Value();
        const Vector2 expected(u > 0.5f ? 0.5f : 0.f, v > 0.5f ? 0.5f : 0.f);
        Engine::Random::InitState(seed);
        OffsetRandomizer& o = Make("_MainTex", "_BumpMap");
        EXPECT_EQ(o.Offset(), expected);
        EXPECT_EQ(Instance(o).GetTextureOffset("_MainTex"), expected);
        EXPECT_EQ(Instance(o).GetTextureOffset("_BumpMap"), expected) << "the bump map follows the texture";
        seen.insert({expected.x, expected.y});
    }
    // Forty seeds are enough to reach all four quarters, which rules out an axis that never
    // changes.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0.f)) << "the shared material is left alone";
}

TEST_F(OffsetRandomizerTest, EmptyNamesChangeNothingAndADisabledRendererDrawsNothing) {
    Engine::Random::InitState(3u);
    OffsetRandomizer& unnamed = Make("", "");
    EXPECT_EQ(Instance(unnamed).GetTextureOffset("_MainTex"), Vector2(0.f));

    Engine::Random::InitState(3u);
    // Comparing the whole generator state proves that not even one value was drawn, so later
    // random results do not depend on disabled crates.
    const auto before = Engine::Random::GetState();
    OffsetRandomizer& off = Make("_MainTex", "", false);
    EXPECT_EQ(Engine::Random::GetState(), before);
    EXPECT_EQ(off.Offset(), Vector2(0.f));
    EXPECT_EQ(off._renderer->SharedMaterials()[0]->GetTextureOffset("_MainTex"), Vector2(0.f));
}

}  // namespace
