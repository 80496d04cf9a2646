/*
 * Flips the value on a left click or a submit, keeps the check graphic's enabled flag equal to it,
 * and calls listeners only on a real change.
 */
#include "engine/ui/Toggle.h"

namespace engine {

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
