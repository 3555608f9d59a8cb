#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Skins/Skin.h"

namespace Skins {

// The skins in unlock order, which is also the order of the shop cells and of random candidates.
struct SkinsSequence {
    std::string Name;
    std::vector<std::shared_ptr<const Skin>> Skins;
};

}  // namespace Skins
