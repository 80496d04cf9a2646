/*
 * Declares a slider whose setters all end in a refresh of the fill and handle, so the picture
 * follows the value, range and direction without a separate call. Every value change goes through
 * the private Set, and the public variants differ in whether listeners hear of it. The selectable
 * base supplies the interactable state and tinting.
 */
#pragma once
#include "engine/ui/CallbackList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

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
    // Moving an end clamps the value again and tells listeners if that changed it: a value of 8
    // becomes 5 when the maximum drops to 5.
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
    // Writing through these references skips the refresh; OnEnable makes up for it.
    Ref<RectTransform>& fillRectRef() { return fill_; }  // for the template loader
    Ref<RectTransform>& handleRectRef() { return handle_; }
    CallbackList<float>& onValueChanged() { return onValueChanged_; }

    void UpdateVisuals();
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Dropping the threshold lets the handle follow the pointer from the first movement.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

private:
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& e);
    // True when the value grows against the axis, so positions are mirrored as 1 - t.
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    // Index of the axis: 0 for x, 1 for y.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    float value_ = 0.f, min_ = 0.f, max_ = 1.f;
    bool whole_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_, handle_;
    CallbackList<float> onValueChanged_;
};

}  // namespace engine
