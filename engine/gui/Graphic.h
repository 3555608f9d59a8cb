#pragma once

#include <vector>

#include "core/Math.h"
#include "core/RectTransform.h"
#include "gui/UIBehaviour.h"
#include "gui/UIDrawList.h"

namespace Engine::UI {

// Something the UI draws and pointers can hit. The geometry is built in local units only when the
// graphic or its rectangle's size changed, and placed on screen every frame; colour, alpha and
// position changes never rebuild it. Designers' fields: "color" ("#FFFFFFFF"), "raycastTarget" (true).
class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& value) { _color = value; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& GetRectTransform() const;

    // Tints that controls lay over the colour: a selectable's state colour, a toggle's fade of its mark.
    Color CrossFadeColor() const { return _crossFadeColor; }
    void SetCrossFadeColor(const Color& value) { _crossFadeColor = value; }
    float CrossFadeAlpha() const { return _crossFadeAlpha; }
    void SetCrossFadeAlpha(float value) { _crossFadeAlpha = value; }

    // Asks for new geometry before the next draw.
    void SetVerticesDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }

    // Whether a screen point (pixels, y up) lies on this graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Adds the graphic's geometry, faded by the canvas groups' alpha, one item per texture. scaleFactor
    // is the canvas's pixels per unit (text rasterises at its on-screen size).
    void Draw(std::vector<UIDrawItem>& out, float groupAlpha, float scaleFactor);
    // Builds the local geometry now if it is out of date; returns whether it was rebuilt.
    bool Rebuild(float scaleFactor);

    Graphic* AsGraphic() override { return this; }

protected:
    // Fills the local geometry for the rectangle (local units, y up).
    virtual void OnPopulateMesh(UIDrawList& mesh, const Rect& rect) = 0;
    // Hands out the local geometry; Text adds its inline sprites, which keep their own colours.
    virtual void CollectMeshes(std::vector<UIDrawItem>& out, const Matrix4& toScreen, const Color& tint);
    virtual void OnScaleFactorChanged(float /*scaleFactor*/) {}
    const UIDrawList& LocalMesh() const { return _mesh; }

    void Awake() override;
    void OnEnable() override { _dirty = true; }

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    Color _crossFadeColor = Color::White();
    float _crossFadeAlpha = 1.f;
    bool _dirty = true;
    Rect _meshRect;
    float _meshScale = 0.f;
    UIDrawList _mesh;
};

}  // namespace Engine::UI
