/*
 * Builds image meshes straight into a UIDrawList, with no canvas or renderer, and checks the
 * vertices and the area they cover. Filled and Sliced append triangles to the list they are given,
 * so each call here gets a fresh list. PreserveAspect makes no mesh: it changes the two corners
 * passed to it. Area shows how much is drawn, while single vertices and their uv show where.
 */
#include "gui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

namespace {

const Color kWhite = Color::White();

// Area covered by the list's triangles, in local units (the list's transform stays identity).
float CoveredArea(const UIDrawList& list) {
    float area = 0.f;
    for (std::size_t n = 0; n < list.BatchCount(); ++n) {
        const auto& v = list.Batch(n).vertices;
        const auto& idx = list.Batch(n).indices;
        // Three indices make a triangle. Adding 2 on the left avoids size() - 2, which would wrap
        // round to a huge number for an empty list.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            // Half the cross product of two edges. The absolute value makes winding irrelevant,
            // but triangles that overlap count twice, so a sum equal to the rectangle's area also
            // speaks against overlaps.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return area;
}

}  // namespace

TEST(ImageGeometry, RadialFillCoversItsShareOfANonSquareRect) {
    struct Case {
        float amount;
        int origin;
        bool clockwise;
    };
    const Case cases[] = {{0.1f, 0, true},   {0.25f, 0, true}, {0.3f, 1, false}, {0.5f, 2, true},
                          {0.62f, 3, false}, {0.8f, 0, false}, {0.99f, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << " origin " << c.origin);
        UIDrawList list;
        ImageGeometry::Filled(list, {0, 0}, {200, 100}, SpriteFrame{}, kWhite, FillMethod::Radial360,
                              c.origin, c.amount, c.clockwise);
        // The angle is measured in the unit square, so the covered share equals the fill amount
        // only at multiples of an eighth; between them it stays within the neighbouring eighths.
        float share = CoveredArea(list) / 20000.f;
        // An amount of 0.3 is 2.4 eighths, so the share may lie from 0.25 to 0.375. For 0.25 both
        // bounds meet and the share must match.
        float lo = std::floor(c.amount * 8.f) / 8.f, hi = std::ceil(c.amount * 8.f) / 8.f;
        EXPECT_GE(share, lo - 1e-4f);
        EXPECT_LE(share, hi + 1e-4f);
    }
}

TEST(ImageGeometry, RadialFillFromBottomClockwiseTurnsTowardsTheLeft) {
    UIDrawList list;
    ImageGeometry::Filled(list, {-50, -50}, {50, 50}, SpriteFrame{}, kWhite, FillMethod::Radial360, 0, 0.25f,
                          true);
    // A quarter turn clockwise from straight down covers the lower left quadrant only.
    EXPECT_NEAR(CoveredArea(list), 2500.f, 1e-2f);
    // The area alone would fit any quadrant. The rectangle is centred on the origin, so the signs
    // of x and y tell which one was drawn.
    for (const UIVertex& v : list.Batch(0).vertices) {
        EXPECT_LE(v.position.x, 1e-4f);
        EXPECT_LE(v.position.y, 1e-4f);
    }
}

TEST(ImageGeometry, LinearFillsCutFromTheirOrigin) {
    struct Case {
        // Origin 0 keeps the low end and origin 1 the high end. With 0.4 of a width of 100, origin
        // 1 starts at 60 with u at 0.6, so the picture is cropped and not squeezed.
        FillMethod method;
        int origin;
        Vector2 min, max, uvMin, uvMax;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {0, 0}, {40, 10}, {0, 0}, {0.4f, 1}},
        {FillMethod::Horizontal, 1, {60, 0}, {100, 10}, {0.6f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, {0, 0}, {100, 4}, {0, 0}, {1, 0.4f}},
        {FillMethod::Vertical, 1, {0, 6}, {100, 10}, {0, 0.6f}, {1, 1}},
    };
    for (const Case& c : cases) {
        UIDrawList list;
        ImageGeometry::Filled(list, {0, 0}, {100, 10}, SpriteFrame{}, kWhite, c.method, c.origin, 0.4f, true);
        ASSERT_EQ(list.VertexCount(), 4u);
        const auto& v = list.Batch(0).vertices;
        EXPECT_NEAR(v[0].position.x, c.min.x, 1e-4f);
        EXPECT_NEAR(v[0].position.y, c.min.y, 1e-4f);
        EXPECT_NEAR(v[2].position.x, c.max.x, 1e-4f);
        EXPECT_NEAR(v[2].position.y, c.max.y, 1e-4f);
        EXPECT_NEAR(v[0].uv.x, c.uvMin.x, 1e-4f);
        EXPECT_NEAR(v[2].uv.y, c.uvMax.y, 1e-4f);
    }
    // An amount of zero must add no batch at all, not a quad without area.
    UIDrawList empty;
    ImageGeometry::Filled(empty, {0, 0}, {100, 10}, SpriteFrame{}, kWhite, FillMethod::Horizontal, 0, 0.f,
                          true);
    EXPECT_EQ(empty.BatchCount(), 0u);
}

TEST(ImageGeometry, SlicedKeepsBordersAndShrinksThemInSmallRects) {
    SpriteFrame frame;
    frame.size = {30, 30};
    frame.border = {10, 10, 10, 10};
    UIDrawList list;
    ImageGeometry::Sliced(list, {0, 0}, {200, 100}, frame, kWhite, 1.f, true);
    // Nine cells of four vertices each; neighbouring cells do not share vertices.
    EXPECT_EQ(list.VertexCount(), 36u);
    EXPECT_NEAR(CoveredArea(list), 20000.f, 1e-2f);
    // The left column keeps its 10 units and the sprite's left third.
    EXPECT_NEAR(list.Batch(0).vertices[1].position.x, 10.f, 1e-4f);
    EXPECT_NEAR(list.Batch(0).vertices[1].uv.x, 1.f / 3.f, 1e-4f);

    UIDrawList small;
    ImageGeometry::Sliced(small, {0, 0}, {10, 100}, frame, kWhite, 1.f, false);
    // Borders of 10 + 10 in a width of 10 halve, and the centre column collapses.
    EXPECT_NEAR(small.Batch(0).vertices[1].position.x, 5.f, 1e-4f);
    // The two side columns, 5 wide each, still cover the full 10 x 100.
    EXPECT_NEAR(CoveredArea(small), 1000.f, 1e-2f);

    // A damaged sprite whose borders overlap: they shrink to meet, the texture never folds back.
    frame.border = {20, 0, 20, 0};
    UIDrawList folded;
    ImageGeometry::Sliced(folded, {0, 0}, {200, 100}, frame, kWhite, 1.f, true);
    float lastU = -1.f;
    // Follows the edge at y = 0 in vertex order, where u may never step back. Borders of 20 + 20
    // exceed the sprite's width of 30.
    for (const UIVertex& v : folded.Batch(0).vertices)
        if (v.position.y == 0.f) {
            EXPECT_GE(v.uv.x, lastU - 1e-5f);
            lastU = std::max(lastU, v.uv.x);
        }
    EXPECT_NEAR(CoveredArea(folded), 20000.f, 1e-2f);
}

// The smaller of the two scales wins, and the pivot shares out the space left over. A 50x50
// picture in 200x100 scales by 2 to 100x100, and half of the spare 100 puts its left edge at 50.
// In the second case the scale is 1, and pivot y of 1 pushes all the spare 150 below.
TEST(ImageGeometry, PreserveAspectFitsInsideByPivot) {
    Vector2 min{0, 0}, max{200, 100};
    ImageGeometry::PreserveAspect(min, max, {50, 50}, {0.5f, 0.5f});
    EXPECT_EQ(min, Vector2(50, 0));
    EXPECT_EQ(max, Vector2(150, 100));
    min = {0, 0};
    max = {100, 200};
    ImageGeometry::PreserveAspect(min, max, {100, 50}, {0.f, 1.f});
    EXPECT_EQ(min, Vector2(0, 150));
    EXPECT_EQ(max, Vector2(100, 200));
}
