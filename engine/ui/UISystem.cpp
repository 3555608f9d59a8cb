/*
 * Lays out the active root canvases, walks their object trees to draw them and collect pointer
 * targets, and routes pointer input to the EventSystem. One walk serves both uses: BuildDrawList
 * runs it with drawing on, CollectTargets with drawing off before a raycast. Both refill _targets
 * in drawing order, which Raycast reads backwards. OnRender subscribes to the current renderer,
 * whose CollectingUI event then leads to Submit.
 */
#include "ui/UISystem.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/RectTransform.h"
#include "render/Renderer.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/GlyphAtlasTextures.h"
#include "ui/Graphic.h"
#include "ui/Selectable.h"

namespace Engine {

namespace {
UISystem* g_current = nullptr;

// Starts at the parent, so a canvas does not find itself. Nested canvases are left out of the
// roots because the walk from their root reaches them; as roots too, they would be drawn twice.
bool HasCanvasAbove(const Canvas& canvas) {
    for (Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

// _alive holds a pointer to this system; the renderer callback keeps a weak reference to it and so
// can tell when the system is gone.
UISystem::UISystem() : _alive(std::make_shared<UISystem*>(this)) {
    g_current = this;
}

UISystem::~UISystem() {
    DetachRenderer();
    _alive.reset();
    // A system created later may have taken over as current; leave that one in place.
    if (g_current == this) g_current = nullptr;
}

UISystem* UISystem::Current() {
    return g_current;
}

// Returns the member list, which the next call refills, so do not call this again while looping
// over the result. Equal sort orders keep their order: 5, 1, 5 becomes 1, then the first 5, then
// the second.
const std::vector<Canvas*>& UISystem::SortedRootCanvases() {
    _roots.clear();
    for (Canvas* c : Canvas::ActiveCanvases())
        if (c->IsActiveAndEnabled() && c->GetRectTransform() && !HasCanvasAbove(*c)) _roots.push_back(c);
    // Insertion sort: stable, a handful of canvases, and no scratch buffer every frame.
    for (std::size_t i = 1; i < _roots.size(); ++i)
        for (std::size_t j = i; j > 0 && _roots[j - 1]->SortOrder() > _roots[j]->SortOrder(); --j)
            std::swap(_roots[j - 1], _roots[j]);
    return _roots;
}

void UISystem::Layout() {
    FollowRenderer();
    for (Canvas* c : SortedRootCanvases()) c->ApplyScreen(_screenSize);
}

// The state is passed by value, so what a group changes here reaches this object and its children
// but not its siblings. An inactive object ends the walk for its whole subtree, which is why
// checking ActiveSelf is enough.
void UISystem::Walk(Transform& node, WalkState state, float scale, bool draw) {
    GameObject& object = node.GetGameObject();
    if (!object.ActiveSelf()) return;
    const int count = object.ComponentCount();
    // Groups go first in a pass of their own, so they affect graphics on the same object whatever
    // the component order.
    for (int i = 0; i < count; ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(&object.ComponentAt(i));
        if (!ui) continue;
        if (CanvasGroup* group = ui->AsCanvasGroup(); group && group->Enabled()) {
            // Reset before the group's own values are applied, so those still count.
            if (group->IgnoreParentGroups()) state = {};
            // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. The two flags can only be
            // switched off on the way down, unless a group ignores its parents.
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    for (int i = 0; i < count; ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(&object.ComponentAt(i));
        if (!ui || !ui->IsActiveAndEnabled()) continue;
        if (UI::Graphic* graphic = ui->AsGraphic()) {
            if (draw) graphic->Draw(_drawList, state.alpha, scale);
            // Added whether or not drawing is on, and without regard to alpha, so a fully faded
            // graphic still takes pointers unless a group stops blocking them.
            if (graphic->RaycastTarget() && state.blocksRaycasts) _targets.push_back({graphic});
        } else if (UI::Selectable* selectable = ui->AsSelectable(); selectable && draw) {
            selectable->RefreshTransition(state.interactable);
        }
    }
    // Children come after their parent, so they are drawn over it and hit before it.
    for (int i = 0; i < node.ChildCount(); ++i) Walk(*node.GetChild(i), state, scale, draw);
}

// Without a renderer, or while its size is zero, the last known size stays in use.
void UISystem::FollowRenderer() {
    if (Renderer* r = Renderer::Current(); r && r->Width() > 0 && r->Height() > 0)
        _screenSize = {float(r->Width()), float(r->Height())};
}

// Leaves the draw list alone, but applies the screen size again so that targets match the current
// layout.
void UISystem::CollectTargets() {
    FollowRenderer();
    _targets.clear();
    for (Canvas* c : SortedRootCanvases()) {
        c->ApplyScreen(_screenSize);
        Walk(c->GetTransform(), {}, c->ScaleFactor(), false);
    }
}

const UIDrawList& UISystem::BuildDrawList() {
    FollowRenderer();
    _drawList.Clear();
    _targets.clear();
    for (Canvas* c : SortedRootCanvases()) {
        c->ApplyScreen(_screenSize);
        Walk(c->GetTransform(), {}, c->ScaleFactor(), true);
    }
    // Glyphs added to the shared atlas after a label took its page reach the texture too.
    GlyphAtlasTextures::Shared().Sync();
    return _drawList;
}

// Goes from last drawn to first, so the topmost hit wins. Activity is checked again as it may have
// changed since collecting; the entries are plain pointers, so collect anew after objects are
// destroyed.
GameObject* UISystem::Raycast(Vector2 screenPoint) {
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        UI::Graphic* g = it->graphic;
        if (g->IsActiveAndEnabled() && g->Raycast(screenPoint)) return &g->GetGameObject();
    }
    return nullptr;
}

void UISystem::RoutePointer(const PointerInput& input) {
    EventSystem* events = EventSystem::Current();
    if (!events) {
        // Warns once, and only on a press, so that mere pointer movement does not set it off.
        if (!_warnedNoEventSystem && input.kind == PointerInput::Kind::Down &&
            !Canvas::ActiveCanvases().empty()) {
            Log::Warning("UISystem: the scene has canvases but no EventSystem; the UI ignores pointers");
            _warnedNoEventSystem = true;
        }
        return;
    }
    // Handlers can change the UI (hide a layer, move a button), so every down and up sees it fresh.
    EventSystem::Raycaster raycast = [this](Vector2 p) {
        CollectTargets();
        return Raycast(p);
    };
    events->Process(input, raycast);
}

void UISystem::RoutePointers(const std::vector<PointerInput>& inputs) {
    for (const PointerInput& input : inputs) RoutePointer(input);
}

void UISystem::OnPointerRouting() {
    for (const PointerEvent& e : Input::Events()) {
        // Whatever is neither a down nor an up is routed as a move.
        PointerInput::Kind kind = e.type == PointerEventType::Down ? PointerInput::Kind::Down
                                  : e.type == PointerEventType::Up ? PointerInput::Kind::Up
                                                                   : PointerInput::Kind::Move;
        RoutePointer({kind, e.pointerId, e.position});
    }
}

void UISystem::OnRender() {
    Renderer* current = Renderer::Current();
    // Checked at each render, so a renderer created late or replaced is picked up; with no current
    // renderer the old subscription stays.
    if (current && current != _renderer) AttachRenderer(*current);
}

void UISystem::Submit(Renderer& renderer) {
    _screenSize = {float(renderer.Width()), float(renderer.Height())};
    BuildDrawList();
    if (_drawList.BatchCount() > 0) renderer.SubmitUI(_drawList.TakeCopy());
}

void UISystem::AttachRenderer(Renderer& renderer) {
    DetachRenderer();
    _renderer = &renderer;
    std::weak_ptr<UISystem*> alive = _alive;
    _collectToken = renderer.CollectingUI.Add([alive](Renderer& r) {
        // Does nothing if the system is gone or has since moved to another renderer.
        if (auto self = alive.lock(); self && (*self)->_renderer == &r) (*self)->Submit(r);
    });
}

void UISystem::DetachRenderer() {
    // A renderer that is no longer the current one may be gone already.
    if (_renderer && Renderer::Current() == _renderer) _renderer->CollectingUI.Remove(_collectToken);
    _renderer = nullptr;
}

}  // namespace Engine
