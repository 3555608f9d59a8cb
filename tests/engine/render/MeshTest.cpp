/*
 * Checks the geometry of the built-in primitives, the mapping of the quad's texture and the errors
 * Mesh::Validate raises. The primitive test is driven by a table of expected bounds and facing,
 * and tests the winding of triangles against both the shape and the stored normals. The last test
 * breaks a mesh on purpose, then repairs it and has its normals computed again.
 */
#include "render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
struct PrimitiveCase {
    const char* name;
    Vector3 min, max;
    bool closed;     // every face must point away from the centre
    Vector3 facing;  // for open shapes: where every face points
};

const PrimitiveCase kPrimitives[] = {
    {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
    {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {}},
    {"cylinder", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, true, {}},
    {"capsule", {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}, true, {}},
    {"plane", {-5.f, 0.f, -5.f}, {5.f, 0.f, 5.f}, false, {0, 1, 0}},
    {"quad", {-0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, false, {0, 0, -1}},
};
}  // namespace

TEST(MeshTest, PrimitivesHaveDesignerSizesOutwardFacesAndMatchingNormals) {
    for (const auto& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        auto type = Mesh::PrimitiveFromName(c.name);
        ASSERT_TRUE(type);
        auto mesh = Mesh::CreatePrimitive(*type);
        ASSERT_NO_THROW(mesh->Validate());
        const Bounds& b = mesh->GetBounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.min[k], c.min[k], 1e-4f);
            EXPECT_NEAR(b.max[k], c.max[k], 1e-4f);
        }
        ASSERT_GT(mesh->TriangleCount(), 0);
        const auto& tris = mesh->GetTriangles(0);
        int wrong = 0, normalsOff = 0;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            Vector3 a = mesh->vertices[tris[i]], bb = mesh->vertices[tris[i + 1]],
                    cc = mesh->vertices[tris[i + 2]];
            // The cross product of two edges is perpendicular to the triangle, and its sign
            // follows the order of the corners, so swapping two indices would flip it.
            Vector3 n = glm::cross(bb - a, cc - a);
            // In a closed shape the way from the centre of the bounds to the triangle's centroid
            // points outwards; a flat shape has no inside, so the table gives the direction.
            Vector3 out = c.closed ? (a + bb + cc) / 3.f - b.Center() : c.facing;
            // Zero counts as wrong too, so a triangle without area, whose cross product is zero,
            // also fails here.
            if (glm::dot(n, out) <= 0.f) ++wrong;
            Vector3 avg = mesh->normals[tris[i]] + mesh->normals[tris[i + 1]] + mesh->normals[tris[i + 2]];
            // A dot product of 0.5 between unit vectors is an angle of 60 degrees. That leaves
            // room for smooth normals on coarse curved shapes but catches flipped ones.
            if (glm::dot(glm::normalize(n), glm::normalize(avg)) < 0.5f) ++normalsOff;
        }
        EXPECT_EQ(wrong, 0) << "triangles facing inwards";
        EXPECT_EQ(normalsOff, 0) << "normals disagreeing with the winding";
        for (auto& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
        for (auto& uv : mesh->uv) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1.f + 1e-5f);
            EXPECT_GE(uv.y, -1e-5f);
            EXPECT_LE(uv.y, 1.f + 1e-5f);
        }
    }
    EXPECT_EQ(Mesh::PrimitiveFromName("cube"), PrimitiveType::Box);
    EXPECT_FALSE(Mesh::PrimitiveFromName("torus"));
}

TEST(MeshTest, QuadTextureIsNotMirroredFromTheDefaultView) {
    // Seen from the default camera (looking along +z), u grows to the right and v upwards.
    auto quad = Mesh::CreatePrimitive(PrimitiveType::Quad);
    // The quad runs from -0.5 to 0.5, so adding 0.5 gives the texture coordinate: the left edge x
    // = -0.5 has u = 0 and the right edge has u = 1.
    for (std::size_t i = 0; i < quad->vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(quad->uv[i].x, quad->vertices[i].x + 0.5f);
        EXPECT_FLOAT_EQ(quad->uv[i].y, quad->vertices[i].y + 0.5f);
    }
}

TEST(MeshTest, ValidateNamesTheBrokenArrays) {
    Mesh m;
    m.SetName("broken");
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    // Three vertices allow the indices 0 to 2, so 5 is out of range; the message must name both
    // the mesh and that index.
    m.SetTriangles({0, 1, 5});
    try {
        m.Validate();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("index 5"), std::string::npos);
    }
    m.SetTriangles({0, 1, 2});
    // The stored normals pointed to -z; the new ones come from the winding and point to +z, which
    // shows that they were replaced.
    m.RecalculateNormals();
    EXPECT_NO_THROW(m.Validate());
    EXPECT_NEAR(m.normals[0].z, 1.f, 1e-5f);  // cross((1,0,0), (0,1,0)) = +z
}
