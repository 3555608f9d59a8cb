/*
 * Joins the loop on construction, runs one physics step per fixed update, and leaves the loop on
 * destruction if it ever joined one.
 */
#include "physics/PhysicsSystem.h"

#include "core/EngineLoop.h"
#include "core/Time.h"
#include "physics/Physics.h"

namespace Engine {

PhysicsSystem::PhysicsSystem(EngineLoop& loop) : _loop(&loop) {
    loop.AddSystem(*this, Order);
}

PhysicsSystem::~PhysicsSystem() {
    if (_loop) _loop->RemoveSystem(*this);
}

void PhysicsSystem::OnFixedUpdate() {
    Physics::Simulate(Time::FixedDeltaTime());
}

}  // namespace Engine
