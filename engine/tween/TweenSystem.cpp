/*
 * Passes the loop's update and fixed-update calls on to the shared TweenManager. Install and
 * Uninstall both use the one function-local static instance, so the object removed is the one that
 * was added.
 */
#include "tween/TweenSystem.h"

#include "core/EngineLoop.h"
#include "core/Time.h"
#include "tween/TweenManager.h"

namespace Engine {
namespace {
TweenSystem& Instance() {
    static TweenSystem system;
    return system;
}
}  // namespace

void TweenSystem::Install(EngineLoop& loop) {
    loop.AddSystem(Instance(), Order);
}
void TweenSystem::Uninstall(EngineLoop& loop) {
    loop.RemoveSystem(Instance());
}

void TweenSystem::OnUpdate() {
    TweenManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenSystem::OnFixedUpdate() {
    TweenManager::Instance().FixedUpdate(Time::FixedDeltaTime());
}

}  // namespace Engine
