/*
 * Tests state flags and maps a single state to its interstitial placement name.
 */
#include "Base/AdsManagement/GameStateExtensions.h"

#include <stdexcept>

#include <fmt/format.h>

namespace AdsManagement {

bool GameStateExtensions::Has(GameState self, GameState flag) {
    // Comparing with flag rather than with zero matters for sets: Meta does not have Meta | Play,
    // since 1 & 3 is 1.
    return (self & flag) == flag;
}

std::string GameStateExtensions::ToAdPlacement(GameState self) {
    switch (self) {
        case GameState::Meta:
            return "enter_menu";
        case GameState::Play:
            return "level_start";
        case GameState::Reward:
            return "level_finish";
    }
    throw std::invalid_argument(fmt::format("{} state has no ad placement implementation!", ToString(self)));
}

}  // namespace AdsManagement
