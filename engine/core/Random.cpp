/*
 * Keeps one process-wide random stream of four 32-bit words and derives integers and floats from
 * it. Every draw goes through NextUInt and advances the shared state, so results depend on the
 * order of calls; restoring a saved state replays the same sequence.
 */
#include "core/Random.h"

#include <chrono>

namespace Engine {

namespace {
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// splitmix32 spreads a small seed over the whole state (xoshiro must not start all zero).
std::uint32_t SplitMix(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

Random::State Seeded(std::uint32_t seed) {
    Random::State s;
    // SplitMix advances seed by reference, so each word differs. Its mixing is one-to-one, so at
    // most one of the four can be zero.
    for (auto& word : s) word = SplitMix(seed);
    return s;
}
}  // namespace

Random::State& Random::Current() {
    static State state =
        Seeded(std::uint32_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return state;
}

void Random::InitState(std::uint32_t seed) {
    Current() = Seeded(seed);
}
Random::State Random::GetState() {
    return Current();
}

void Random::SetState(const State& state) {
    Current() = state;
    // From four zero words every step gives zero again, so that state is replaced.
    if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) Current() = Seeded(0);
}

std::uint32_t Random::NextUInt() {
    State& s = Current();
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

namespace {
// Lemire's multiply-and-reject: unbiased in [0, span) for any span that fits in 32 bits.
std::uint32_t Below(std::uint32_t span) {
    std::uint64_t m = std::uint64_t(Random::NextUInt()) * span;
    std::uint32_t low = std::uint32_t(m);
    if (low < span) {
        // This is 2^32 mod span. For span 6 it is 4, so products whose low half is 0 to 3 are
        // redrawn, leaving each result equally likely.
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = std::uint64_t(Random::NextUInt()) * span;
            low = std::uint32_t(m);
        }
    }
    return std::uint32_t(m >> 32);
}
}  // namespace

int Random::Range(int min, int max) {
    if (min == max) return min;
    // Range(5, 2) computes 3 + Below(3), giving 3 to 5. The 64-bit steps keep extreme bounds from
    // overflowing.
    if (min > max) return int(std::int64_t(max) + 1 + Below(std::uint32_t(std::int64_t(min) - max)));
    return int(std::int64_t(min) + Below(std::uint32_t(std::int64_t(max) - min)));
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps reaches both 0 and 1 exactly.
    return float(NextUInt() >> 8) / 16777215.f;
}

float Random::Range(float min, float max) {
    float v = min + (max - min) * Value();
    // Rounding must not step outside the bounds.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace Engine
