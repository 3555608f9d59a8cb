#pragma once

namespace Common {

// Stored-key names shared between the profile and the integrations data provider.
struct Constants {
    static constexpr const char* FirstLaunchDataName = "first_launch";
    static constexpr const char* LevelIndexDataName = "level_index";
    static constexpr const char* LevelNumberDataName = "level_number";
    static constexpr const char* LevelsLoopDataName = "levels_loop";
    static constexpr const char* StartedLevelsCountDataName = "started_levels_count";
};

}  // namespace Common
