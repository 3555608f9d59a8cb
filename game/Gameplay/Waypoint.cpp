/*
 * Reads a waypoint's position from its transform on every call.
 */
#include "Gameplay/Waypoint.h"

#include "core/Transform.h"

namespace Gameplay {

Engine::Vector3 Waypoint::Position() const {
    return GetTransform().Position();
}

}  // namespace Gameplay
