#pragma once

#include <vector>

#include "Gameplay/Waypoint.h"
#include "core/Component.h"
#include "core/Handle.h"

namespace Gameplay {

// Root of a route template: its waypoints in route order. The game never changes this list; the
// gameplay reactor works on its own copy.
class Path final : public Engine::Component {
public:
    std::vector<Engine::Handle<Waypoint>> Waypoints;
};

}  // namespace Gameplay
