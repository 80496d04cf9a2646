/*
 * Left clicks and submits share one press path, which runs the listeners before the stream.
 */
#include "engine/ui/Button.h"

#include "engine/core/Time.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A listener may destroy this button, so the Ref is checked before clicks_ is touched.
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

}  // namespace engine
