#pragma once

#include <cstdint>
#include <string>

namespace AdsManagement {

// The game state a state passes on entry (one flag), and the sets of them the settings hold.
enum class GameState : std::int32_t { Meta = 1, Play = 2, Reward = 4 };

constexpr GameState operator|(GameState a, GameState b) {
    return GameState(std::int32_t(a) | std::int32_t(b));
}
constexpr GameState operator&(GameState a, GameState b) {
    return GameState(std::int32_t(a) & std::int32_t(b));
}

// "Meta", "Play", "Reward"; a set as "Meta, Play"; the empty set as "0"; unnamed bits as the number.
std::string ToString(GameState gameState);

}  // namespace AdsManagement
