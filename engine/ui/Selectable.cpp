#include "engine/ui/Selectable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

// --- Selectable ---

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    if (!v && EventSystem::current().currentSelectedGameObject() == gameObject())
        EventSystem::current().SetSelectedGameObject(nullptr);
    Evaluate(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(gameObject()); }

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    shownOnce_ = false;
    Evaluate(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    shownOnce_ = false;
    Evaluate(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_ || (flashUntil_ >= 0 && Time::unscaledTime() < flashUntil_)) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (!IsInteractable()) return;
    EventSystem::current().SetSelectedGameObject(gameObject());
}

void Selectable::Awake() {
    if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    shownOnce_ = false;
    Evaluate(true);
}

void Selectable::OnDisable() {
    isPointerDown_ = isPointerInside_ = hasSelection_ = false;
    if (target_) target_->CrossFadeColor(Color::White(), 0.f);
}

void Selectable::Update() { Evaluate(false); }

void Selectable::Evaluate(bool instant) {
    if (!isActiveAndEnabled() && !instant) return;
    SelectionState s = currentSelectionState();
    if (shownOnce_ && s == shown_) return;
    bool first = !shownOnce_;
    shown_ = s;
    shownOnce_ = true;
    DoStateTransition(s, instant || first);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition_ != Transition::ColorTint || !target_) return;
    Color c;
    switch (state) {
        case SelectionState::Highlighted: c = colors_.highlightedColor; break;
        case SelectionState::Pressed: c = colors_.pressedColor; break;
        case SelectionState::Selected: c = colors_.selectedColor; break;
        case SelectionState::Disabled: c = colors_.disabledColor; break;
        default: c = colors_.normalColor; break;
    }
    c = {c.r * colors_.colorMultiplier, c.g * colors_.colorMultiplier, c.b * colors_.colorMultiplier,
         c.a * colors_.colorMultiplier};
    target_->CrossFadeColor(c, instant ? 0.f : colors_.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) EventSystem::current().SetSelectedGameObject(gameObject(), e);
    isPointerDown_ = true;
    Evaluate(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    Evaluate(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    Evaluate(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    Evaluate(false);
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    Evaluate(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    Evaluate(false);
}

// --- Button ---

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Ref<Button> self(this);
    onClick_.Invoke();
    if (self) clicks_.OnNext(Unit{});
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Press();
    flashUntil_ = Time::unscaledTime() + colors().fadeDuration;
    Evaluate(false);
}

// --- Slider ---

void Slider::Set(float v, bool notify) {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    float nv = mathf::Clamp(v, lo, hi);
    if (whole_) nv = std::round(nv);
    if (nv == value_) {
        UpdateVisuals();
        return;
    }
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (mathf::Approximately(min_, max_)) return 0.f;
    return mathf::InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float v) { SetValue(mathf::Lerp(min_, max_, mathf::Clamp01(v))); }

void Slider::UpdateVisuals() {
    float nv = normalizedValue();
    int ax = axis();
    if (auto* f = fill_.get()) {
        auto* img = f->gameObject()->GetComponent<Image>();
        Vec2 mn{0, 0}, mx{1, 1};
        if (img && img->type() == Image::Type::Filled &&
            (img->fillMethod() == Image::FillMethod::Horizontal || img->fillMethod() == Image::FillMethod::Vertical)) {
            img->SetFillAmount(nv);
        } else if (reversed()) {
            (ax == 0 ? mn.x : mn.y) = 1.f - nv;
        } else {
            (ax == 0 ? mx.x : mx.y) = nv;
        }
        if (f->anchorMin() != mn || f->anchorMax() != mx) f->SetAnchors(mn, mx);
    }
    if (auto* h = handle_.get()) {
        Vec2 mn{0, 0}, mx{1, 1};
        float p = reversed() ? 1.f - nv : nv;
        if (ax == 0) mn.x = mx.x = p;
        else mn.y = mx.y = p;
        if (h->anchorMin() != mn || h->anchorMax() != mx) h->SetAnchors(mn, mx);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (auto* h = handle_.get()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (auto* f = fill_.get()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    Rect r = area->rect();
    Vec2 local = area->localToWorld().Inverse().Apply(e.position);
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    float t = mathf::Clamp01(((axis() == 0 ? local.x - r.x : local.y - r.y)) / size);
    SetNormalizedValue(reversed() ? 1.f - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

// --- Toggle ---

void Toggle::Set(bool v, bool notify) {
    bool changed = v != isOn_;
    isOn_ = v;
    if (auto* g = graphic_.get()) g->SetEnabled(isOn_);
    if (changed && notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
