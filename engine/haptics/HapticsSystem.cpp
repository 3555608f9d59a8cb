/*
 * Ties haptics to the frame loop: joins it on construction, leaves on destruction, so the loop
 * must outlive this system.
 */
#include "haptics/HapticsSystem.h"

#include "core/EngineLoop.h"
#include "core/Time.h"
#include "haptics/Haptics.h"

namespace Engine {

HapticsSystem::HapticsSystem(EngineLoop& loop) : _loop(loop) {
    loop.AddSystem(*this, Order);
}

HapticsSystem::~HapticsSystem() {
    _loop.RemoveSystem(*this);
}

void HapticsSystem::OnUpdate() {
    Haptics::Update(Time::UnscaledDeltaTime());
}

}  // namespace Engine
