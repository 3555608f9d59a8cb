#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Mesh;

// Wavefront OBJ: v, vt, vn, f (any polygon, fanned into triangles; 1-based or negative indices);
// each usemtl starts a submesh in order of first use. Positions are taken in world axes as written
// and faces counter-clockwise by the usual right-hand rule face outward (the Mesh winding rule).
// Missing normals are computed from the faces. A damaged file throws std::runtime_error whose message
// starts with "<file>:<line>: ".
class ObjLoader {
public:
    static std::shared_ptr<Mesh> Parse(std::string_view text, const std::string& fileName);
    static std::shared_ptr<Mesh> Load(const std::string& path);
};

}  // namespace Engine
