#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Math.h"
#include "render/Mesh.h"

namespace Engine {

// The sun's shadow map for the GLES backend: the opaque casters' depth seen from the sun, over the
// part of the table the camera sees, drawn again only when a caster, the camera or the sun moved.
// The lit shaders' SHADOW variant samples it with hardware comparison (filtered edges).
class ShadowPass {
public:
    struct Caster {
        unsigned vao = 0;
        std::uint32_t first = 0, count = 0;  // index range of the submesh
        Matrix4 model{1.f};
        Bounds bounds;  // world space
        // A closed surface: only its faces towards the sun are drawn, as the nearest depth is on
        // one of those (bar a texel at grazing faces, where the offset pushes it back) and the
        // software rasteriser then fills half the triangles.
        bool closed = false;
    };

    // Whether the submesh's triangles close up into surfaces without holes, each edge shared by
    // exactly two triangles that run it in opposite directions (vertices at one place count as one).
    static bool IsClosed(const Mesh& mesh, int submesh);

    // `link` compiles a vertex and fragment source pair into a program with the renderer's preamble.
    using Linker = std::function<unsigned(const char* vertex, const char* fragment, const char* name)>;
    // 512 texels over the ground in view: a finger is a dozen wide, and a software rasteriser copies
    // and fills a quarter of what 1024 would cost.
    explicit ShadowPass(const Linker& link, int size = 512);
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Fits the map to the ground the camera sees and draws the casters when anything changed.
    // Leaves the default framebuffer bound; false when there is no sun to cast from.
    bool Update(const Matrix4& viewProj, const Vector3& sunDirection, const std::vector<Caster>& casters);

    // World position to shadow-map coordinates (xy texture, z depth), for the lit shaders.
    const Matrix4& Matrix() const { return _matrix; }
    unsigned Texture() const { return _depth; }
    int Size() const { return _size; }
    float TexelWorldSize() const { return _texelWorld; }
    // How many times the map was drawn (it is skipped while nothing moves).
    int Draws() const { return _draws; }

private:
    void CreateTarget(unsigned& texture, unsigned& framebuffer) const;

    int _size;
    unsigned _program = 0, _framebuffer = 0, _depth = 0;
    unsigned _staticFramebuffer = 0, _staticDepth = 0;  // what has settled, kept while it stays so
    std::uint64_t _staticKey = 0;
    std::vector<int> _still;  // per caster slot: frames it has not moved (up to 2)
    std::vector<Caster> _last;
    std::vector<const Caster*> _moving, _settled;
    int _lightViewProjLocation = -1, _modelLocation = -1;
    Matrix4 _matrix{1.f};
    float _texelWorld = 0.f;
    float _depthLo = 0.f, _depthHi = -1.f;  // the depth range in use (none while lo > hi)
    std::uint64_t _lastKey = 0;
    int _draws = 0;
};

}  // namespace Engine
