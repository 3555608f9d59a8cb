/*
 * Collects textured triangles into batches, merging neighbours that share a texture and scissor.
 * Shapes are added through AddRect, AddQuad and AddFan, which place corners with the current
 * transform, or copied from another list by Append. All of these get their target batch from Run,
 * which also discards the cached bounds. CollectItems instead leaves the geometry where it is and
 * describes each batch by pointers, a tint and screen bounds. Only the first _count batches are
 * live; the rest are spares kept for their buffers.
 */
#include "gui/UIDrawList.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {
// Two absent scissors count as equal, while an absent one never equals a present one.
bool SameScissor(const std::optional<ScissorRect>& a, const std::optional<ScissorRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}
}  // namespace

void UIDrawList::Clear() {
    _boundsValid = false;
    for (std::size_t i = 0; i < _count; ++i) {
        _batches[i].vertices.clear();
        _batches[i].indices.clear();
    }
    // The batches stay in the vector with their capacity, and Run takes them up again from the
    // front.
    _count = 0;
    _transform = Matrix4(1.f);
    _scissor.reset();
}

std::size_t UIDrawList::VertexCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < _count; ++i) n += _batches[i].vertices.size();
    return n;
}

// Returns the batch to append to. The reference holds only until the next call, which may grow
// _batches and move its elements.
UIDrawBatch& UIDrawList::Run(const Texture* texture, std::size_t indexCount) {
    _boundsValid = false;
    if (_count > 0) {
        UIDrawBatch& last = _batches[_count - 1];
        // Only the last batch is compared, since joining an earlier one would change the drawing
        // order: textures A, B, A give three batches.
        if (last.texture == texture && last.blend == UIBlendMode::Alpha &&
            SameScissor(last.scissor, _scissor)) {
            // Grown by half again at least: an exact fit each time would copy the batch on every append.
            if (last.indices.capacity() < last.indices.size() + indexCount)
                last.indices.reserve(
                    std::max(last.indices.capacity() * 3 / 2, last.indices.size() + indexCount));
            return last;
        }
    }
    if (_count == _batches.size()) _batches.emplace_back();
    UIDrawBatch& batch = _batches[_count++];
    batch.vertices.clear();
    batch.indices.clear();
    batch.texture = texture;
    batch.scissor = _scissor;
    batch.blend = UIBlendMode::Alpha;
    return batch;
}

std::uint32_t UIDrawList::Emit(UIDrawBatch& batch, Vector2 local, Vector2 uv, const Color& color) {
    const Matrix4& m = _transform;
    // Matrix4 is indexed by column, so m[3] holds the translation. The corner is transformed as it
    // is added, and a later SetTransform does not move it.
    Vector2 p{m[0][0] * local.x + m[1][0] * local.y + m[3][0],
              m[0][1] * local.x + m[1][1] * local.y + m[3][1]};
    batch.vertices.push_back({p, uv, color});
    return std::uint32_t(batch.vertices.size() - 1);
}

void UIDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                         const Texture* texture) {
    if (color.a <= 0.f) return;  // fully transparent: nothing to draw
    UIDrawBatch& batch = Run(texture, 6);
    std::uint32_t base = Emit(batch, corners[0], uvs[0], color);
    for (int i = 1; i < 4; ++i) Emit(batch, corners[i], uvs[i], color);
    // Two triangles share the diagonal from corner 0 to corner 2. With 4 vertices already in the
    // batch, base is 4 and the indices are 4, 5, 6, 4, 6, 7.
    const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    batch.indices.insert(batch.indices.end(), quad, quad + 6);
}

void UIDrawList::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color,
                         const Texture* texture) {
    // An empty or inverted rectangle is dropped before it can open a batch.
    if (max.x <= min.x || max.y <= min.y) return;
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    AddQuad(corners, uvs, color, texture);
}

void UIDrawList::AddFan(const Vector2* corners, const Vector2* uvs, int count, const Color& color,
                        const Texture* texture) {
    if (count < 3 || color.a <= 0.f) return;
    UIDrawBatch& batch = Run(texture, std::size_t(count - 2) * 3);
    std::uint32_t base = Emit(batch, corners[0], uvs[0], color);
    for (int i = 1; i < count; ++i) Emit(batch, corners[i], uvs[i], color);
    // Every triangle starts at corner 0: five corners give 0-1-2, 0-2-3 and 0-3-4, the (count - 2)
    // * 3 = 9 indices announced to Run.
    for (int i = 1; i + 1 < count; ++i) {
        batch.indices.push_back(base);
        batch.indices.push_back(base + std::uint32_t(i));
        batch.indices.push_back(base + std::uint32_t(i) + 1);
    }
}

void UIDrawList::AppendBatch(const UIDrawBatch& src, const Matrix4& m, const Color& tint, bool tintColor) {
    if (src.indices.empty()) return;
    // The result takes this list's current scissor, not the source batch's, and m alone places it;
    // _transform is not applied.
    UIDrawBatch& dst = Run(src.texture, src.indices.size());
    const auto base = std::uint32_t(dst.vertices.size());
    for (const UIVertex& v : src.vertices) {
        Vector2 p{m[0][0] * v.position.x + m[1][0] * v.position.y + m[3][0],
                  m[0][1] * v.position.x + m[1][1] * v.position.y + m[3][1]};
        Color c = tintColor
                      ? Color{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a}
                      : Color{v.color.r, v.color.g, v.color.b, v.color.a * tint.a};
        dst.vertices.push_back({p, v.uv, c});
    }
    // Source indices count from the source's own first vertex: with 4 vertices already in dst,
    // index 2 becomes 6.
    for (std::uint32_t i : src.indices) dst.indices.push_back(base + i);
}

void UIDrawList::Append(const UIDrawList& local, const Matrix4& toScreen, const Color& tint, bool tintColor) {
    for (std::size_t b = 0; b < local._count; ++b) AppendBatch(local._batches[b], toScreen, tint, tintColor);
}

void UIDrawList::Append(const UIDrawItem& item) {
    AppendBatch(*item.local, *item.toScreen, item.tint, item.tintColor);
}

void UIDrawList::CollectItems(const Matrix4& m, const Color& tint, bool tintColor,
                              std::vector<UIDrawItem>& out) const {
    // Local bounds do not depend on the matrix, so a graphic that only moves or fades reuses them
    // and transforms four corners instead of all its vertices.
    if (!_boundsValid) {
        _bounds.resize(_count);
        for (std::size_t b = 0; b < _count; ++b) {
            Vector2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
            for (const UIVertex& v : _batches[b].vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            _bounds[b] = {lo, hi};
        }
        _boundsValid = true;
    }
    for (std::size_t b = 0; b < _count; ++b) {
        if (_batches[b].indices.empty()) continue;
        // The item points at the batch and at the caller's matrix, so both must stay in place and
        // unchanged until the items have been used.
        UIDrawItem item{&_batches[b], &m, tint, tintColor};
        const auto& [lo, hi] = _bounds[b];
        // All four corners are needed because a rotation can make any of them the extreme one. The
        // box may then be larger than the geometry, but it still encloses it.
        const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
        item.min = Vector2(std::numeric_limits<float>::max());
        item.max = Vector2(-std::numeric_limits<float>::max());
        for (const Vector2& c : corners) {
            Vector2 p{m[0][0] * c.x + m[1][0] * c.y + m[3][0], m[0][1] * c.x + m[1][1] * c.y + m[3][1]};
            item.min = glm::min(item.min, p);
            item.max = glm::max(item.max, p);
        }
        out.push_back(item);
    }
}

}  // namespace Engine
