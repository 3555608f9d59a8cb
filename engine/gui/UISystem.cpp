/*
 * Turns the active canvases into pointer targets and a draw list batched by texture. Hit testing
 * and drawing share one path: take the screen size from the renderer, sort the root canvases, fit
 * each to the screen and walk its hierarchy. The drawing walk also fills _items, which Batch
 * reorders into _drawList one canvas at a time. Raycast reads the _targets left by the last walk,
 * so CollectTargets or BuildDrawList has to run before it. OnRender only hooks into the renderer,
 * whose CollectingUI event then runs Submit.
 */
#include "gui/UISystem.h"

#include <algorithm>

#include "core/GameObject.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/RectTransform.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/GlyphAtlasTextures.h"
#include "gui/Graphic.h"
#include "gui/Selectable.h"
#include "render/Renderer.h"
#include "render/Texture.h"

namespace Engine {

namespace {
UISystem* g_current = nullptr;

// Only the component's presence counts, so a disabled canvas above still makes this one nested. A
// nested canvas is reached by the walk of its root and would be drawn twice if it were listed as a
// root too.
bool HasCanvasAbove(const Canvas& canvas) {
    for (Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return true;
    return false;
}
}  // namespace

UISystem::UISystem() {
    g_current = this;
}

UISystem::~UISystem() {
    // The renderer's hook captures this, so it has to be cut before the object goes away.
    DetachRenderer();
    // A system made later may have taken the pointer over; then it is left alone.
    if (g_current == this) g_current = nullptr;
}

UISystem* UISystem::Current() {
    return g_current;
}

// The result refers to _roots, which the next call refills, so it must not be called again while a
// caller is still looping over the list.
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

// State is passed by value: what a group changes here reaches the children of this node but not
// its siblings. Visiting the node before its children gives both _items and _targets their drawing
// order.
void UISystem::Walk(Transform& node, WalkState state, float scale, bool draw) {
    GameObject& object = node.GetGameObject();
    if (!object.ActiveSelf()) return;
    const int count = object.ComponentCount();
    // Groups are folded in a pass of their own, so they affect the object's graphics whichever
    // comes first in the component list.
    for (int i = 0; i < count; ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(&object.ComponentAt(i));
        if (!ui) continue;
        if (CanvasGroup* group = ui->AsCanvasGroup(); group && group->Enabled()) {
            // Inherited values are dropped before the group's own are applied: under a parent
            // alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores parents.
            if (group->IgnoreParentGroups()) state = {};
            state.alpha *= group->Alpha();
            state.interactable = state.interactable && group->Interactable();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    for (int i = 0; i < count; ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(&object.ComponentAt(i));
        if (!ui || !ui->IsActiveAndEnabled()) continue;
        if (UI::Graphic* graphic = ui->AsGraphic()) {
            if (draw) graphic->Draw(_items, state.alpha, scale);
            // Alpha plays no part in this test, so a faded-out graphic can still be a target.
            if (graphic->RaycastTarget() && state.blocksRaycasts) _targets.push_back({graphic});
        } else if (UI::Selectable* selectable = ui->AsSelectable(); selectable && draw) {
            // Only the drawing walk refreshes transitions; hit-test walks, which may run several
            // times a frame, leave them as they are.
            selectable->RefreshTransition(state.interactable);
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) Walk(*node.GetChild(i), state, scale, draw);
}

// Without a renderer, or while its size is zero, the last known size stays in use.
void UISystem::FollowRenderer() {
    if (Renderer* r = Renderer::Current(); r && r->Width() > 0 && r->Height() > 0)
        _screenSize = {float(r->Width()), float(r->Height())};
}

void UISystem::CollectTargets() {
    FollowRenderer();
    _targets.clear();
    for (Canvas* c : SortedRootCanvases()) {
        c->ApplyScreen(_screenSize);
        Walk(c->GetTransform(), {}, c->ScaleFactor(), false);
    }
}

namespace {
// The comparisons are strict, so rectangles that merely share an edge do not overlap: 0..10 and
// 10..20 fail on 10 < 10 and may share a layer.
bool Overlap(const UIDrawItem& a, const UIDrawItem& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

void UISystem::Batch() {
    // Each item goes one layer above every earlier item it overlaps with another texture (or onto the
    // same layer when the texture is the same). Within a layer nothing of different textures
    // overlaps, so the layer's items can be grouped by texture without changing what is seen.
    // Earlier items are found through a grid over the items' bounds: each cell lists the last few
    // items that touch it, checked exactly, and sums up older ones by their highest layer alone (as
    // if they overlapped: at worst a layer more than needed, never a wrong order). So the work grows
    // with the number of items, not its square.
    const std::size_t n = _items.size();
    _layers.assign(n, 0);
    if (n == 0) return;
    Vector2 lo = _items[0].min, hi = _items[0].max;
    for (const UIDrawItem& item : _items) {
        lo = glm::min(lo, item.min);
        hi = glm::max(hi, item.max);
    }
    // The lower limit keeps span from dividing by zero when the items have no extent along an
    // axis.
    const Vector2 cell = glm::max((hi - lo) / float(kBatchGrid), Vector2(1e-3f));
    _cells.assign(std::size_t(kBatchGrid * kBatchGrid), {});
    _seen.assign(n, std::uint32_t(-1));
    // Gives the range of cells an interval touches. With origin 0 and cells 60 wide, 100..200
    // covers cells 1 to 3. An edge lying exactly on the far bound would give 32 and is clamped to
    // 31.
    auto span = [&](float a, float b, float origin, float size, int& first, int& last) {
        first = std::clamp(int((a - origin) / size), 0, kBatchGrid - 1);
        last = std::clamp(int((b - origin) / size), 0, kBatchGrid - 1);
    };
    for (std::size_t j = 0; j < n; ++j) {
        const UIDrawItem& item = _items[j];
        const Texture* texture = item.local->texture;
        int x0, x1, y0, y1;
        span(item.min.x, item.max.x, lo.x, cell.x, x0, x1);
        span(item.min.y, item.max.y, lo.y, cell.y, y0, y1);
        int layer = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const BatchCell& c = _cells[std::size_t(y * kBatchGrid + x)];
                // With olderLayer 2 from a single texture, an item of that texture starts at layer
                // 2 and one of another texture at 3.
                if (c.olderLayer >= 0)
                    layer =
                        std::max(layer, c.olderLayer + (c.olderMixed || c.olderTexture != texture ? 1 : 0));
                for (std::uint32_t i : c.recent) {
                    // An item spanning several cells is listed in each of them; the mark limits
                    // the exact check to one per pair.
                    if (_seen[i] == j) continue;
                    _seen[i] = std::uint32_t(j);
                    // Even a different texture would raise the layer to _layers[i] + 1 at most, so
                    // the overlap test is skipped when that changes nothing.
                    if (_layers[i] + 1 <= layer || !Overlap(_items[i], item)) continue;
                    layer = std::max(layer, _layers[i] + (_items[i].local->texture == texture ? 0 : 1));
                }
            }
        _layers[j] = layer;
        // The item enters the grid only after its layer is fixed, so the search above meets
        // earlier items alone.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                BatchCell& c = _cells[std::size_t(y * kBatchGrid + x)];
                if (c.recent.size() == kBatchCellItems) {
                    const std::uint32_t old = c.recent.front();
                    c.recent.erase(c.recent.begin());
                    const Texture* t = _items[old].local->texture;
                    // A higher layer replaces the summary outright. The texture of lower layers
                    // can be forgotten, because olderLayer is already at least one above them,
                    // which is enough for either texture.
                    if (_layers[old] > c.olderLayer) {
                        c.olderLayer = _layers[old];
                        c.olderTexture = t;
                        c.olderMixed = false;
                    } else if (_layers[old] == c.olderLayer && t != c.olderTexture) {
                        c.olderMixed = true;
                    }
                }
                c.recent.push_back(std::uint32_t(j));
            }
    }
    _order.resize(n);
    for (std::size_t i = 0; i < n; ++i) _order[i] = std::uint32_t(i);
    auto textureKey = [](const UIDrawItem& item) {
        return item.local->texture ? item.local->texture->Id() : 0;
    };
    // Two separate buttons with labels get layers 0, 1, 0, 1; sorted, both backgrounds come first
    // and then both labels, two runs of one texture each.
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
        if (_layers[a] != _layers[b]) return _layers[a] < _layers[b];
        const auto ka = textureKey(_items[a]), kb = textureKey(_items[b]);
        if (ka != kb) return ka < kb;
        // std::sort is not stable, and overlapping items of one texture may share a layer, so the
        // index has to keep them in hierarchy order.
        return a < b;
    });
    for (std::uint32_t i : _order) _drawList.Append(_items[i]);
}

const UIDrawList& UISystem::BuildDrawList() {
    FollowRenderer();
    _drawList.Clear();
    _targets.clear();
    for (Canvas* c : SortedRootCanvases()) {
        c->ApplyScreen(_screenSize);
        _items.clear();
        Walk(c->GetTransform(), {}, c->ScaleFactor(), true);
        Batch();  // per canvas: a canvas of a higher order always covers the ones below
    }
    // Glyphs added to the shared atlas after a label took its page reach the texture too.
    GlyphAtlasTextures::Shared().Sync();
    return _drawList;
}

GameObject* UISystem::Raycast(Vector2 screenPoint) {
    // The last target drawn lies on top, so the search runs backwards. Enabled state is checked
    // again because it may have changed since the walk.
    for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
        UI::Graphic* g = it->graphic;
        if (g->IsActiveAndEnabled() && g->Raycast(screenPoint)) return &g->GetGameObject();
    }
    return nullptr;
}

void UISystem::RoutePointer(const PointerInput& input) {
    EventSystem* events = EventSystem::Current();
    if (!events) {
        // Only a press triggers the warning, and once per system, so moves do not flood the log.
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
        // Whatever is neither Down nor Up is passed on as a Move.
        PointerInput::Kind kind = e.type == PointerEventType::Down ? PointerInput::Kind::Down
                                  : e.type == PointerEventType::Up ? PointerInput::Kind::Up
                                                                   : PointerInput::Kind::Move;
        RoutePointer({kind, e.pointerId, e.position});
    }
}

void UISystem::OnRender() {
    Renderer* current = Renderer::Current();
    // Attaching adds a handler, so it happens only when the renderer changes, not every frame.
    if (current && current != _renderer) AttachRenderer(*current);
}

void UISystem::Submit(Renderer& renderer) {
    _screenSize = {float(renderer.Width()), float(renderer.Height())};
    BuildDrawList();
    if (_drawList.BatchCount() > 0) renderer.SubmitUI(_drawList.TakeCopy());
}

void UISystem::AttachRenderer(Renderer& renderer) {
    // Dropping the former hook first leaves a single renderer calling Submit.
    DetachRenderer();
    _renderer = &renderer;
    _collecting = renderer.CollectingUI.Add([this](Renderer& r) { Submit(r); });
}

void UISystem::DetachRenderer() {
    _collecting.Disconnect();
    _renderer = nullptr;
}

}  // namespace Engine
