/*
 * Names the outcomes reported when a level or stage ends.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace AnalyticsManagement {

enum class GameResult : std::int32_t { Win = 0, Lose = 1, Game_Closed = 2 };

inline std::string_view ToString(GameResult value) {
    switch (value) {
        case GameResult::Win:
            return "Win";
        case GameResult::Lose:
            return "Lose";
        case GameResult::Game_Closed:
            return "Game_Closed";
    }
    // Reached only by a value cast in from outside the three outcomes.
    return "Unknown";
}

}  // namespace AnalyticsManagement
