/*
 * Gives tween tests known defaults and hand-driven frames, and kills leftover tweens before the
 * scene they act on is destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include "core/Scene.h"
#include "core/Time.h"
#include "tween/TweenManager.h"
#include "tween/Tweens.h"

// A scene and a manual clock for the process-wide tween manager.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Tweens::SetDefaultEase(Engine::Ease::OutQuad);
        Engine::Tweens::SetTimeScale(1.f);
    }
    void TearDown() override { Engine::Tweens::KillAll(); }

    // Scaled and unscaled time advance alike here. Tweens on the fixed clock do not move, since
    // they need FixedUpdate.
    static void Frame(float dt) { Engine::TweenManager::Instance().Update(dt, dt); }
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
    Engine::Transform& NewTransform(const char* name = "object") {
        return scene.CreateGameObject(name).GetTransform();
    }

    Engine::Scene scene;
};
