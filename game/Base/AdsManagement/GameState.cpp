/*
 * Spells a set of state flags as text.
 */
#include "Base/AdsManagement/GameState.h"

#include <utility>

namespace AdsManagement {

std::string ToString(GameState gameState) {
    const auto bits = std::int32_t(gameState);
    if (bits == 0) return "0";
    // 7 covers the three named flags; 9 carries bit 8 as well, so it comes out as "9" and not as
    // "Meta".
    if ((bits & ~7) != 0) return std::to_string(bits);
    std::string text;
    for (auto [flag, name] :
         {std::pair{GameState::Meta, "Meta"}, {GameState::Play, "Play"}, {GameState::Reward, "Reward"}}) {
        if ((bits & std::int32_t(flag)) == 0) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace AdsManagement
