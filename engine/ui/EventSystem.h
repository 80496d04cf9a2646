#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Vec2 screenPosition;
    int depth = 0;
    bool isValid() const { return gameObject != nullptr; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    GameObject* selectedObject() const;
    bool used = false;
    void Use() { used = true; }
};

// The state of one pointer (mouse or finger) as the event system tracks it.
class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left, Right, Middle };
    int pointerId = 0;
    InputButton button = InputButton::Left;
    Vec2 position;        // reference pixels, bottom-left origin
    Vec2 delta;           // movement since the last frame
    Vec2 pressPosition;
    float clickTime = 0.f;
    int clickCount = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    GameObject* pointerEnter = nullptr;    // the object the pointer is over (the hit)
    GameObject* pointerPress = nullptr;    // the object that took the press (down or click handler)
    GameObject* rawPointerPress = nullptr; // the object hit at the press
    GameObject* lastPress = nullptr;
    GameObject* pointerDrag = nullptr;     // the drag handler chosen at the press
    std::vector<GameObject*> hovered;      // pointerEnter and its parents that got an enter
    bool IsPointerMoving() const { return delta.SqrLength() > 0.f; }
};

// Handler interfaces, found by the event system on the hit object or its parents.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler { public: virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler : public virtual IEventSystemHandler { public: virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler : public virtual IEventSystemHandler { public: virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler : public virtual IEventSystemHandler { public: virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler : public virtual IEventSystemHandler { public: virtual void OnPointerClick(PointerEventData& e) = 0; };
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler { public: virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler : public virtual IEventSystemHandler { public: virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler : public virtual IEventSystemHandler { public: virtual void OnEndDrag(PointerEventData& e) = 0; };
class IDropHandler : public virtual IEventSystemHandler { public: virtual void OnDrop(PointerEventData& e) = 0; };
class ISelectHandler : public virtual IEventSystemHandler { public: virtual void OnSelect(BaseEventData& e) = 0; };
class IDeselectHandler : public virtual IEventSystemHandler { public: virtual void OnDeselect(BaseEventData& e) = 0; };
class ISubmitHandler : public virtual IEventSystemHandler { public: virtual void OnSubmit(BaseEventData& e) = 0; };
class ICancelHandler : public virtual IEventSystemHandler { public: virtual void OnCancel(BaseEventData& e) = 0; };

// Sends an event to the handlers on an object, like ExecuteEvents.Execute(target, data, handler):
//   ExecuteEvents::Execute(target, data, ExecuteEvents::pointerClickHandler);
// Only enabled handler components on an active object receive it. Returns whether any did.
namespace ExecuteEvents {

template <class H>
bool CanHandle(const GameObject* go) {
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
    for (auto& c : go->components())
        if (dynamic_cast<H*>(c.get()) && !c->IsDestroyed() && c->isActiveAndEnabled()) return true;
    return false;
}

template <class H, class D, class A>
bool Execute(GameObject* target, A& data, void (H::*fn)(D&)) {
    static_assert(std::is_base_of_v<D, A>, "event data does not fit the handler");
    if (!target || target->IsDestroyed() || !target->activeInHierarchy()) return false;
    // The handlers present now (a handler may add or remove components): the first few in place,
    // any more in a list.
    constexpr std::size_t kInPlace = 8;
    H* first[kInPlace];
    std::size_t n = 0;
    std::vector<H*> more;
    for (auto& c : target->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && !c->IsDestroyed() && c->isActiveAndEnabled()) {
            if (n < kInPlace) first[n] = h;
            else more.push_back(h);
            ++n;
        }
    Ref<GameObject> guard(target);
    for (std::size_t i = 0; i < n; ++i) {
        H* h = i < kInPlace ? first[i] : more[i - kInPlace];
        if (!guard) break;
        auto* comp = dynamic_cast<Component*>(h);
        if (comp && comp->IsDestroyed()) continue;
        (h->*fn)(data);
    }
    return n > 0;
}

// The first object from `go` upwards that has a handler of type H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (CanHandle<H>(g)) return g;
    return nullptr;
}

// Executes on the first object from `root` upwards that handles it; returns that object.
template <class H, class D, class A>
GameObject* ExecuteHierarchy(GameObject* root, A& data, void (H::*fn)(D&)) {
    GameObject* target = GetEventHandler<H>(root);
    if (target) Execute(target, data, fn);
    return target;
}

inline constexpr auto pointerEnterHandler = &IPointerEnterHandler::OnPointerEnter;
inline constexpr auto pointerExitHandler = &IPointerExitHandler::OnPointerExit;
inline constexpr auto pointerDownHandler = &IPointerDownHandler::OnPointerDown;
inline constexpr auto pointerUpHandler = &IPointerUpHandler::OnPointerUp;
inline constexpr auto pointerClickHandler = &IPointerClickHandler::OnPointerClick;
inline constexpr auto initializePotentialDrag = &IInitializePotentialDragHandler::OnInitializePotentialDrag;
inline constexpr auto beginDragHandler = &IBeginDragHandler::OnBeginDrag;
inline constexpr auto dragHandler = &IDragHandler::OnDrag;
inline constexpr auto endDragHandler = &IEndDragHandler::OnEndDrag;
inline constexpr auto dropHandler = &IDropHandler::OnDrop;
inline constexpr auto selectHandler = &ISelectHandler::OnSelect;
inline constexpr auto deselectHandler = &IDeselectHandler::OnDeselect;
inline constexpr auto submitHandler = &ISubmitHandler::OnSubmit;
inline constexpr auto cancelHandler = &ICancelHandler::OnCancel;

}  // namespace ExecuteEvents

// Turns the first pointer into UI events each frame (frame step 1, after the input state):
// raycast to the top-most raycast target, enter/exit, down/up/click, select/deselect, drag with a
// threshold; Return submits to the selected object, Escape sends cancel.
class EventSystem {
public:
    static EventSystem& current();
    EventSystem();

    // Default 10 reference pixels (as on the usual engine); SetPixelDragThreshold(-1) restores it.
    static constexpr int kDefaultDragThreshold = 10;
    int pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? kDefaultDragThreshold : px; }

    // All UI input on or off. Turning it off ends a running press or drag without a click.
    bool inputEnabled() const { return inputEnabled_; }
    void SetInputEnabled(bool v);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);
    void SetSelectedGameObject(GameObject* go, BaseEventData& data);

    // The pointer is over a UI raycast target (as last processed).
    bool IsPointerOverGameObject() const;
    GameObject* pointerOverObject() const;
    const PointerEventData& pointer() const { return pointer_; }

    // Every raycast target under a screen point, top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    void RaycastAllInto(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    // Extra hit sources (for example world objects), consulted below every canvas, or above every
    // canvas with `overCanvases` (a layer that covers the whole UI). A source fills results
    // top-most first.
    int AddRaycaster(std::function<void(Vec2, std::vector<RaycastResult>&)> fn, bool overCanvases = false);
    void RemoveRaycaster(int id);

    // One frame of processing (the frame hook calls this).
    void Process();
    void Reset();

private:
    void ProcessPress(bool pressed, bool released, GameObject* over);
    void ProcessDrag();
    void HandleEnterExit(GameObject* newEnter);
    void HandleEnterExit(GameObject* newEnter, std::vector<GameObject*>& hovered, std::vector<GameObject*>& chain,
                         std::vector<GameObject*>& keep);
    void CancelPointer();
    int dragThreshold_ = kDefaultDragThreshold;
    bool inputEnabled_ = true;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    PointerEventData pointer_;
    std::vector<Ref<GameObject>> hoveredRefs_;
    // Buffers of HandleEnterExit, one set per nesting depth (a handler may come back into it),
    // kept for their capacity.
    struct EnterExitScratch {
        std::vector<GameObject*> hovered, chain, keep;
    };
    EnterExitScratch enterExitScratch_[4];
    int enterExitDepth_ = 0;
    Ref<GameObject> enterRef_, pressRef_, rawPressRef_, dragRef_;
    bool hasPosition_ = false;
    struct Raycaster {
        int id;
        std::function<void(Vec2, std::vector<RaycastResult>&)> fn;
        bool overCanvases;
    };
    std::vector<Raycaster> raycasters_;
    int nextRaycaster_ = 1;
};

}  // namespace engine
