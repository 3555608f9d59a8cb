#pragma once

#include <vector>

#include "core/Component.h"
#include "core/Handle.h"
#include "core/Math.h"

namespace Gameplay {

// One point of the weapon's route. A target leaves the route after a counted hit near it, taking
// its linked waypoints along.
class Waypoint final : public Engine::Component {
public:
    bool Target = false;
    std::vector<Engine::Handle<Waypoint>> Waypoints;

    Engine::Vector3 Position() const;
};

}  // namespace Gameplay
