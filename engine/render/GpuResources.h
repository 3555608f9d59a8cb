#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Identities of CPU-side meshes and textures, and the list of those destroyed since the GPU backend
// last looked, so it can free their buffers without the assets knowing about any backend.
class GpuResources {
public:
    static std::uint64_t NextId();
    static void ReleaseTexture(std::uint64_t id);
    static void ReleaseMesh(std::uint64_t id);
    static std::vector<std::uint64_t> TakeReleasedTextures();
    static std::vector<std::uint64_t> TakeReleasedMeshes();
    // Only a live GPU backend needs the lists; without one they are not kept.
    static void SetTracking(bool enabled);
};

}  // namespace Engine
