#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace Engine {

enum class PrimitiveType { Box, Sphere, Cylinder, Capsule, Plane, Quad };

struct Bounds {
    Vector3 min{0.f};
    Vector3 max{0.f};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
};

// Triangle meshes. Winding rule: a triangle (a, b, c) faces where cross(b - a, c - a) points, which
// shows clockwise on screen in our left-handed world; primitives and OBJ files follow it.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Sizes as designers know them: box 1 on every side, sphere diameter 1, cylinder and capsule
    // height 2 and diameter 1 along y, plane 10 x 10 facing up, quad 1 x 1 facing -z; all centred.
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // One shared instance per type (what renderers use).
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);
    // "box", "sphere", "cylinder", "capsule", "plane", "quad" (also "cube").
    static std::optional<PrimitiveType> PrimitiveFromName(std::string_view name);

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;  // optional; empty means white

    int SubMeshCount() const { return int(_submeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int submesh) const { return _submeshes.at(submesh); }
    void SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0);
    int TriangleCount() const;

    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }

    // Throws std::logic_error naming the mesh when arrays disagree or an index is out of range.
    void Validate() const;

    // Call after editing the arrays so the renderer uploads them again.
    void MarkChanged() { ++_version; }
    std::uint64_t Id() const { return _id; }
    std::uint32_t Version() const { return _version; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::vector<std::vector<std::uint32_t>> _submeshes;
    Bounds _bounds;
    std::uint64_t _id = 0;
    std::uint32_t _version = 1;
    std::string _name;
};

}  // namespace Engine
