/*
 * Plugs the sweep of ownerless subscriptions into the frame loop through one static system, so
 * Install and Uninstall act on the same instance.
 */
#include "rx/LifetimeSystem.h"

#include "core/EngineLoop.h"
#include "rx/Disposable.h"

namespace Engine::Rx {
namespace {
LifetimeSystem& Instance() {
    static LifetimeSystem system;
    return system;
}
}  // namespace

void LifetimeSystem::Install(EngineLoop& loop) {
    loop.AddSystem(Instance(), Order);
}
void LifetimeSystem::Uninstall(EngineLoop& loop) {
    loop.RemoveSystem(Instance());
}

void LifetimeSystem::OnUpdate() {
    Disposable::SweepExpiredOwners();
}

}  // namespace Engine::Rx
