/*
 * Feeds OBJ text to ObjLoader::Parse and checks the mesh or the error that comes out. The good
 * file mixes the forms a face may take, and its materials become submeshes. The damaged ones must
 * fail with the path and line number first in the message. The last test is about normals that
 * cannot simply be normalised in float arithmetic.
 */
#include "render/ObjLoader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "render/Mesh.h"

using namespace Engine;

TEST(ObjLoaderTest, ReadsPositionsUvsNormalsPolygonsAndMaterialsAsSubmeshes) {
    // Negative indices count back from the latest vertex: with four defined, -4, -3 and -1 are
    // vertices 1, 2 and 4. Steel is used twice, and its second use adds to the first submesh,
    // which gives 6 + 3 = 9 indices and two submeshes, not three.
    const char* text = R"(# a square and a triangle
mtllib knife.mtl
o Blade
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
usemtl Steel
f 1/1/1 2/2/1 3/3/1 4/4/1
usemtl Handle
s off
f -4//1 -3//1 -1//1
usemtl Steel
f 1 3 4
)";
    auto mesh = ObjLoader::Parse(text, "meshes/knife.obj");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "knife");
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    EXPECT_EQ(mesh->GetTriangles(0).size(), 9u);  // the quad fanned into two, plus the last triangle
    EXPECT_EQ(mesh->GetTriangles(1).size(), 3u);
    EXPECT_NO_THROW(mesh->Validate());
    // The fan keeps the file's order: (1 2 3), (1 3 4).
    auto& t = mesh->GetTriangles(0);
    // Index 4 is the middle corner of the fan's second triangle (1 3 4), that is vertex 3 of the
    // file.
    EXPECT_EQ(mesh->vertices[t[4]], Vector3(1, 1, 0));
    EXPECT_EQ(mesh->uv[t[4]], Vector2(1, 1));
    EXPECT_EQ(mesh->normals[t[0]], Vector3(0, 0, -1));
    // The last face had no normals: they come from its winding, cross((1,1,0), (0,1,0)) = +z.
    auto& last = mesh->GetTriangles(0);
    EXPECT_NEAR(mesh->normals[last[8]].z, 1.f, 1e-5f);
    EXPECT_EQ(mesh->GetBounds().max, Vector3(1, 1, 0));
}

TEST(ObjLoaderTest, DamagedFilesNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"v 0 0 0\nv 1 0 zero\n", "meshes/bad.obj:2: z 'zero' is not a number"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n",
         "meshes/bad.obj:4: vertex index 4 is out of range (3 defined so far)"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "meshes/bad.obj:3: a face needs at least three vertices"},
        {"v 0 0 0\n\nv 1 0\n", "meshes/bad.obj:3: a vertex needs three coordinates"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/9 2 3\n",
         "meshes/bad.obj:4: texture coordinate index 9 is out of range"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 0 3\n", "meshes/bad.obj:4: vertex index '0' is not valid"},
        {"PK\x03\x04 binary\n", "meshes/bad.obj:1: unknown statement"},
        {"v 0 0 0\n", "meshes/bad.obj:1: the file has no faces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ObjLoader::Parse(c.text, "meshes/bad.obj");
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(ObjLoader::Load("/nonexistent/none.obj"), std::runtime_error);
}

// A normal of zero length is made from the faces, and huge coordinates (their squares overflow a
// float) still give unit normals: never a NaN reaching the lighting.
TEST(ObjLoaderTest, ZeroAndHugeNormalsAndCoordinatesGiveUnitNormals) {
    // The largest float is about 3.4e38. In the third case even an edge overflows, as 3e38 -
    // (-3e38) is 6e38, so scaling has to come before subtracting. The last triangle's corners lie
    // on one line, so any unit normal will do.
    const char* cases[] = {
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 0\nf 1//1 2//1 3//1\n",
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 3e38\nf 1//1 2//1 3//1\n",
        "v -3e38 -3e38 0\nv 3e38 -3e38 0\nv -3e38 3e38 0\nf 1 2 3\n",
        "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n",  // no area: no direction at all
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto mesh = ObjLoader::Parse(text, "meshes/odd.obj");
        ASSERT_EQ(mesh->normals.size(), 3u);
        for (const Vector3& n : mesh->normals) {
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
            EXPECT_NEAR(glm::length(n), 1.f, 1e-5f);
        }
    }
}
