#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Gameplay/Level.h"

namespace Gameplay {

// The levels in play order; the stored level index points into it.
struct LevelsSequence {
    std::string Name;
    std::vector<std::shared_ptr<const Level>> Levels;
};

}  // namespace Gameplay
