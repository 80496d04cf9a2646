/*
 * Turns pointer, selection and enable events into one visual state and fades the target graphic to
 * that state's colour. The event handlers record flags and call Evaluate, which derives the state
 * from them and starts a transition when it differs from the state last shown. Update repeats the
 * check each frame, so a change that calls nothing here, such as a canvas group above being locked
 * or the pressed flash running out, still becomes visible.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // A widget that stops being interactable gives up the selection, but only if it holds it;
    // another object's selection is left alone.
    if (!v && EventSystem::current().currentSelectedGameObject() == gameObject())
        EventSystem::current().SetSelectedGameObject(nullptr);
    Evaluate(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(gameObject()); }

void Selectable::SetColors(const ColorBlock& c) {
    colors_ = c;
    // Forgetting the shown state forces the transition; otherwise Evaluate would see an unchanged
    // state and keep the old tint.
    shownOnce_ = false;
    Evaluate(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    shownOnce_ = false;
    Evaluate(true);
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order of the tests is the priority: a selected widget under the pointer is Selected, not
    // Highlighted, and a locked one is Disabled even while held down.
    if (!IsInteractable()) return SelectionState::Disabled;
    // A negative flashUntil_ means no flash is running.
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
    // The tint goes back to white without a fade, since Evaluate(false) does nothing while the
    // widget is disabled.
    if (target_) target_->CrossFadeColor(Color::White(), 0.f);
}

void Selectable::Update() { Evaluate(false); }

void Selectable::Evaluate(bool instant) {
    if (!isActiveAndEnabled() && !instant) return;
    SelectionState s = currentSelectionState();
    if (shownOnce_ && s == shown_) return;
    // The first state after a reset appears at once, so a widget does not fade in from a stale
    // colour.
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
    // The multiplier scales alpha as well as the colour channels.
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

}  // namespace engine
