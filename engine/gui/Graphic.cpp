/*
 * Turns a graphic's local mesh into draw items and tests points against its rectangle. Draw works
 * out the tint, has Rebuild refresh the mesh if needed, then passes both to CollectMeshes;
 * subclasses supply the shape through OnPopulateMesh.
 */
#include "gui/Graphic.h"

#include "core/GameObject.h"
#include "core/Log.h"

namespace Engine::UI {

void Graphic::Awake() {
    // Without a rectangle there is nothing to draw or hit; say so rather than stay silently blank.
    if (!GetGameObject().GetRectTransform())
        Log::Error(TypeName() + " on '" + GetGameObject().Name() +
                   "' needs a UI object (with a \"rect\"); it draws nothing and takes no pointers");
}

RectTransform& Graphic::GetRectTransform() const {
    return *GetGameObject().GetRectTransform();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = GetGameObject().GetRectTransform();
    if (!rect) return false;
    // The point goes into local space, so a rotated or scaled rectangle is tested as it lies on
    // screen.
    Vector3 local = rect->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.f});
    return rect->GetRect().Contains({local.x, local.y});
}

bool Graphic::Rebuild(float scaleFactor) {
    const RectTransform* rect = GetGameObject().GetRectTransform();
    if (!rect) return false;
    Rect r = rect->GetRect();
    // Comes before the dirty test so that an override of OnScaleFactorChanged can call
    // SetVerticesDirty and have the mesh rebuilt in this same call.
    if (scaleFactor != _meshScale) {
        _meshScale = scaleFactor;
        OnScaleFactorChanged(scaleFactor);
    }
    if (!_dirty && r == _meshRect) return false;
    _mesh.Clear();
    OnPopulateMesh(_mesh, r);
    _meshRect = r;
    _dirty = false;
    return true;
}

void Graphic::Draw(std::vector<UIDrawItem>& out, float groupAlpha, float scaleFactor) {
    const RectTransform* rect = GetGameObject().GetRectTransform();
    if (!rect) return;
    Color tint{_color.r * _crossFadeColor.r, _color.g * _crossFadeColor.g, _color.b * _crossFadeColor.b,
               _color.a * _crossFadeColor.a * _crossFadeAlpha * groupAlpha};
    // An invisible graphic skips the rebuild but stays dirty, so its mesh is built once it shows
    // again.
    if (tint.a <= 0.f) return;
    Rebuild(scaleFactor);
    CollectMeshes(out, rect->LocalToWorldMatrix(), tint);
}

void Graphic::CollectMeshes(std::vector<UIDrawItem>& out, const Matrix4& toScreen, const Color& tint) {
    _mesh.CollectItems(toScreen, tint, true, out);
}

}  // namespace Engine::UI
