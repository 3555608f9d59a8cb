#pragma once

#include <string>

#include "Base/AdsManagement/GameState.h"

namespace AdsManagement {

class GameStateExtensions final {
public:
    // Every bit of flag is in self.
    static bool Has(GameState self, GameState flag);
    // The interstitial placement of a single state: "enter_menu", "level_start", "level_finish".
    // Anything else throws std::invalid_argument "{0} state has no ad placement implementation!".
    static std::string ToAdPlacement(GameState self);
};

}  // namespace AdsManagement
