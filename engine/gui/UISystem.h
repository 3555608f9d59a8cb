#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Event.h"
#include "core/IEngineSystem.h"
#include "core/Math.h"
#include "gui/EventSystem.h"
#include "gui/UIDrawList.h"

namespace Engine {

class Canvas;
class GameObject;
class Renderer;
class Transform;
namespace UI {
class Graphic;
}  // namespace UI

// Lays the canvases out over the screen, routes pointers through the EventSystem and draws every
// canvas after the 3D scene: canvases by sort order, each in hierarchy order (parents before
// children, siblings in order), so later graphics cover earlier ones and take pointers first.
// Within a canvas, graphics that do not overlap are regrouped by texture, so a list of buttons
// with labels costs two draws, not two per button.
class UISystem final : public IEngineSystem {
public:
    // Before the render system (5000), so its OnRender has attached to the renderer in time.
    static constexpr int Order = 4000;

    UISystem();
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The running system (the last one made), or null.
    static UISystem* Current();

    // Screen size in pixels: the current renderer's whenever there is one, else the one set here.
    Vector2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size) { _screenSize = size; }

    // The loop's pointer-routing phase: this frame's Input events go to the current EventSystem.
    void OnPointerRouting() override;
    // Draws into the current renderer's frames once one exists.
    void OnRender() override;

    void RoutePointers(const std::vector<PointerInput>& inputs);
    void RoutePointer(const PointerInput& input);

    // Topmost graphic under a screen point that takes pointers (raycastTarget, groups that block
    // raycasts, inside its rectangle), or null. Uses the current layout.
    GameObject* Raycast(Vector2 screenPoint);

    // Places every canvas over the screen.
    void Layout();
    // Builds this frame's draws (layout included).
    const UIDrawList& BuildDrawList();
    // Builds and hands the draws to the renderer.
    void Submit(Renderer& renderer);
    // Draws into every frame of that renderer from now on (through its UI collection hook); OnRender
    // attaches to Renderer::Current() by itself.
    void AttachRenderer(Renderer& renderer);
    void DetachRenderer();

    const UIDrawList& DrawList() const { return _drawList; }

private:
    struct WalkState {
        float alpha = 1.f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct Target {
        UI::Graphic* graphic;
    };
    const std::vector<Canvas*>& SortedRootCanvases();
    void Walk(Transform& node, WalkState state, float scale, bool draw);
    void CollectTargets();
    void FollowRenderer();
    void Batch();

    Vector2 _screenSize{1080.f, 1920.f};
    UIDrawList _drawList;
    std::vector<Target> _targets;  // in drawing order
    std::vector<Canvas*> _roots;
    std::vector<UIDrawItem> _items;  // one canvas's geometry in hierarchy order, then batched
    std::vector<int> _layers;
    // Batch()'s grid: cells per side, and the items a cell checks exactly before summing up.
    static constexpr int kBatchGrid = 32;
    static constexpr std::size_t kBatchCellItems = 8;
    struct BatchCell {
        std::vector<std::uint32_t> recent;
        int olderLayer = -1;  // the highest layer of the items summed up, -1 for none
        const Texture* olderTexture = nullptr;
        bool olderMixed = false;  // items of several textures on olderLayer
    };
    std::vector<BatchCell> _cells;
    std::vector<std::uint32_t> _seen;  // the item last checked against each earlier one
    std::vector<std::uint32_t> _order;
    Renderer* _renderer = nullptr;
    Connection _collecting;
    bool _warnedNoEventSystem = false;
};

}  // namespace Engine
