#pragma once
// Keys that tell whether what a frame draws is what the last frame drew (FNV-1a over the values):
// the renderer's kept scene, window and shadow map compare them from frame to frame.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Engine::DrawKey {

inline constexpr std::uint64_t kSeed = 1469598103934665603ull;

// Four bytes at a step, the rest one by one: long arrays of plain values (vertices) stay cheap.
inline std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    std::size_t k = 0;
    for (; k + 4 <= size; k += 4) {
        std::uint32_t w;
        std::memcpy(&w, b + k, 4);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; k < size; ++k) h = (h ^ b[k]) * 1099511628211ull;
    return h;
}

// Each value on its own: a tuple or pair of mixed sizes has padding bytes that hold whatever was in
// memory, so hashing one whole gives a new key every frame.
template <class... T>
std::uint64_t MixValue(std::uint64_t h, const T&... v) {
    ((h = Mix(h, &v, sizeof v)), ...);
    return h;
}

}  // namespace Engine::DrawKey
