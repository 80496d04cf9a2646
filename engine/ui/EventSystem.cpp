/*
 * Turns the mouse button, pointer position and two keys into UI events, one frame per Process()
 * call. The front raycast hit becomes the object under the pointer; hover is updated from it
 * first, then press and release, then dragging, and last submit or cancel for the selected object.
 * Handlers may destroy objects or call back in here, so what must outlast a handler or a frame is
 * kept in Ref handles, and the raw pointers in pointer_ are refilled from them through Live().
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Asks the shared event system at the time of the call, so a handler that changes the selection
// sees the new one here, not the one from when the event was sent.
GameObject* BaseEventData::selectedObject() const { return EventSystem::current().currentSelectedGameObject(); }

EventSystem& EventSystem::current() {
    static EventSystem es;
    return es;
}

namespace {
// Room for a pointer's chain of objects, and for the hits under it: a first touch takes none.
constexpr std::size_t kChainRoom = 16;

template <class T>
std::vector<T> WithRoom() {
    std::vector<T> v;
    v.reserve(kChainRoom);
    return v;
}
}  // namespace

EventSystem::EventSystem() {
    pointer_.hovered.reserve(kChainRoom);
    hoveredRefs_.reserve(kChainRoom);
    for (auto& s : enterExitScratch_) {
        s.hovered.reserve(kChainRoom);
        s.chain.reserve(kChainRoom);
        s.keep.reserve(kChainRoom);
    }
}

namespace {
// Needs a non-null object. A root gives null, which ends the walks up the hierarchy.
GameObject* Parent(GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}
// A handle can still give an object that is already marked destroyed, so both cases are turned
// into null here.
GameObject* Live(const Ref<GameObject>& r) {
    GameObject* g = r.get();
    return g && !g->IsDestroyed() ? g : nullptr;
}
}  // namespace

// Forgets the pointer and selection silently: unlike CancelPointer, it sends no up, end-drag, exit
// or deselect event. Registered raycasters stay.
void EventSystem::Reset() {
    dragThreshold_ = kDefaultDragThreshold;
    inputEnabled_ = true;
    selected_.Reset();
    selecting_ = false;
    // A fresh pointer that keeps the room of its hovered list.
    std::vector<GameObject*> hovered = std::move(pointer_.hovered);
    hovered.clear();
    pointer_ = PointerEventData{};
    pointer_.hovered = std::move(hovered);
    hoveredRefs_.clear();
    enterRef_.Reset();
    pressRef_.Reset();
    rawPressRef_.Reset();
    dragRef_.Reset();
    hasPosition_ = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) const {
    std::vector<RaycastResult> out;
    RaycastAllInto(p, out);
    return out;
}

// Fills `out` in three bands: sources above the canvases, canvas graphics, then the remaining
// sources. Within a band of sources the order is that of registration, not depth, so callers may
// take the first entry as the top-most hit.
void EventSystem::RaycastAllInto(Vec2 p, std::vector<RaycastResult>& out) const {
    out.clear();
    static std::vector<RaycastResult> more = WithRoom<RaycastResult>();
    auto consult = [&](bool overCanvases) {
        for (auto& r : raycasters_) {
            if (r.overCanvases != overCanvases) continue;
            // Emptied for each source, so no source sees or repeats the hits of the one before it.
            more.clear();
            r.fn(p, more);
            for (auto& hit : more)
                if (hit.gameObject) out.push_back(hit);
        }
    };
    consult(true);
    static std::vector<GraphicHit> hits = WithRoom<GraphicHit>();
    ui::RaycastAllInto(p, hits);
    for (auto& h : hits) out.push_back({h.graphic->gameObject(), h.graphic, p, h.depth});
    consult(false);
}

// Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove a
// newer source.
int EventSystem::AddRaycaster(std::function<void(Vec2, std::vector<RaycastResult>&)> fn, bool overCanvases) {
    int id = nextRaycaster_++;
    raycasters_.push_back({id, std::move(fn), overCanvases});
    return id;
}

void EventSystem::RemoveRaycaster(int id) {
    raycasters_.erase(std::remove_if(raycasters_.begin(), raycasters_.end(), [&](auto& e) { return e.id == id; }),
                      raycasters_.end());
}

// Answers from the last hover update without a new raycast, and turns false as soon as that object
// is destroyed.
bool EventSystem::IsPointerOverGameObject() const { return Live(enterRef_) != nullptr; }
GameObject* EventSystem::pointerOverObject() const { return Live(enterRef_); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    BaseEventData data;
    SetSelectedGameObject(go, data);
}

// Null clears the selection. The old object hears its deselect while selected_ still names it, and
// the new one hears its select once selected_ already names it.
void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
    if (selecting_) return;  // a select handler selecting again
    // A destroyed selection counts as none, so it gets no deselect event.
    GameObject* old = Live(selected_);
    if (old == go) return;
    selecting_ = true;
    if (old) ExecuteEvents::Execute(old, data, ExecuteEvents::deselectHandler);
    selected_ = go;
    if (go) ExecuteEvents::Execute(go, data, ExecuteEvents::selectHandler);
    selecting_ = false;
}

// Each nested call takes its own buffers, because the outer call is still walking its lists when a
// handler comes back in. Depths 0 to 3 use the kept sets; a fifth level falls back to local
// vectors.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
    if (enterExitDepth_ >= int(std::size(enterExitScratch_))) {
        EnterExitScratch deeper;
        HandleEnterExit(newEnter, deeper.hovered, deeper.chain, deeper.keep);
        return;
    }
    EnterExitScratch& s = enterExitScratch_[enterExitDepth_++];
    s.hovered.clear();
    s.chain.clear();
    s.keep.clear();
    HandleEnterExit(newEnter, s.hovered, s.chain, s.keep);
    --enterExitDepth_;
}

// Compares the old and new chains of parents and notifies only the difference. Moving from a
// button to a label in the same panel sends exit to the button and enter to the label, while the
// panel and everything above it hear nothing.
void EventSystem::HandleEnterExit(GameObject* newEnter, std::vector<GameObject*>& hovered,
                                  std::vector<GameObject*>& chain, std::vector<GameObject*>& keep) {
    auto& e = pointer_;
    // The chain currently hovered, pruned of destroyed objects.
    for (auto& r : hoveredRefs_)
        if (GameObject* g = Live(r)) hovered.push_back(g);
    GameObject* oldEnter = Live(enterRef_);
    // The extra test covers a hovered object that was destroyed: old and new are then both null,
    // but its parents may still be hovered and need their exit.
    if (newEnter == oldEnter && !(newEnter == nullptr && !hovered.empty())) return;
    // This pass leaves what was hovered; a handler that comes back in finds nothing to leave.
    hoveredRefs_.clear();
    for (GameObject* g = newEnter; g; g = Parent(g)) chain.push_back(g);
    // Exit from every hovered object that is not in the new chain (deepest first).
    for (GameObject* g : hovered) {
        if (std::find(chain.begin(), chain.end(), g) != chain.end()) continue;
        ExecuteEvents::Execute(g, e, ExecuteEvents::pointerExitHandler);
    }
    for (GameObject* g : hovered)
        if (std::find(chain.begin(), chain.end(), g) != chain.end()) keep.push_back(g);
    // Set between the two passes: exit handlers still read the old object here, enter handlers the
    // new one.
    e.pointerEnter = newEnter;
    enterRef_ = newEnter;
    // Enter every object of the new chain that was not hovered (outermost first).
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (std::find(keep.begin(), keep.end(), *it) != keep.end()) continue;
        ExecuteEvents::Execute(*it, e, ExecuteEvents::pointerEnterHandler);
    }
    hoveredRefs_.clear();  // what a handler that came back in left there
    e.hovered.clear();
    for (GameObject* g : chain) {
        // An object destroyed by one of the handlers above is not remembered as hovered.
        if (g->IsDestroyed()) continue;
        hoveredRefs_.push_back(g);
        e.hovered.push_back(g);
    }
}

// Ends the current gesture without a click or a drop: up for the pressed object, end-drag if a
// drag had begun, then exit for everything hovered. The handles are cleared after the up and
// end-drag handlers have run.
void EventSystem::CancelPointer() {
    auto& e = pointer_;
    e.pointerPress = Live(pressRef_);
    e.pointerDrag = Live(dragRef_);
    if (e.pointerPress) ExecuteEvents::Execute(e.pointerPress, e, ExecuteEvents::pointerUpHandler);
    if (e.pointerDrag && e.dragging) ExecuteEvents::Execute(e.pointerDrag, e, ExecuteEvents::endDragHandler);
    e.eligibleForClick = false;
    e.dragging = false;
    e.pointerPress = e.rawPointerPress = e.pointerDrag = nullptr;
    pressRef_.Reset();
    rawPressRef_.Reset();
    dragRef_.Reset();
    HandleEnterExit(nullptr);
}

// Setting the same value again does nothing, so the cancel events go out once. The selection is
// kept.
void EventSystem::SetInputEnabled(bool v) {
    if (inputEnabled_ == v) return;
    inputEnabled_ = v;
    if (!v) CancelPointer();
}

// Both flags may be set in one frame; a quick tap then gets its down, up and click in this one
// call.
void EventSystem::ProcessPress(bool pressed, bool released, GameObject* over) {
    auto& e = pointer_;
    if (pressed) {
        e.eligibleForClick = true;
        e.delta = {};
        e.dragging = false;
        // Restored for each press before the potential-drag event below, so a handler of that
        // event can switch the threshold off for this press alone.
        e.useDragThreshold = true;
        e.pressPosition = e.position;
        e.pointerPressRaycast = e.pointerCurrentRaycast;
        // A press elsewhere deselects what was selected.
        GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
        // Pressing a child of the selected object finds that same object upwards and keeps the
        // selection; pressing empty space finds null and clears it. Selecting the new object is
        // left to its own handlers.
        if (selectHandler != Live(selected_)) SetSelectedGameObject(nullptr, e);
        GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(over, e, ExecuteEvents::pointerDownHandler);
        // Without a down handler the nearest click handler takes the press, so that the release
        // has something to compare with.
        if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        float now = float(Time::unscaledTime());
        if (newPressed && newPressed == e.lastPress && now - e.clickTime < 0.3f) ++e.clickCount;
        else e.clickCount = 1;
        e.clickTime = now;
        e.pointerPress = newPressed;
        e.rawPointerPress = over;
        e.lastPress = newPressed;
        pressRef_ = newPressed;
        rawPressRef_ = over;
        // Searched separately from the press, so a button can take the press while a parent list
        // takes the drag.
        e.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        dragRef_ = e.pointerDrag;
        if (e.pointerDrag) ExecuteEvents::Execute(e.pointerDrag, e, ExecuteEvents::initializePotentialDrag);
    }
    if (released) {
        e.pointerPress = Live(pressRef_);
        e.pointerDrag = Live(dragRef_);
        if (e.pointerPress) ExecuteEvents::Execute(e.pointerPress, e, ExecuteEvents::pointerUpHandler);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Read again because the up handler may have destroyed the object.
        GameObject* press = Live(pressRef_);
        // A click needs the click handler found at the release to be the very object that took the
        // press. An object that drags itself stays eligible, so letting go over it gives a click
        // and not a drop.
        if (press && press == clickHandler && e.eligibleForClick) {
            ExecuteEvents::Execute(press, e, ExecuteEvents::pointerClickHandler);
        } else if (e.pointerDrag && e.dragging) {
            // The drop goes to what lies under the pointer; pointerDrag still names the dragged
            // object for that handler.
            ExecuteEvents::ExecuteHierarchy(over, e, ExecuteEvents::dropHandler);
        }
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        pressRef_.Reset();
        rawPressRef_.Reset();
        // End-drag comes after the drop, with `dragging` still true while its handler runs.
        GameObject* drag = Live(dragRef_);
        if (drag && e.dragging) ExecuteEvents::Execute(drag, e, ExecuteEvents::endDragHandler);
        e.dragging = false;
        e.pointerDrag = nullptr;
        dragRef_.Reset();
    }
}

void EventSystem::ProcessDrag() {
    auto& e = pointer_;
    e.pointerDrag = Live(dragRef_);
    if (!e.pointerDrag) return;
    if (!e.dragging) {
        float t = float(dragThreshold_);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64
        // = 100 and just starts the drag.
        bool start = !e.useDragThreshold || (e.position - e.pressPosition).SqrLength() >= t * t;
        if (!start || !e.IsPointerMoving()) return;
        ExecuteEvents::Execute(e.pointerDrag, e, ExecuteEvents::beginDragHandler);
        e.dragging = true;
    }
    if (!e.IsPointerMoving()) return;
    // The begin handler may have destroyed the dragged object.
    e.pointerDrag = Live(dragRef_);
    if (!e.pointerDrag) return;
    // A drag taken by another object than the pressed one releases the press without a click.
    GameObject* press = Live(pressRef_);
    if (press && press != e.pointerDrag) {
        ExecuteEvents::Execute(press, e, ExecuteEvents::pointerUpHandler);
        e.eligibleForClick = false;
        e.pointerPress = e.rawPointerPress = nullptr;
        pressRef_.Reset();
        rawPressRef_.Reset();
    }
    ExecuteEvents::Execute(e.pointerDrag, e, ExecuteEvents::dragHandler);
}

void EventSystem::Process() {
    auto& e = pointer_;
    // Refresh raw pointers from the weak handles: objects may have gone since the last frame.
    e.pointerPress = Live(pressRef_);
    e.rawPointerPress = Live(rawPressRef_);
    e.pointerDrag = Live(dragRef_);
    e.pointerEnter = Live(enterRef_);
    if (e.lastPress && !e.pointerPress) e.lastPress = nullptr;
    if (!inputEnabled_) return;

    bool pressed = Input::GetMouseButtonDown(0);
    bool released = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    Vec2 pos = Input::mousePosition();
    // The first frame has no earlier position, so it reports no movement.
    e.delta = hasPosition_ ? pos - e.position : Vec2{};
    e.position = pos;
    hasPosition_ = true;
    // A touch can land far from the last position; that jump is not movement, and clearing it
    // keeps a drag from starting in the press frame.
    if (pressed) e.delta = {};

    static std::vector<RaycastResult> hits = WithRoom<RaycastResult>();
    RaycastAllInto(pos, hits);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = e.pointerCurrentRaycast.gameObject;

    // Enter and exit first (a touch enters what it lands on before pressing it), then the press.
    HandleEnterExit(over);
    ProcessPress(pressed, released, over);
    // Runs after ProcessPress, which chooses the drag handler.
    if (held || pressed) ProcessDrag();

    // Read after the press, which may have changed the selection. If both keys go down in one
    // frame, only submit is sent.
    GameObject* sel = Live(selected_);
    if (sel) {
        BaseEventData data;
        if (Input::GetKeyDown(Key::Return)) ExecuteEvents::Execute(sel, data, ExecuteEvents::submitHandler);
        else if (Input::GetKeyDown(Key::Escape)) ExecuteEvents::Execute(sel, data, ExecuteEvents::cancelHandler);
    }
}

}  // namespace engine
