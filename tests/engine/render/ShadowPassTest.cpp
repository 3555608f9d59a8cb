/*
 * Checks ShadowPass::IsClosed on submesh 0 of built-in shapes and of boxes damaged by Altered.
 */
#include "render/ShadowPass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "render/Mesh.h"

using namespace Engine;

namespace {

// Builds a new primitive, lets change edit a copy of the index list of submesh 0, and writes that
// copy back.
std::shared_ptr<Mesh> Altered(PrimitiveType type,
                              const std::function<void(std::vector<std::uint32_t>&)>& change) {
    auto mesh = Mesh::CreatePrimitive(type);
    auto tris = mesh->GetTriangles(0);
    change(tris);
    mesh->SetTriangles(tris);
    return mesh;
}

}  // namespace

// Only a surface without holes and with every face turned the same way may cast with its faces
// towards the sun alone; anything else casts with both.
TEST(ShadowPassTest, OnlyClosedSurfacesCountAsClosed) {
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        bool closed;
    };
    // Dropping three indices removes one triangle and leaves a hole. Swapping the first two
    // reverses the winding of one triangle without opening a gap. The untouched box must pass
    // although its faces do not share vertices, so comparing indices alone would not do.
    const Case cases[] = {
        {"a box (its faces split at the edges)", Mesh::CreatePrimitive(PrimitiveType::Box), true},
        {"a sphere", Mesh::CreatePrimitive(PrimitiveType::Sphere), true},
        {"a capsule", Mesh::CreatePrimitive(PrimitiveType::Capsule), true},
        {"a quad", Mesh::CreatePrimitive(PrimitiveType::Quad), false},
        {"a plane", Mesh::CreatePrimitive(PrimitiveType::Plane), false},
        {"a box with a triangle gone", Altered(PrimitiveType::Box, [](auto& t) { t.resize(t.size() - 3); }),
         false},
        {"a box with a face turned inside out",
         Altered(PrimitiveType::Box, [](auto& t) { std::swap(t[0], t[1]); }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShadowPass::IsClosed(*c.mesh, 0), c.closed) << c.what;
    EXPECT_FALSE(ShadowPass::IsClosed(*Mesh::CreatePrimitive(PrimitiveType::Box), 1)) << "no such submesh";
}
