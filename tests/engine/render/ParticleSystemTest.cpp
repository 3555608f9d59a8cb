/*
 * Drives particle systems by hand with fixed time steps and checks how many particles live, how
 * the play state changes and how colour, size and position follow age. The fixture's Make gives a
 * one-shot system with a known burst, and a test changes just what it is about before calling
 * Play. Run then advances one system at a time, so parents and children are stepped separately.
 * The last test turns particles into screen quads for the UI.
 */
#include "render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GameObject.h"
#include "core/Scene.h"
#include "render/Texture.h"
#include "render/UIDrawBatch.h"

using namespace Engine;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Stops and clears the new system before changing its settings, so nothing emitted under the
    // defaults is counted. What remains is a burst of 12 at time 0, a lifetime of 0.5 s and a
    // duration of 1 s, from which the numbers in the tests follow.
    ParticleSystem& Make(const char* name, Transform* parent = nullptr) {
        auto& ps = scene.CreateGameObject(name, parent).AddComponent<ParticleSystem>();
        ps.Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps.main.loop = false;
        ps.main.duration = 1.f;
        ps.main.startLifetime = 0.5f;
        ps.emission.rateOverTime = 0.f;
        ps.emission.bursts = {{0.f, 12}};
        return ps;
    }
    // Steps until the given time is used up. The small margin absorbs rounding in the summed
    // steps: 0.5 s at 0.02 s is meant to be 25 steps, and a sum ending just below 0.5 would
    // otherwise add one more.
    static void Run(ParticleSystem& ps, float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) ps.Simulate(step);
    }
    Scene scene;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAndParticlesDieAtTheEndOfTheirLifetime) {
    auto& ps = Make("Hit");
    ps.Play();
    ps.Simulate(0.02f);
    EXPECT_EQ(ps.particleCount(), 12);
    EXPECT_TRUE(ps.isPlaying());
    Run(ps, 0.44f);
    EXPECT_EQ(ps.particleCount(), 12) << "still alive at 0.46 s";
    // This brings the total to 0.52 s, just past the lifetime but well before the duration ends;
    // the later run reaches 1.12 s, past both.
    Run(ps, 0.06f);
    EXPECT_EQ(ps.particleCount(), 0) << "gone after their 0.5 s";
    EXPECT_TRUE(ps.IsAlive()) << "still within its duration";
    Run(ps, 0.6f);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.isStopped());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishOrClearsThem) {
    auto& parent = Make("Bar");
    auto& child = Make("Number", &parent.GetTransform());
    parent.Play();
    EXPECT_TRUE(child.isPlaying()) << "Play reaches the children";
    parent.Simulate(0.02f);
    child.Simulate(0.02f);

    parent.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_EQ(child.particleCount(), 12);
    EXPECT_TRUE(parent.IsAlive()) << "live particles keep the system alive";
    // Simulate acts on one system, so the child has to be run as well as the parent.
    Run(child, 0.5f);
    Run(parent, 0.5f);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());

    // Stop and play again: the burst comes anew beside what still lives.
    parent.Play();
    parent.Simulate(0.02f);
    parent.Stop(true, ParticleSystemStopBehavior::StopEmitting);
    parent.Play();
    parent.Simulate(0.02f);
    // The 12 particles from before the stop are 0.04 s old at most and still live, so the new
    // burst makes 24.
    EXPECT_EQ(parent.particleCount(), 24);

    parent.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());

    // Without the children only this system stops.
    parent.Play();
    parent.Stop(false);
    EXPECT_TRUE(child.isPlaying());
}

TEST_F(ParticleSystemTest, LoopsRepeatBurstsAndRateEmitsOverTime) {
    auto& ps = Make("Loop");
    ps.main.loop = true;
    // A lifetime of 10 s outlasts the run, so no death hides a burst: three bursts of 12 make 36.
    ps.main.startLifetime = 10.f;
    ps.Play();
    Run(ps, 2.5f, 0.05f);
    EXPECT_EQ(ps.particleCount(), 36) << "bursts at 0, 1 and 2 s";

    auto& rate = Make("Rate");
    rate.emission.bursts.clear();
    rate.emission.rateOverTime = 20.f;
    rate.main.startLifetime = 10.f;
    rate.Play();
    Run(rate, 0.5f, 0.01f);
    // 20 per second for 0.5 s is 10. After 1.5 s the count is 20, not 30, since emission ended
    // with the duration of 1 s.
    EXPECT_NEAR(rate.particleCount(), 10, 1);
    Run(rate, 1.f, 0.01f);
    EXPECT_NEAR(rate.particleCount(), 20, 1) << "a one-shot system emits only for its duration";

    auto& off = Make("Off");
    off.emission.enabled = false;
    off.Play();
    Run(off, 0.1f);
    EXPECT_EQ(off.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseFreezesAndColourAndSizeFollowTheirLifetimeCurves) {
    auto& ps = Make("Fade");
    ps.main.startLifetime = 1.f;
    ps.main.startSize = 2.f;
    ps.main.startSpeed = 0.f;
    ps.main.gravityModifier = 1.f;
    ps.main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.shape.enabled = false;
    ps.colorOverLifetime.enabled = true;
    ps.colorOverLifetime.color.keys = {{0.f, {1, 1, 1, 1}}, {1.f, {1, 0, 0, 0}}};
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size.keys = {{0.f, 1.f}, {1.f, 0.f}};
    ps.Play();
    ps.Simulate(0.001f);
    // At half of the 1 s lifetime the curves are halfway: green and alpha fall from 1 to 0.5, and
    // the size is 2 * 0.5 = 1. A free fall at about 9.8 covers 0.5 * 9.8 * 0.25, roughly 1.2
    // units, hence the bound of -1.
    Run(ps, 0.5f, 0.01f);
    ASSERT_EQ(ps.particleCount(), 12);
    const auto& p = ps.Particles()[0];
    Color c = ps.CurrentColor(p);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(ps.CurrentSize(p), 1.f, 0.05f);
    EXPECT_LT(ps.WorldPosition(p).y, -1.f) << "gravity pulls down";

    ps.Pause();
    float age = ps.Particles()[0].age;
    // A whole lifetime of steps passes while paused; the age must not move, and after Play the
    // same run ends the particles.
    Run(ps, 1.f);
    EXPECT_FLOAT_EQ(ps.Particles()[0].age, age);
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    Run(ps, 1.f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, UISystemsBuildScreenQuadsThroughTheirCanvasMatrix) {
    auto& ps = Make("Stars");
    ps.shape.enabled = false;
    ps.main.startSpeed = 0.f;
    ps.main.startSize = 10.f;
    ps.Play();
    ps.Simulate(0.01f);
    UIDrawBatch batch;
    // The scale applies first, then the shift. A particle of 10 units at the origin becomes 5
    // pixels wide around (540, 960), so its corners lie 2.5 pixels to either side.
    Matrix4 toScreen =
        glm::translate(Matrix4(1.f), Vector3(540, 960, 0)) * glm::scale(Matrix4(1.f), Vector3(0.5f));
    ps.BuildUIBatch(toScreen, batch);
    // 12 particles with four vertices and six indices each give 48 and 72.
    ASSERT_EQ(batch.vertices.size(), 48u);
    EXPECT_EQ(batch.indices.size(), 72u);
    EXPECT_EQ(batch.texture, ParticleSystem::DefaultTexture().get()) << "soft dots without a material";
    EXPECT_EQ(batch.vertices[0].position, Vector2(537.5f, 957.5f)) << "a 10-unit particle is 5 pixels here";
    EXPECT_EQ(batch.vertices[2].position, Vector2(542.5f, 962.5f));
}
