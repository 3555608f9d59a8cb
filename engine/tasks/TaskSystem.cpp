/*
 * Connects the task scheduler to the engine loop by passing it both frame times on every update.
 */
#include "tasks/TaskSystem.h"

#include "core/EngineLoop.h"
#include "core/Time.h"
#include "tasks/TaskScheduler.h"

namespace Engine {
namespace {
TaskSystem& Instance() {
    static TaskSystem system;
    return system;
}
}  // namespace

// Uninstall passes this same static object, so the loop removes what was added.
void TaskSystem::Install(EngineLoop& loop) {
    loop.AddSystem(Instance(), Order);
}
void TaskSystem::Uninstall(EngineLoop& loop) {
    loop.RemoveSystem(Instance());
}

void TaskSystem::OnUpdate() {
    TaskScheduler::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace Engine
