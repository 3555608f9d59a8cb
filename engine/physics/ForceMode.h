#pragma once

namespace Engine {

// How AddForce interprets its vector: Force and Acceleration act over the next fixed step
// (Acceleration ignores mass); Impulse and VelocityChange act at once (VelocityChange ignores mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query reports trigger colliders; UseGlobal follows Physics::QueriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace Engine
