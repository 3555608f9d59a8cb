#pragma once

#include <array>
#include <cstdint>

namespace Engine {

// The game's random numbers: one seedable stream (xoshiro128**), the same sequence on every platform.
class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // An integer from min up to, but not including, max. Equal bounds give min; with min > max the
    // bounds trade places (a value above max, up to min).
    static int Range(int min, int max);
    // A float from min to max, both ends included.
    static float Range(float min, float max);
    // From 0 to 1, both included.
    static float Value();
    static std::uint32_t NextUInt();

private:
    static State& Current();
};

}  // namespace Engine
