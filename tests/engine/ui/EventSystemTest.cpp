#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "tests/support/UiTest.h"

namespace {

using namespace engine;
using uitest::RT;

// Records every event it receives as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ISelectHandler,
                 public IDeselectHandler,
                 public ISubmitHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
    void OnSelect(BaseEventData&) override { Add("select"); }
    void OnDeselect(BaseEventData&) override { Add("deselect"); }
    void OnSubmit(BaseEventData&) override { Add("submit"); }

private:
    void Add(const char* what) { log_->push_back(gameObject()->name() + ":" + what); }
    std::vector<std::string>* log_;
};

// Only a click handler.
class ClickOnly : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Turns UI input off from its enter or its exit handler: the pointer is cancelled, which leaves
// and enters again from within that handler.
class OffOnPointer : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    bool onEnter = true;
    void OnPointerEnter(PointerEventData&) override {
        if (onEnter) EventSystem::current().SetInputEnabled(false);
    }
    void OnPointerExit(PointerEventData&) override {
        if (!onEnter) EventSystem::current().SetInputEnabled(false);
    }
};

class EventSystemTest : public uitest::UiTest {
protected:
    GameObject* Top(Vec2 p) {
        auto hits = EventSystem::current().RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, RaycastFindsTheTopMostTargetAcrossSiblingsCanvasesAndGroups) {
    GameObject* back = Box("Back", {100, 100, 400, 400});
    GameObject* front = Box("Front", {200, 200, 100, 100});
    Vec2 p{250, 250};
    EXPECT_EQ(Top(p), front) << "later sibling draws on top";
    EXPECT_EQ(Top({150, 150}), back);
    EXPECT_EQ(Top({600, 600}), nullptr);

    front->transform()->SetAsFirstSibling();
    EXPECT_EQ(Top(p), back) << "sibling order is draw order";
    front->transform()->SetAsLastSibling();

    front->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(Top(p), back) << "a graphic that is no raycast target lets the pointer through";
    front->GetComponent<Image>()->SetRaycastTarget(true);

    // A canvas group that does not block raycasts lets the pointer through its whole subtree.
    auto* group = front->AddComponent<CanvasGroup>();
    GameObject* child = Box("Child", {240, 240, 20, 20}, front);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(Top(p), back);
    // ... unless a nested group ignores its parents.
    auto* inner = child->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(Top(p), child);
    inner->SetIgnoreParentGroups(false);
    group->SetBlocksRaycasts(true);
    // Transparent graphics still catch the pointer (screen dimmers rely on it).
    group->SetAlpha(0.f);
    EXPECT_EQ(Top(p), child);
    group->SetAlpha(1.f);

    front->SetActive(false);
    EXPECT_EQ(Top(p), back) << "inactive objects are not hit";
    front->SetActive(true);

    // A canvas with a higher sorting order is above, whatever the hierarchy order.
    GameObject* overlay = ui::CreateCanvas("Overlay", 5);
    GameObject* popup = Box("Popup", {0, 0, 1080, 1920}, overlay);
    GameObject* under = ui::CreateCanvas("Under", -1);
    Box("UnderBox", {0, 0, 1080, 1920}, under);
    EXPECT_EQ(Top(p), popup);
    overlay->GetComponent<Canvas>()->SetSortingOrder(-2);
    EXPECT_EQ(Top(p), child);
    overlay->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(Top(p), child);
    EXPECT_EQ(Top({1000, 1800})->name(), "UnderBox") << "same order: the later canvas in the hierarchy is on top";

    // A mask clips hits on its children.
    GameObject* view = Box("View", {600, 600, 100, 100});
    view->AddComponent<RectMask2D>();
    Box("Inside", {600, 600, 300, 100}, view);
    EXPECT_EQ(Top({650, 650})->name(), "Inside");
    EXPECT_EQ(Top({800, 650})->name(), "UnderBox");
}

TEST_F(EventSystemTest, PressReleaseClickEnterExitAndSelection) {
    GameObject* panel = Box("Panel", {100, 100, 400, 400});
    panel->AddComponent<Recorder>(&log);
    GameObject* icon = Box("Icon", {200, 200, 50, 50}, panel);
    // The icon has no handlers: events bubble to the panel.
    Move({220, 220});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:enter"}));
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
    EXPECT_EQ(EventSystem::current().pointerOverObject(), icon);
    log.clear();
    Tap({220, 220});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click"}));
    log.clear();

    // Released elsewhere: no click. Leaving sends exit.
    Down({220, 220});
    Step();
    Move({700, 700});
    Step();
    Up({700, 700});
    Step();
    // The panel also takes drags: moving off it drags it.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:exit", "Panel:begindrag", "Panel:drag", "Panel:up",
                                             "Panel:enddrag"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    log.clear();

    // Buttons select themselves on press; a press elsewhere deselects.
    GameObject* a = Box("A", {600, 100, 100, 100});
    a->AddComponent<Button>();
    a->AddComponent<Recorder>(&log);
    Tap({650, 150});
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), a);
    EXPECT_NE(std::find(log.begin(), log.end(), "A:select"), log.end());
    log.clear();
    Tap({900, 1500});
    EXPECT_EQ(EventSystem::current().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A:exit", "A:deselect"}));
    log.clear();

    // Submit goes to the selected object.
    EventSystem::current().SetSelectedGameObject(a);
    log.clear();
    Input::InjectKey({Key::Return, true});
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A:submit"}));
}

TEST_F(EventSystemTest, DragThresholdDecidesBetweenClickAndScroll) {
    // A button inside a scroll view: small moves still click, a real drag scrolls and cancels the click.
    auto [view, content, scroll] = MakeScrollView({100, 100, 600, 600}, {600, 1800});
    scroll->SetInertia(false);
    GameObject* cell = Box("Cell", {150, 500, 200, 150}, content);
    auto* button = cell->AddComponent<Button>();
    int clicks = 0;
    button->OnClick([&] { ++clicks; });
    view->AddComponent<Recorder>(&log);

    EXPECT_EQ(EventSystem::current().pixelDragThreshold(), EventSystem::kDefaultDragThreshold);
    Vec2 p{250, 570};
    Move(p);
    Down(p);
    Step();
    Move(p + Vec2{0, 6});  // below the threshold of 10
    Step();
    Up(p + Vec2{0, 6});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "View:begindrag"), 0);
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 0.f, 1e-3f);

    log.clear();
    Down(p);
    Step();
    Move(p + Vec2{0, 60});
    Step();
    Move(p + Vec2{0, 120});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected) << "the press was released";
    Up(p + Vec2{0, 120});
    Step();
    EXPECT_EQ(clicks, 1) << "a drag taken by the scroll view is no click";
    EXPECT_EQ(log, (std::vector<std::string>{"View:begindrag", "View:drag", "View:drag", "View:enddrag"}));
    // The content follows the finger from where the drag began (past the threshold).
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 60.f, 1e-3f);

    // A larger threshold turns the same move back into a click; -1 restores the default.
    EventSystem::current().SetPixelDragThreshold(200);
    Down(p);
    Step();
    Move(p + Vec2{0, 120});
    Step();
    Up(p + Vec2{0, 120});
    Step();
    EXPECT_EQ(clicks, 2) << "below the larger threshold the same move still clicks";
    EXPECT_NEAR(RT(content)->anchoredPosition().y, 60.f, 1e-3f) << "and does not scroll";
    EventSystem::current().SetPixelDragThreshold(-1);
    EXPECT_EQ(EventSystem::current().pixelDragThreshold(), 10);
}

TEST_F(EventSystemTest, DisabledInputAndRelayedEvents) {
    GameObject* target = Box("Target", {100, 100, 100, 100});
    auto* button = target->AddComponent<Button>();
    int clicks = 0;
    button->OnClick([&] { ++clicks; });

    EventSystem::current().SetInputEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    EventSystem::current().SetInputEnabled(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // Turning input off mid-press releases the button without a click.
    Down({150, 150});
    Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EventSystem::current().SetInputEnabled(false);
    Up({150, 150});
    Step();
    EventSystem::current().SetInputEnabled(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Pressed);

    // A cut-out over another element hands its events on to that element.
    class Relay : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    public:
        GameObject* to = nullptr;
        void OnPointerDown(PointerEventData& e) override { ExecuteEvents::Execute(to, e, ExecuteEvents::pointerDownHandler); }
        void OnPointerUp(PointerEventData& e) override { ExecuteEvents::Execute(to, e, ExecuteEvents::pointerUpHandler); }
        void OnPointerClick(PointerEventData& e) override { ExecuteEvents::Execute(to, e, ExecuteEvents::pointerClickHandler); }
    };
    GameObject* hole = Box("Hole", {0, 0, 1080, 1920});
    hole->AddComponent<Relay>()->to = target;
    Tap({900, 900});
    EXPECT_EQ(clicks, 2) << "the click reached the button through the relay";
    // Execute tells whether anything handled the event; objects without handlers or inactive ones do not.
    PointerEventData data;
    EXPECT_FALSE(ExecuteEvents::Execute(Box("Plain", {0, 0, 1, 1}), data, ExecuteEvents::pointerClickHandler));
    target->SetActive(false);
    EXPECT_FALSE(ExecuteEvents::Execute(target, data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ExtraRaycastersSitBelowTheCanvases) {
    // A world object (no graphic) found by a raycaster of its own, like a cut-out collider.
    GameObject* world = GameObject::Create("WorldThing");
    world->AddComponent<Recorder>(&log);
    int id = EventSystem::current().AddRaycaster([&](Vec2 p, std::vector<RaycastResult>& out) {
        if (p.x > 500) out.push_back({world, nullptr, p, 0});
    });
    GameObject* ui = Box("Ui", {600, 600, 100, 100});
    ui->AddComponent<Recorder>(&log);
    Tap({800, 800});
    EXPECT_EQ(log, (std::vector<std::string>{"WorldThing:enter", "WorldThing:down", "WorldThing:up", "WorldThing:click"}));
    log.clear();
    Tap({650, 650});
    EXPECT_EQ(log[1], "Ui:enter") << "the canvas is above the world";
    EXPECT_EQ(log.back(), "Ui:click");
    EventSystem::current().RemoveRaycaster(id);
    log.clear();
    Tap({800, 800});
    EXPECT_EQ(log, (std::vector<std::string>{"Ui:exit"}));
}

TEST_F(EventSystemTest, DestroyedObjectsDuringAPressAreForgotten) {
    GameObject* a = Box("A", {100, 100, 100, 100});
    auto* click = a->AddComponent<ClickOnly>();
    (void)click;
    Down({150, 150});
    Step();
    World::DestroyImmediate(a);
    Up({150, 150});
    Step();  // must not touch the destroyed object
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
}

// A handler that cancels the pointer comes back into enter and exit while a pass is sending them.
// The pass still finishes whole: every object is left or entered once, and the new chain is what
// stays hovered (leaving it later sends its exits). The pass that comes back in finds something
// to leave in the exit case only if it shares the outer pass's lists.
TEST_F(EventSystemTest, AHandlerThatCancelsThePointerLetsThePassFinish) {
    struct Case {
        const char* what;
        bool offOnEnter;  // the panel's enter turns input off; else the icon's exit does
        std::vector<Vec2> before;  // where the pointer rests first
        Vec2 to;
        std::vector<std::string> log;      // of the move to `to`
        std::vector<std::string> hovered;  // after it, deepest first
        std::vector<std::string> exits;    // when the pointer leaves then
    };
    const Vec2 icon{220, 220}, side{650, 650}, away{900, 1500};
    const Case cases[] = {
        {"cancel on enter", true, {}, icon, {"Panel:enter", "Icon:enter"}, {"Icon", "Panel", "Root", "Canvas"},
         {"Icon:exit", "Panel:exit"}},
        {"cancel on exit", false, {icon}, side, {"Icon:exit", "Panel:exit", "Side:enter"}, {"Side", "Root", "Canvas"},
         {"Side:exit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* root = Box("Root", {0, 0, 1, 1}, nullptr, false);
        GameObject* panel = Box("Panel", {100, 100, 400, 400}, root);
        GameObject* iconBox = Box("Icon", {200, 200, 50, 50}, panel);
        GameObject* sideBox = Box("Side", {600, 600, 100, 100}, root);
        for (GameObject* g : {panel, iconBox, sideBox}) g->AddComponent<Recorder>(&log);
        (c.offOnEnter ? panel : iconBox)->AddComponent<OffOnPointer>()->onEnter = c.offOnEnter;
        for (Vec2 p : c.before) {
            Move(p);
            Step();
        }
        log.clear();
        Move(c.to);
        Step();
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(EventSystem::current().inputEnabled());
        std::vector<std::string> hovered;
        for (GameObject* g : EventSystem::current().pointer().hovered) hovered.push_back(g->name());
        EXPECT_EQ(hovered, c.hovered);
        log.clear();
        EventSystem::current().SetInputEnabled(true);
        Move(away);
        Step();
        EXPECT_EQ(log, c.exits);
        World::DestroyImmediate(root);
        EventSystem::current().Reset();
        log.clear();
    }
}

}  // namespace
