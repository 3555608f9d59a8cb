/*
 * Builds the primitive shapes and maintains a mesh's triangle lists, normals and bounds. Each
 * builder appends vertices with their normals first, then passes indices to AddFacing, which reads
 * both to settle the winding. CreatePrimitive installs the collected triangles and computes the
 * bounds; Primitive keeps one shared mesh per type. Changing triangles or recalculating normals
 * raises the version, and destruction reports the mesh's id to GpuResources.
 */
#include "render/Mesh.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "render/GpuResources.h"

namespace Engine {
namespace {

// Adds (a, b, c), swapped when needed so it faces where its vertex normals point (see the winding rule).
void AddFacing(Mesh& m, std::vector<std::uint32_t>& tris, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The cross product is perpendicular to the triangle and twice its area long, so a near-zero
    // square means no usable face. Vertices and normals must already be in the mesh.
    Vector3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (pole fan)
    Vector3 hint = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the cross product. For (0,0,0), (1,0,0), (0,0,1) it is
    // (0,-1,0); with upward normals the dot product is -3, so b and c trade places.
    if (glm::dot(n, hint) < 0.f) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
}

// Four corners laid from a centre and two half-extents u, v with cross(u, v) = -normal, which keeps
// textures unmirrored when seen from the front in a left-handed world.
void AddFace(Mesh& m, std::vector<std::uint32_t>& tris, Vector3 center, Vector3 normal, Vector3 u, Vector3 v,
             Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1}) {
    // Indices start at the current vertex count, so faces can be added to one mesh in turn. Each
    // face has its own corners, which keeps box edges hard.
    auto base = std::uint32_t(m.vertices.size());
    const std::array<Vector2, 4> k{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (auto& c : k) {
        m.vertices.push_back(center + u * c.x + v * c.y);
        m.normals.push_back(normal);
        // (c + 1) * 0.5 turns corner signs -1 and 1 into 0 and 1, the two ends of the uv range.
        m.uv.push_back(
            {glm::mix(uvMin.x, uvMax.x, (c.x + 1) * 0.5f), glm::mix(uvMin.y, uvMax.y, (c.y + 1) * 0.5f)});
    }
    AddFacing(m, tris, base, base + 1, base + 2);
    AddFacing(m, tris, base, base + 2, base + 3);
}

void Box(Mesh& m, std::vector<std::uint32_t>& t) {
    const Vector3 up(0, 1, 0);
    // For the front, n = (0,0,-1), cross(n, up) is (1,0,0), so u runs to the right. Top and bottom
    // are written out below because their normals are parallel to `up` and the cross product would
    // be zero.
    for (Vector3 n : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)})
        AddFace(m, t, n * 0.5f, n, glm::cross(n, up) * 0.5f, up * 0.5f);
    AddFace(m, t, {0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0, 0.5f});
    AddFace(m, t, {0, -0.5f, 0}, {0, -1, 0}, {-0.5f, 0, 0}, {0, 0, 0.5f});
}

// Longitude phi starts at the front (-z) and runs towards +x, so u grows to the right there.
Vector3 Around(float phi) {
    // An angle of 0 gives (0,0,-1) and a quarter turn gives (1,0,0).
    return {std::sin(phi), 0.f, -std::cos(phi)};
}

// A sphere of radius r whose upper half is raised by `stretch` and lower half lowered by it (capsule).
void RoundBody(Mesh& m, std::vector<std::uint32_t>& t, float r, float stretch, int segments, int rings) {
    const float totalHeight = 2.f * (r + stretch);
    std::vector<std::vector<std::uint32_t>> grid;
    for (int ring = 0; ring <= rings; ++ring) {
        // With a stretch the equator ring is doubled, one copy per half, so the sides are straight.
        const bool equator = ring * 2 == rings;
        // Only an even ring count has a ring exactly on the equator: with 10 rings it is ring 5,
        // and the capsule gets 12 rows.
        for (int copy = 0; copy < ((stretch > 0.f && equator) ? 2 : 1); ++copy) {
            float lat = -Math::Pi / 2 + Math::Pi * float(ring) / float(rings);
            // The first equator copy goes down and the second up, so rows stay ordered from bottom
            // to top and neighbouring rows can be joined.
            bool lowerHalf = ring * 2 < rings || (equator && copy == 0);
            float offset = lowerHalf ? -stretch : stretch;
            std::vector<std::uint32_t> row;
            // The last column repeats the first position with u = 1 instead of 0; sharing it would
            // squeeze the whole texture backwards into the last segment.
            for (int s = 0; s <= segments; ++s) {
                float phi = 2.f * Math::Pi * float(s) / float(segments);
                Vector3 n = Around(phi) * std::cos(lat) + Vector3(0, std::sin(lat), 0);
                Vector3 p = n * r + Vector3(0, offset, 0);
                row.push_back(std::uint32_t(m.vertices.size()));
                m.vertices.push_back(p);
                m.normals.push_back(glm::normalize(n));
                // v is the height above the lowest point. In the capsule, 2 high, the lower
                // equator copy at y = -0.5 gets (-0.5 + 1) / 2 = 0.25.
                m.uv.push_back({float(s) / float(segments), (p.y + totalHeight / 2) / totalHeight});
            }
            grid.push_back(std::move(row));
        }
    }
    // Joins each row to the next with two triangles per cell. At a pole one row shrinks to a
    // point, and AddFacing drops the triangle that has no area.
    for (std::size_t i = 0; i + 1 < grid.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = grid[i][s], b = grid[i][s + 1], c = grid[i + 1][s + 1], d = grid[i + 1][s];
            AddFacing(m, t, a, b, c);
            AddFacing(m, t, a, c, d);
        }
}

void Cylinder(Mesh& m, std::vector<std::uint32_t>& t, int segments) {
    const float r = 0.5f, h = 1.f;
    for (int s = 0; s < segments; ++s) {
        float p0 = 2.f * Math::Pi * float(s) / float(segments),
              p1 = 2.f * Math::Pi * float(s + 1) / float(segments);
        // Each side strip adds four vertices: bottom and top at p0 (base, base + 1), then bottom
        // and top at p1 (base + 2, base + 3).
        auto base = std::uint32_t(m.vertices.size());
        for (auto [phi, u] : {std::pair{p0, float(s)}, std::pair{p1, float(s + 1)}})
            for (float y : {-h, h}) {
                m.vertices.push_back(Around(phi) * r + Vector3(0, y, 0));
                m.normals.push_back(Around(phi));
                m.uv.push_back({u / float(segments), (y + h) / (2 * h)});
            }
        AddFacing(m, t, base, base + 2, base + 3);
        AddFacing(m, t, base, base + 3, base + 1);
    }
    // The caps need vertices of their own, since their normals point up or down while those of the
    // sides point outwards.
    for (float y : {-h, h}) {
        Vector3 n(0, y > 0 ? 1.f : -1.f, 0);
        auto center = std::uint32_t(m.vertices.size());
        m.vertices.push_back({0, y, 0});
        m.normals.push_back(n);
        m.uv.push_back({0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            Vector3 dir = Around(2.f * Math::Pi * float(s) / float(segments));
            m.vertices.push_back(dir * r + Vector3(0, y, 0));
            m.normals.push_back(n);
            m.uv.push_back({0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
        }
        // The rim starts at center + 1 and has segments + 1 points, so with 16 segments the last
        // triangle ends at center + 17, still inside the rim.
        for (int s = 0; s < segments; ++s) AddFacing(m, t, center, center + 1 + s, center + 2 + s);
    }
}

void Plane(Mesh& m, std::vector<std::uint32_t>& t) {
    const int cells = 10;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            m.vertices.push_back({-5.f + float(x), 0.f, -5.f + float(z)});
            m.normals.push_back({0, 1, 0});
            m.uv.push_back({float(x) / cells, float(z) / cells});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Rows are 11 vertices apart. Cell x = 3, z = 2 has a = 25, b = 26, c = 37 and d = 36.
            // No base is added, so the mesh must start empty.
            auto a = std::uint32_t(z * (cells + 1) + x);
            auto b = a + 1, c = a + cells + 2, d = a + cells + 1;
            AddFacing(m, t, a, b, c);
            AddFacing(m, t, a, c, d);
        }
}

}  // namespace

// A mesh starts with one empty submesh, and SetSubMeshCount never goes below one.
Mesh::Mesh() : _submeshes(1), _id(GpuResources::NextId()) {}
Mesh::~Mesh() {
    GpuResources::ReleaseMesh(_id);
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<std::uint32_t> tris;
    switch (type) {
        case PrimitiveType::Box:
            Box(*mesh, tris);
            mesh->SetName("box");
            break;
        case PrimitiveType::Sphere:
            RoundBody(*mesh, tris, 0.5f, 0.f, 16, 12);
            mesh->SetName("sphere");
            break;
        case PrimitiveType::Cylinder:
            Cylinder(*mesh, tris, 16);
            mesh->SetName("cylinder");
            break;
        case PrimitiveType::Capsule:
            RoundBody(*mesh, tris, 0.5f, 0.5f, 16, 10);
            mesh->SetName("capsule");
            break;
        case PrimitiveType::Plane:
            Plane(*mesh, tris);
            mesh->SetName("plane");
            break;
        case PrimitiveType::Quad:
            AddFace(*mesh, tris, {0, 0, 0}, {0, 0, -1}, {0.5f, 0, 0}, {0, 0.5f, 0});
            mesh->SetName("quad");
            break;
    }
    mesh->SetTriangles(std::move(tris));
    // Bounds do not follow vertex changes by themselves, so this comes after the shape is built.
    mesh->RecalculateBounds();
    return mesh;
}

const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    // Built on first use and then shared, so a change to the returned mesh shows for every holder.
    // The array is indexed by the enum value and has room for six types.
    static std::array<std::shared_ptr<Mesh>, 6> cache;
    auto& slot = cache[std::size_t(type)];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

std::optional<PrimitiveType> Mesh::PrimitiveFromName(std::string_view name) {
    if (name == "box" || name == "cube") return PrimitiveType::Box;
    if (name == "sphere") return PrimitiveType::Sphere;
    if (name == "cylinder") return PrimitiveType::Cylinder;
    if (name == "capsule") return PrimitiveType::Capsule;
    if (name == "plane") return PrimitiveType::Plane;
    if (name == "quad") return PrimitiveType::Quad;
    return std::nullopt;
}

void Mesh::SetSubMeshCount(int count) {
    // Shrinking discards the triangle lists at the end; growing adds empty ones.
    _submeshes.resize(std::size_t(std::max(1, count)));
    ++_version;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh) {
    if (submesh < 0)
        throw std::out_of_range(fmt::format("mesh {}: submesh {} does not exist", _name, submesh));
    // Writing past the end creates the submeshes between: index 3 on a mesh with one makes four,
    // with 1 and 2 empty. Indices are not checked against the vertices here; Validate does that.
    if (submesh >= SubMeshCount()) _submeshes.resize(std::size_t(submesh) + 1);
    _submeshes[std::size_t(submesh)] = std::move(triangles);
    ++_version;
}

int Mesh::TriangleCount() const {
    std::size_t n = 0;
    for (auto& s : _submeshes) n += s.size() / 3;
    return int(n);
}

void Mesh::RecalculateNormals() {
    // Starting from zero lets every triangle add its normal to its corners, so vertices shared by
    // several faces are smoothed.
    normals.assign(vertices.size(), Vector3(0.f));
    for (auto& tris : _submeshes)
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            auto a = tris[i], b = tris[i + 1], c = tris[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);  // area weighted
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (auto& n : normals) {
        float len = glm::length(n);
        // A vertex used by no triangle, or whose normals cancel out, gets an upward normal instead
        // of a division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    // Seeded with a real vertex: starting at zero would stretch the box of a mesh lying away from
    // the origin.
    _bounds.min = _bounds.max = vertices[0];
    for (auto& v : vertices) {
        _bounds.min = glm::min(_bounds.min, v);
        _bounds.max = glm::max(_bounds.max, v);
    }
}

void Mesh::Validate() const {
    const std::size_t n = vertices.size();
    auto sizeOk = [n](std::size_t s) { return s == 0 || s == n; };
    // Normals are required for every vertex, while uvs and colours may be left out entirely but
    // not in part.
    if (normals.size() != n)
        throw std::logic_error(fmt::format("mesh {}: {} normals for {} vertices", _name, normals.size(), n));
    if (!sizeOk(uv.size()))
        throw std::logic_error(fmt::format("mesh {}: {} uvs for {} vertices", _name, uv.size(), n));
    if (!sizeOk(colors.size()))
        throw std::logic_error(fmt::format("mesh {}: {} colours for {} vertices", _name, colors.size(), n));
    for (std::size_t s = 0; s < _submeshes.size(); ++s) {
        if (_submeshes[s].size() % 3 != 0)
            throw std::logic_error(fmt::format("mesh {}: submesh {} is not a list of triangles", _name, s));
        // With 4 vertices the highest valid index is 3, so 4 already throws.
        for (auto i : _submeshes[s])
            if (i >= n)
                throw std::logic_error(fmt::format("mesh {}: index {} beyond {} vertices", _name, i, n));
    }
}

}  // namespace Engine
