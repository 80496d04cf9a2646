#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/rx/Subject.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
    static ColorBlock Default() { return {}; }
};

// Base of interactive widgets: interactable flag (ANDed with the canvas groups above), a state
// (normal, highlighted, pressed, selected, disabled) and a colour-tint transition on a graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c);
    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    Ref<Graphic>& targetGraphicRef() { return target_; }  // for the template loader

    SelectionState currentSelectionState() const;
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Evaluate(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    double flashUntil_ = -1.0;  // submit shows the pressed look until then (unscaled time)

private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> target_;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

// A push button: a click (pointer up over it after a press on it, with no drag taken by another
// object) or a submit runs onClick.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    CallbackList<>& onClick() { return onClick_; }
    // Clicks as they happen; the listener lives as long as `owner` (null: as long as the button).
    int OnClick(std::function<void()> fn, const Object* owner = nullptr) { return onClick_.AddListener(owner, std::move(fn)); }
    // The clicks as a stream (published after the onClick listeners); it completes when the
    // button is destroyed.
    Observable<Unit> OnClickAsObservable() const { return clicks_.AsObservable(); }
    // Runs the click as a pointer would (when active and interactable).
    void Press();
    void OnDestroy() override { clicks_.OnCompleted(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    CallbackList<> onClick_;
    Subject<Unit> clicks_;
};

// A value between minValue and maxValue, shown by stretching the fill rectangle (or by the fill
// amount when the fill has a horizontally or vertically filled image) and placing the handle.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v) { min_ = v; Set(value_, true); UpdateVisuals(); }
    void SetMaxValue(float v) { max_ = v; Set(value_, true); UpdateVisuals(); }
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool v) { whole_ = v; Set(value_, true); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
    RectTransform* fillRect() const { return fill_.get(); }
    void SetFillRect(RectTransform* r) { fill_ = r; UpdateVisuals(); }
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* r) { handle_ = r; UpdateVisuals(); }
    Ref<RectTransform>& fillRectRef() { return fill_; }  // for the template loader
    Ref<RectTransform>& handleRectRef() { return handle_; }
    CallbackList<float>& onValueChanged() { return onValueChanged_; }

    void UpdateVisuals();
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    float value_ = 0.f, min_ = 0.f, max_ = 1.f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    CallbackList<float> onValueChanged_;
};

// A button that flips isOn; the check graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g) { graphic_ = g; Set(isOn_, false); }
    Ref<Graphic>& graphicRef() { return graphic_; }  // for the template loader
    void OnEnable() override { Selectable::OnEnable(); Set(isOn_, false); }
    CallbackList<bool>& onValueChanged() { return onValueChanged_; }
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    void Set(bool v, bool notify);
    bool isOn_ = false;
    Ref<Graphic> graphic_;
    CallbackList<bool> onValueChanged_;
};

}  // namespace engine
