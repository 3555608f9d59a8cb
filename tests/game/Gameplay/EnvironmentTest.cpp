/*
 * Drives the level generator by hand to check how an environment behaves once it is built into the
 * scene. The hop tests call Jump and then advance the manual clock in small steps, so that each
 * check falls on a known moment of the tween. The render settings test walks a sequence of three
 * levels and compares the global settings with the config of the environment then in place. The
 * last test builds no level and loads a small prefab instead, to see which of two renderers ends
 * up with a material of its own.
 */
#include "GameplayWorld.h"

#include <nlohmann/json.hpp>

#include "Gameplay/Environment.h"
#include "Gameplay/ExcludeFromGDecal.h"
#include "RenderSettingsExport/RenderSettingsConfig.h"
#include "core/Prefab.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"

namespace {

class EnvironmentTest : public GameplayWorld {
protected:
    // The returned reference belongs to the level just built, so it is good only until the
    // generator builds another one.
    Gameplay::Environment& Kitchen() {
        Start("levels/Level_01.json");
        return *generator->Environment();
    }
};

// Times below count from the strike. Prop i starts at 0.05 * i seconds and peaks 0.1 s later, so
// prop 0 peaks at 0.10 s and prop 1 at 0.15 s.
TEST_F(EnvironmentTest, PropsHopOneAfterAnotherAndComeToRest) {
    auto& environment = Kitchen();
    const auto& props = environment.TableHitReactables();
    ASSERT_GE(props.size(), 3u);
    std::vector<Engine::Vector3> rest, scale;
    for (auto& p : props) {
        rest.push_back(p->LocalPosition());
        scale.push_back(p->LocalScale());
    }
    environment.Jump();
    // Each prop rises for 0.1 s after a pause of 0.05 s per place in the list...
    Tick(0.1f);
    EXPECT_NEAR(props[0]->LocalPosition().y, rest[0].y + 0.5f, 0.02f);
    // Prop 2 starts only at 0.10 s, so it cannot be at its peak yet.
    EXPECT_LT(props[2]->LocalPosition().y, rest[2].y + 0.5f);
    Tick(0.05f);
    EXPECT_NEAR(props[1]->LocalPosition().y, rest[1].y + 0.5f, 0.02f);
    // ...is back down 0.2 s after its start, then squashes...
    Tick(0.05f);
    EXPECT_NEAR(props[0]->LocalPosition().y, rest[0].y, 0.02f);
    Tick(0.2f);
    EXPECT_NEAR(props[0]->LocalScale().x, scale[0].x * 1.05f, 0.01f);
    EXPECT_NEAR(props[0]->LocalScale().y, scale[0].y * 0.95f, 0.01f);
    // ...and springs back, the last of them 1.15 s + 0.05 s per earlier prop after the strike.
    Tick(1.15f + 0.05f * float(props.size() - 1) - 0.4f + 0.02f);
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_NEAR(glm::distance(props[i]->LocalPosition(), rest[i]), 0.f, 1e-4f) << i;
        EXPECT_NEAR(glm::distance(props[i]->LocalScale(), scale[i]), 0.f, 1e-4f) << i;
    }
}

TEST_F(EnvironmentTest, ALaterStrikeSnapsThePropsBackAndStartsAgain) {
    auto& environment = Kitchen();
    auto& prop = *environment.TableHitReactables()[0];
    const Engine::Vector3 rest = prop.LocalPosition();
    environment.Jump();
    Tick(0.08f);
    environment.Jump();
    // No frame runs between the second Jump and this check, so the snap back to rest has to happen
    // inside Jump itself. Without it the new hop would start from a raised position and the prop
    // would come to rest too high.
    EXPECT_EQ(prop.LocalPosition(), rest);
    Tick(2.f);
    EXPECT_NEAR(glm::distance(prop.LocalPosition(), rest), 0.f, 1e-4f);
    // Destroying the environment mid-hop ends the hops quietly.
    environment.Jump();
    Tick(0.05f);
    // The rebuild replaces the environment while its hops are in flight, and the second that
    // follows gives a leftover tween the chance to touch a destroyed prop. The references taken
    // above must not be used from here on.
    generator->GenerateCurrentLevel();
    Tick(1.f);
}

TEST_F(EnvironmentTest, EveryBuildAppliesItsEnvironmentsRenderSettingsExactly) {
    Start({LoadLevel("levels/Level_01.json"), LoadLevel("levels/Level_02.json"),
           LoadLevel("levels/Level_06.json")});
    for (int i = 0; i < 3; ++i) {
        // Read again on every pass, because each build brings its own environment and config.
        const auto& config = *generator->Environment()->RenderSettingsConfig();
        SCOPED_TRACE(config.Name);
        using R = Engine::RenderSettings;
        EXPECT_EQ(R::fog, config._fog);
        EXPECT_EQ(R::fogMode, config._fogMode);
        EXPECT_EQ(R::fogColor, config._fogColor);
        EXPECT_EQ(R::fogDensity, config._fogDensity);
        EXPECT_EQ(R::fogStartDistance, config._fogStartDistance);
        EXPECT_EQ(R::fogEndDistance, config._fogEndDistance);
        EXPECT_EQ(R::ambientMode, config._ambientMode);
        EXPECT_EQ(R::ambientSkyColor, config._ambientSkyColor);
        EXPECT_EQ(R::ambientEquatorColor, config._ambientEquatorColor);
        EXPECT_EQ(R::ambientGroundColor, config._ambientGroundColor);
        EXPECT_EQ(R::ambientLight, config._ambientLight);
        EXPECT_EQ(R::ambientIntensity, config._ambientIntensity);
        EXPECT_EQ(R::ambientProbe, config._ambientProbe);
        EXPECT_EQ(R::skybox, config._skybox);
        // Rules out the case where the equality above holds only because both sides are null.
        EXPECT_NE(R::skybox, nullptr);
        EXPECT_EQ(R::defaultReflectionMode, config._defaultReflectionMode);
        EXPECT_EQ(R::reflectionIntensity, config._reflectionIntensity);
        EXPECT_EQ(R::subtractiveShadowColor, config._subtractiveShadowColor);
        // Start has already built the first level, so three levels need only two steps forward.
        if (i < 2) generator->GenerateNextLevel();
    }
    // The three environments do differ.
    EXPECT_NE(LoadLevel("levels/Level_01.json")->Environment, LoadLevel("levels/Level_02.json")->Environment);
}

TEST_F(EnvironmentTest, ExcludeFromGDecalMovesOnlyItsOwnMaterialsAndLeaves) {
    const nlohmann::json objects = {
        {{"id", "a"},
         {"components",
          {{{"type", "MeshRenderer"},
            {"mesh", "box"},
            {"materials", {{{"asset", "gameplay/materials/ceramic_white.json"}}}}},
           {{"type", "ExcludeFromGDecal"}}}}},
        {{"id", "b"},
         {"components",
          {{{"type", "MeshRenderer"},
            {"mesh", "box"},
            {"materials", {{{"asset", "gameplay/materials/ceramic_white.json"}}}}}}}}};
    auto prefab = Engine::Prefab::Parse({{"objects", objects}}, "tests/Exclude.json");
    // Without a generated level, the prefab's two boxes are not mixed up with level content.
    Start({LoadLevel("levels/Level_01.json")}, false);
    scene().Load(*prefab);
    Tick(Frame);
    auto renderers = scene().FindObjectsOfType<Engine::MeshRenderer>();
    Engine::MeshRenderer* excluded = nullptr;
    Engine::MeshRenderer* other = nullptr;
    for (auto* r : renderers) {
        // The JSON gives its objects no name, so they carry the default one, which tells them
        // apart from the renderers of the loaded scene.
        if (r->GetGameObject().Name() != "GameObject") continue;
        (r->HasInstances() ? excluded : other) = r;
    }
    ASSERT_NE(excluded, nullptr);
    ASSERT_NE(other, nullptr);
    // Both boxes name the same material asset. The excluded one was given its own instance and
    // moved to queue 2101, while the other still reads 2000, which shows that the shared material
    // was not changed.
    EXPECT_EQ(excluded->GetMaterial()->RenderQueue(), 2101);
    EXPECT_EQ(other->SharedMaterial()->RenderQueue(), 2000);
    // The component is gone after one frame, so its effect has to live on in the renderer's
    // material alone.
    EXPECT_EQ(excluded->GetGameObject().GetComponent<ExcludeFromGDecal>(), nullptr);
}

}  // namespace
