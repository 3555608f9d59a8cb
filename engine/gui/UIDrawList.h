#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/Math.h"
#include "render/UIDrawBatch.h"

namespace Engine {

class Texture;

// The UI's draws for one frame, in drawing order, as the renderer's batches (screen pixels, origin
// bottom left, y up). Consecutive geometry with the same texture, scissor and blend merges into one
// batch, and the batches keep their buffers from frame to frame.
// One graphic's geometry of one texture, ready to be placed on screen: what the UI system orders
// into batches.
struct UIDrawItem {
    const UIDrawBatch* local = nullptr;  // in the graphic's local units
    const Matrix4* toScreen = nullptr;
    Color tint;
    bool tintColor = true;       // false: only the alpha is tinted (inline sprites)
    Vector2 min{0.f}, max{0.f};  // bounds on screen
};

class UIDrawList {
public:
    void Clear();

    // Maps the element's local units to screen pixels for the geometry added next.
    void SetTransform(const Matrix4& localToScreen) { _transform = localToScreen; }
    const Matrix4& Transform() const { return _transform; }
    void SetScissor(const std::optional<ScissorRect>& scissor) { _scissor = scissor; }

    // Corners counter-clockwise from the bottom left, in local units.
    void AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color,
                 const Texture* texture);
    void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color,
                 const Texture* texture);
    // A polygon that every corner sees from the first one (convex, or a pie slice from its centre).
    void AddFan(const Vector2* corners, const Vector2* uvs, int count, const Color& color,
                const Texture* texture);

    // Appends another list's geometry (local units) placed by toScreen; colours are multiplied by
    // tint, or only their alpha when tintColor is false.
    void Append(const UIDrawList& local, const Matrix4& toScreen, const Color& tint, bool tintColor = true);
    void Append(const UIDrawItem& item);
    // One item per batch of a local list, with its bounds on screen.
    void CollectItems(const Matrix4& toScreen, const Color& tint, bool tintColor,
                      std::vector<UIDrawItem>& out) const;

    std::size_t BatchCount() const { return _count; }
    const UIDrawBatch& Batch(std::size_t i) const { return _batches[i]; }
    std::size_t VertexCount() const;
    // A copy of this frame's batches for the renderer; spare batches keep their buffers here.
    std::vector<UIDrawBatch> TakeCopy() const {
        return {_batches.begin(), _batches.begin() + std::ptrdiff_t(_count)};
    }

private:
    UIDrawBatch& Run(const Texture* texture, std::size_t indexCount);
    std::uint32_t Emit(UIDrawBatch& batch, Vector2 local, Vector2 uv, const Color& color);

    void AppendBatch(const UIDrawBatch& src, const Matrix4& toScreen, const Color& tint, bool tintColor);

    std::vector<UIDrawBatch> _batches;
    std::size_t _count = 0;
    // Local bounds of each batch, worked out on first use after a change.
    mutable std::vector<std::pair<Vector2, Vector2>> _bounds;
    mutable bool _boundsValid = false;
    Matrix4 _transform{1.f};
    std::optional<ScissorRect> _scissor;
};

}  // namespace Engine
