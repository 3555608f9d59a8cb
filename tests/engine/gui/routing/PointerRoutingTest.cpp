/*
 * Sends pointer presses and releases through UISystem::RoutePointer and checks which objects hear
 * of them and in what order. The fixture builds one canvas and an event system; tests place
 * rectangles with Box and attach a Recorder to those they want to follow. The recorders append to
 * one log held by the fixture, so comparing it with an expected list checks receivers, order and
 * the absence of extra events at once. Where a test clears the log between situations, the scene
 * and the current selection carry over into the next one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameObject.h"
#include "core/RectTransform.h"
#include "core/Scene.h"
#include "gui/Button.h"
#include "gui/Canvas.h"
#include "gui/CanvasGroup.h"
#include "gui/EventSystem.h"
#include "gui/Image.h"
#include "gui/Toggle.h"
#include "gui/UISystem.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// Writes every pointer event it takes into a shared log as "<object>:<event>".
class Recorder final : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IDeselectHandler {
public:
    // Only a reference is kept, so the vector must be alive whenever an event arrives.
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Write("click", e); }
    void OnDeselect(const PointerEventData& e) override { Write("deselect", e); }

private:
    // Pointer 0 is left unmarked and other pointers get their id at the end: a press on "a" gives
    // "a:down" from pointer 0 and "a:down#1" from pointer 1.
    void Write(const char* what, const PointerEventData& e) {
        std::string line = GetGameObject().Name() + ":" + what;
        if (e.pointerId != 0) line += "#" + std::to_string(e.pointerId);
        _log.push_back(line);
    }
    std::vector<std::string>& _log;
};

class PointerRoutingTest : public testing::Test {
protected:
    // The screen size chosen here and the offset in At belong together: (540, 960) is half of
    // 1080x1920. Changing one without the other moves every press off its target.
    PointerRoutingTest() {
        ui.SetScreenSize({1080, 1920});
        GameObject& canvasObject = scene.CreateUIObject("Canvas");
        canvas = &canvasObject.AddComponent<Canvas>();
        scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    }

    // A rectangle centred at (x, y) in reference pixels from the canvas centre.
    GameObject& Box(const std::string& name, Transform* parent, Vector2 center, Vector2 size) {
        // With a null parent the box hangs directly under the canvas. With a parent given, the
        // centre counts from that parent, so a nested box at (0, 0) sits in its middle.
        GameObject& o = scene.CreateUIObject(name, parent ? parent : &canvas->GetTransform());
        auto* rect = o.GetRectTransform();
        rect->SetAnchoredPosition(center);
        rect->SetSizeDelta(size);
        // The image is what a raycast hits. A plain UI object without one, such as the layer in
        // the canvas group test, takes no pointer itself.
        o.AddComponent<UI::Image>();
        return o;
    }
    Recorder& Record(GameObject& o) { return o.AddComponent<Recorder>(log); }

    // Screen pixels of a canvas point (the canvas is 1080x1920 units on a 1080x1920 screen).
    static Vector2 At(Vector2 canvasPoint) { return canvasPoint + Vector2(540, 960); }
    // The point is given in canvas units and converted on the way: (0, 500) is sent as screen
    // pixel (540, 1460).
    void Down(Vector2 p, int id = 0) { ui.RoutePointer({PointerInput::Kind::Down, id, At(p)}); }
    void Up(Vector2 p, int id = 0) { ui.RoutePointer({PointerInput::Kind::Up, id, At(p)}); }
    void Tap(Vector2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }

    // Members are destroyed in reverse order, the log before the scene, so a Recorder must not
    // write to the log from a destructor.
    Scene scene;
    UISystem ui;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

// Box a covers y from -100 to 100 and b from 400 to 600, so (0, 500) is on b alone and (0, 900) is
// on neither.
TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverTheSameObjectButTheUpAlwaysReachesThePressedOne) {
    Record(Box("a", nullptr, {0, 0}, {200, 200}));
    Record(Box("b", nullptr, {0, 500}, {200, 200}));

    Tap({10, 10});
    EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));

    log.clear();
    Down({0, 0});
    Up({0, 500});  // slid onto b
    // Box b stays silent too: a release over an object that was not pressed gives it neither an up
    // nor a click.
    EXPECT_EQ(log, (Log{"a:down", "a:up"}));

    log.clear();
    Down({0, 900});  // empty canvas
    // The release is over a, but the press found no target, so there is nobody to send an up to.
    Up({0, 0});
    EXPECT_TRUE(log.empty());
}

// The back box covers x from -200 to 200 and the front one from 0 to 200. They overlap at 100, and
// the later sibling wins there.
TEST_F(PointerRoutingTest, TopmostTargetIsTheLastDrawnAndSortOrderBeatsHierarchy) {
    GameObject& back = Box("back", nullptr, {0, 0}, {400, 400});
    Record(back);
    Record(Box("front", nullptr, {100, 0}, {200, 200}));
    Tap({100, 0});
    Tap({-150, 0});  // only the back one is there
    EXPECT_EQ(log, (Log{"front:down", "front:up", "front:click", "back:down", "back:up", "back:click"}));

    // A second canvas with a higher sort order covers the first one whatever the creation order.
    GameObject& overlay = scene.CreateUIObject("Overlay");
    overlay.AddComponent<Canvas>().SetSortOrder(5);
    // The popup covers -50 to 50, so a tap at x = -40 is on the popup and on back but left of
    // front. Only the order of the two canvases decides who gets it.
    Record(Box("popup", &overlay.GetTransform(), {0, 0}, {100, 100}));
    // 10 beats the overlay's 5, although the overlay was created later.
    canvas->SetSortOrder(10);
    log.clear();
    Tap({-40, 0});
    EXPECT_EQ(log, (Log{"back:down", "back:up", "back:click"}));
    // Now 5 beats 0, and the same tap changes hands.
    canvas->SetSortOrder(0);
    log.clear();
    Tap({-40, 0});
    EXPECT_EQ(log, (Log{"popup:down", "popup:up", "popup:click"}));
}

TEST_F(PointerRoutingTest, CanvasGroupsGateRaycastsForTheirWholeSubtree) {
    Record(Box("under", nullptr, {0, 0}, {600, 600}));
    GameObject& layer = scene.CreateUIObject("Layer", &canvas->GetTransform());
    // Anchors at opposite corners with a zero size delta stretch the layer over the whole canvas,
    // so its centre is the canvas centre and the panel's coordinates can be read as canvas
    // coordinates.
    layer.GetRectTransform()->SetAnchorMin({0, 0});
    layer.GetRectTransform()->SetAnchorMax({1, 1});
    layer.GetRectTransform()->SetSizeDelta({0, 0});
    auto& group = layer.AddComponent<CanvasGroup>();
    GameObject& panel = Box("panel", &layer.GetTransform(), {0, 0}, {400, 400});
    Record(panel);
    GameObject& inner = Box("inner", &panel.GetTransform(), {0, 0}, {100, 100});
    Record(inner);
    auto& innerGroup = inner.AddComponent<CanvasGroup>();

    // The rows follow two rules. The panel is hit when the layer blocks. The inner box is hit when
    // its own group blocks and either the layer blocks too or the inner group ignores its parents.
    // Row four: the layer does not block, inner blocks and ignores parents, so the centre goes to
    // inner while the point beside it falls to under.
    struct Case {
        bool layerBlocks;
        bool innerBlocks;
        bool innerIgnoresParents;
        const char* hitAtCentre;  // who takes a press in the middle
        const char* hitOnPanel;   // who takes a press on the panel beside inner
    };
    const Case cases[] = {
        {true, true, false, "inner", "panel"},
        {false, true, false, "under", "under"},  // a hidden layer: everything falls through
        {true, false, false, "panel", "panel"},  // only inner is see-through
        {false, true, true, "inner", "under"},   // inner ignores the hidden layer above it
        {false, false, true, "under", "under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layerBlocks << c.innerBlocks << c.innerIgnoresParents);
        group.SetBlocksRaycasts(c.layerBlocks);
        innerGroup.SetBlocksRaycasts(c.innerBlocks);
        innerGroup.SetIgnoreParentGroups(c.innerIgnoresParents);
        log.clear();
        Down({0, 0});
        // (150, 150) is inside the panel, which reaches 200, and outside inner, which reaches 50.
        // A second pointer id lets both presses be held together and told apart in the log.
        Down({150, 150}, 1);
        // The entries are indexed next, so a wrong count has to end the test here.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0], std::string(c.hitAtCentre) + ":down");
        EXPECT_EQ(log[1], std::string(c.hitOnPanel) + ":down#1");
        // Both pointers are lifted so that the next row starts with none held; the events this
        // adds are cleared at the top of the loop.
        Up({0, 0});
        Up({150, 150}, 1);
    }
}

TEST_F(PointerRoutingTest, NonInteractableGroupsStopButtonsButStillCatchThePointer) {
    Record(Box("under", nullptr, {0, 0}, {600, 600}));
    GameObject& layer = Box("layer", nullptr, {0, 0}, {400, 400});
    layer.GetComponent<UI::Image>()->SetColor(Color::Clear());  // an invisible panel still catches pointers
    auto& group = layer.AddComponent<CanvasGroup>();
    GameObject& buttonObject = Box("button", &layer.GetTransform(), {0, 0}, {200, 100});
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    Engine::Connection counting = button.onClick.Add([&] { ++clicks; });

    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    group.SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_TRUE(log.empty());  // the button still took the pointer; nothing fell through

    // Nested: an inner group that ignores its parents makes the button usable again.
    auto& own = buttonObject.AddComponent<CanvasGroup>();
    // The layer's group is still not interactable. The button's own group is interactable by
    // default, and once it ignores its parents it alone decides, so the count goes up to 2.
    own.SetIgnoreParentGroups(true);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
    // Ignoring the parents does not switch off the group's own flag.
    own.SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerRoutingTest, EventsGoToTheNearestHandlerUpTheHierarchyAndAllItsComponents) {
    GameObject& buttonObject = Box("button", nullptr, {0, 0}, {300, 120});
    auto& button = buttonObject.AddComponent<Button>();
    Record(buttonObject);  // a press animation beside the button
    // The label has an image and is drawn over the middle of the button, so it is what the tap
    // hits. The search for a handler then climbs to its parent.
    GameObject& label = Box("label", &buttonObject.GetTransform(), {0, 0}, {200, 60});
    (void)label;
    int clicks = 0, downs = 0, ups = 0;
    Engine::Connection clicking = button.onClick.Add([&] { ++clicks; });
    Engine::Connection pressing = button.onPointerDown.Add([&] { ++downs; });
    Engine::Connection releasing = button.onPointerUp.Add([&] { ++ups; });

    Tap({0, 0});  // lands on the label, which has no handler
    EXPECT_EQ(log, (Log{"button:down", "button:up", "button:click"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // A disabled handler is skipped; the search goes on up the hierarchy.
    GameObject& wrapper = Box("wrapper", nullptr, {0, 500}, {300, 300});
    Record(wrapper);
    GameObject& child = Box("child", &wrapper.GetTransform(), {0, 0}, {100, 100});
    // The child is still the object under the pointer, through its image. Only its recorder is
    // disabled, so the wrapper's recorder is the nearest one that counts.
    Record(child).SetEnabled(false);
    log.clear();
    Tap({0, 500});
    // The button, selected by its press, loses the selection to a press elsewhere.
    EXPECT_EQ(log, (Log{"button:deselect", "wrapper:down", "wrapper:up", "wrapper:click"}));
}

TEST_F(PointerRoutingTest, PressedObjectsThatVanishBeforeTheReleaseGetNothing) {
    GameObject& a = Box("a", nullptr, {0, 0}, {200, 200});
    Record(a);
    Down({0, 0});
    // The object is switched off while held, so neither an up nor a click may reach it.
    a.SetActive(false);
    Up({0, 0});
    EXPECT_EQ(log, (Log{"a:down"}));

    a.SetActive(true);
    log.clear();
    Down({0, 0});
    scene.Destroy(&a);
    // Processing the queue completes the destruction before the release is sent, and the reference
    // must not be used after this.
    scene.ProcessDestroyQueue();
    Up({0, 0});
    EXPECT_EQ(log, (Log{"a:down"}));
    // The release still ends the press, so no pointer stays counted as held by an object that is
    // gone.
    EXPECT_EQ(EventSystem::Current()->PointersDown(), 0u);

    // Raycast targets switched off let the pointer through; inactive objects are not hit at all.
    GameObject& b = Box("b", nullptr, {0, 0}, {200, 200});
    Record(b);
    GameObject& c = Box("c", nullptr, {0, 0}, {200, 200});
    Record(c);
    // Box c lies exactly over b and was created later, so it would take the tap if its image were
    // still a raycast target.
    c.GetComponent<UI::Image>()->SetRaycastTarget(false);
    log.clear();
    Tap({0, 0});
    b.SetActive(false);
    // With b inactive and c letting the pointer through, this tap adds nothing, which is why the
    // log holds a single tap.
    Tap({0, 0});
    EXPECT_EQ(log, (Log{"b:down", "b:up", "b:click"}));
}

TEST_F(PointerRoutingTest, EachPointerIsFollowedOnItsOwn) {
    Record(Box("left", nullptr, {-300, 0}, {200, 200}));
    Record(Box("right", nullptr, {300, 0}, {200, 200}));
    Down({-300, 0}, 1);
    Down({300, 0}, 2);
    // Pointer 1 is still down on the left box. Lifting pointer 2 must neither end that press nor
    // change which object it belongs to.
    Up({300, 0}, 2);
    Up({300, 0}, 1);  // finger 1 slid over to the right control: no click for either
    EXPECT_EQ(log, (Log{"left:down#1", "right:down#2", "right:up#2", "right:click#2", "left:up#1"}));
}

TEST_F(PointerRoutingTest, PressingAControlSelectsItAndPressingElsewhereDeselects) {
    GameObject& cell = Box("cell", nullptr, {0, 0}, {200, 200});
    auto& cellButton = cell.AddComponent<Button>();
    Record(cell);
    GameObject& other = Box("other", nullptr, {0, 500}, {200, 200});
    other.AddComponent<Button>();
    EventSystem& events = *EventSystem::Current();

    // The first selection comes from code and not from a press, so the tap that follows meets a
    // control that is already selected.
    cellButton.Select();
    EXPECT_EQ(events.CurrentSelectedGameObject(), &cell);
    Tap({0, 0});  // pressing the selected control keeps it selected
    EXPECT_EQ(events.CurrentSelectedGameObject(), &cell);
    // There is no deselect line: pressing the selected control does not drop and renew its
    // selection.
    EXPECT_EQ(log, (Log{"cell:down", "cell:up", "cell:click"}));

    log.clear();
    Tap({0, 500});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &other);
    // The other box has no recorder, so the cell's deselect is the only line to expect.
    EXPECT_EQ(log, (Log{"cell:deselect"}));

    Tap({0, -800});  // empty space
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
}

TEST_F(PointerRoutingTest, ToggleFlipsOnClickAndNotifiesOnlyOnRealChanges) {
    GameObject& t = Box("toggle", nullptr, {0, 0}, {200, 100});
    auto& toggle = t.AddComponent<Toggle>();
    GameObject& mark = Box("mark", &t.GetTransform(), {0, 0}, {50, 50});
    toggle.SetGraphic(mark.GetComponent<UI::Image>());
    std::vector<bool> changes;
    Engine::Connection changing = toggle.onValueChanged.Add([&](bool v) { changes.push_back(v); });

    // The toggle starts off, and assigning the graphic has already hidden it.
    EXPECT_EQ(mark.GetComponent<UI::Image>()->CrossFadeAlpha(), 0.f);
    Tap({0, 0});
    EXPECT_TRUE(toggle.IsOn());
    // No update runs between the tap and this check, so the graphic has to follow the state at
    // once.
    EXPECT_EQ(mark.GetComponent<UI::Image>()->CrossFadeAlpha(), 1.f);
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(true);
    toggle.SetInteractable(false);
    Tap({0, 0});
    // The first true comes from the tap. Setting true again changes nothing, and the silent switch
    // to false reports nothing. Setting true after it is a real change and gives the second entry.
    // The last tap meets a toggle that is not interactable.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}
