/*
 * Checks the pictures that pop up for each Hit or Miss signal. A signal makes the spawner take a
 * reaction from the pool, give it a picture from the matching list and place it under itself. The
 * reaction then animates for about a second and returns to the pool. The tests step time with Run
 * and compare the reactions under the spawner with the pool's counters.
 */
#include "ScreenFixture.h"
#include "UI/AttackReaction.h"
#include "UI/AttackReactionSpawner.h"
#include "gui/Image.h"

using namespace ScreenTests;
using nlohmann::json;

namespace {

class AttackReactionTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Load({"AttackReactions"});
        pool = &context->GetContainer().Resolve<AttackReactionPool>();
        spawner = &Get<UI::AttackReactionSpawner>();
    }
    std::vector<UI::AttackReaction*> Playing() {
        std::vector<UI::AttackReaction*> out;
        // The parent decides what counts: only reactions directly under the spawner are returned,
        // in whatever order the scene lists them.
        for (auto* r : scene.FindObjectsOfType<UI::AttackReaction>())
            if (r->GetTransform().Parent() == &spawner->GetTransform()) out.push_back(r);
        return out;
    }
    static std::string SpriteOf(UI::AttackReaction& r) {
        return r.GetComponent<Engine::UI::Image>()->GetSprite()->Name();
    }

    AttackReactionPool* pool = nullptr;
    UI::AttackReactionSpawner* spawner = nullptr;
};

TEST_F(AttackReactionTest, AHitPopsAHitPictureThatRisesShrinksAndGoesBackToThePool) {
    EXPECT_EQ(pool->NumInactive(), 10) << "made in advance";
    bus->Fire<Gameplay::Signals::Hit>();
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 1u);
    UI::AttackReaction& reaction = *playing[0];
    // rfind with position 0 can only match at the start, so a result of 0 means that the name
    // begins with the prefix.
    EXPECT_EQ(SpriteOf(reaction).rfind("hit_", 0), 0u) << SpriteOf(reaction);
    const Engine::Vector3 start = reaction.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(start.y, 0.f);
    EXPECT_FLOAT_EQ(start.z, 0.f);
    EXPECT_LE(std::abs(start.x), 200.f);
    // No frame has run since the signal, so these are the starting values: no height, a random
    // sideways offset and zero size.
    EXPECT_FLOAT_EQ(reaction.GetTransform().LocalScale().x, 0.f);

    Run(1.f / 3.f);
    EXPECT_NEAR(reaction.GetTransform().LocalScale().x, 1.f, 0.02f);
    const float y = reaction.GetTransform().LocalPosition().y;
    EXPECT_GT(y, 0.f);
    EXPECT_LT(y, 50.f) << "InSine: slowly at first";
    // The runs add up: full size at 0.33 seconds, shrinking but still active at 0.83, and back in
    // the pool by 1.03.
    Run(0.5f);
    EXPECT_LT(reaction.GetTransform().LocalScale().x, 1.f);
    EXPECT_TRUE(reaction.GetGameObject().ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(reaction.GetGameObject().ActiveSelf());
    EXPECT_EQ(reaction.GetTransform().Parent()->GetGameObject().Name(), "AttackReactions");
    EXPECT_EQ(pool->NumActive(), 0);
}

TEST_F(AttackReactionTest, MissesShowMissPicturesAndOffsetsStayWithinTheSideOffset) {
    for (int i = 0; i < 40; ++i) bus->Fire<Gameplay::Signals::Miss>();
    auto playing = Playing();
    ASSERT_EQ(playing.size(), 40u);
    float low = 1e9f, high = -1e9f;
    for (auto* r : playing) {
        EXPECT_EQ(SpriteOf(*r).rfind("miss_", 0), 0u);
        low = std::min(low, r->GetTransform().LocalPosition().x);
        high = std::max(high, r->GetTransform().LocalPosition().x);
    }
    EXPECT_GE(low, -200.f);
    EXPECT_LE(high, 200.f);
    // If the offsets are uniform over -200 to 200, one lands below -50 with a chance of 150 in
    // 400. All forty missing that range happens about 7 times in a billion, so the random spread
    // does not make the test flaky.
    EXPECT_LT(low, -50.f) << "spread over the whole offset";
    EXPECT_GT(high, 50.f);
}

TEST_F(AttackReactionTest, ElevenQuickHitsKeepElevenOnScreenAndThePoolMakesTheEleventh) {
    for (int i = 0; i < 11; ++i) bus->Fire<Gameplay::Signals::Hit>();
    EXPECT_EQ(Playing().size(), 11u);
    EXPECT_EQ(pool->NumTotal(), 11);
    Run(1.1f);
    // The eleventh reaction, made on demand, stays in the pool instead of being thrown away.
    EXPECT_EQ(pool->NumInactive(), 11);
}

TEST_F(AttackReactionTest, AReactionTakenBackMidwayStopsAndIsNotReturnedTwice) {
    bus->Fire<Gameplay::Signals::Hit>();
    UI::AttackReaction& reaction = *Playing().at(0);
    Run(0.5f);
    pool->Despawn(reaction);
    EXPECT_FALSE(reaction.IsPlaying());
    const Engine::Vector3 frozen = reaction.GetTransform().LocalPosition();
    // This runs past the moment when the animation would have ended. A second return would show up
    // as an exception or as an inactive count other than ten.
    EXPECT_NO_THROW(Run(1.f));
    EXPECT_EQ(reaction.GetTransform().LocalPosition(), frozen);
    EXPECT_EQ(pool->NumInactive(), 10);
}

// Uses the plain fixture because AttackReactionTest would already have loaded the normal screen
// with both lists filled. Start and end refer to the spawner itself, which is enough as no
// movement is checked.
TEST_F(ScreenFixture, AnEmptyPictureListShowsNothingAndSaysWhichListIsEmpty) {
    Load({},
         json::array({{{"id", "spawner"},
                       {"rect", json::object()},
                       {"components",
                        json::array({{{"type", "AttackReactionSpawner"},
                                      {"_hitSprites", json::array({{{"asset", "ui/sprites/hit_nice.png"}}})},
                                      {"_missSprites", json::array()},
                                      {"_startTransform", {{"ref", "spawner"}}},
                                      {"_endTransform", {{"ref", "spawner"}}}}})}}}));
    auto& pool = context->GetContainer().Resolve<AttackReactionPool>();
    Engine::LogCapture log;
    bus->Fire<Gameplay::Signals::Miss>();
    EXPECT_TRUE(log.Contains("_missSprites is empty"));
    EXPECT_EQ(pool.NumActive(), 0);
    bus->Fire<Gameplay::Signals::Hit>();
    EXPECT_EQ(pool.NumActive(), 1) << "with one picture, that one";
}

}  // namespace
