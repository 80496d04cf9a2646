/*
 * Fades an image or text under a button while it cannot be pressed. Both components work as
 * two-state machines: `Start` picks the state, then the step held in `_Update` polls
 * `Interactable` and swaps itself for the other step on a change. Alpha is therefore written on
 * transitions, not on every poll.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ButtonChildImage.h"
#include "game/ui/ButtonChildText.h"
#include "game/ui/UiExtension.h"

namespace Core::UI {

// Looks one level up only; a root object, or a parent without a `Button`, gives null.
static engine::Button* ParentButton(engine::Component* c) {
    engine::Transform* p = c->transform()->parent();
    return p ? p->gameObject()->GetComponent<engine::Button>() : nullptr;
}

// ---- ButtonChildImage

void ButtonChildImage::Awake() {
    Utility::ActionBase::Awake();
    _Button = ParentButton(this);
    if (!_Button) {
        engine::Destroy(this);
        return;
    }
    _Image = GetComponent<engine::Image>();
}

bool ButtonChildImage::Interactable() const {
    // A canvas group, when set, decides alone and the button's own state is not consulted.
    if (_CanvasGroup) return GroupInteractable(_CanvasGroup.get());
    return _Button && ButtonInteractable(_Button.get());
}

void ButtonChildImage::ApplyDisabled() {
    if (!_Image) return;
    // A negative `DisableAlpha` means "use the button's": with -1 and a button value of 0.4 the
    // result is 0.4, while 0.3 stays 0.3.
    const float a = DisableAlpha < 0.f && _Button ? ButtonDisabledAlpha(_Button.get()) : DisableAlpha;
    SetImageAlpha(_Image.get(), a);
}

void ButtonChildImage::Start() {
    Utility::ActionBase::Start();
    if (!_Button) return;
    if (!Interactable()) {
        // Applied here because `StepDisabled` only waits for the return to enabled and never sets
        // the faded look itself.
        ApplyDisabled();
        _Update = [this] { StepDisabled(); };
    } else {
        _Update = [this] { StepEnabled(); };
    }
}

void ButtonChildImage::StepEnabled() {
    if (Interactable()) return;
    ApplyDisabled();
    _Update = [this] { StepDisabled(); };
}

void ButtonChildImage::StepDisabled() {
    if (!Interactable()) return;
    // Goes to full opacity, not to the alpha the image had before it was faded.
    if (_Image) SetImageAlpha(_Image.get(), 1.f);
    _Update = [this] { StepEnabled(); };
}

// ---- ButtonChildText

void ButtonChildText::Start() {
    Utility::ActionBase::Start();
    _Button = ParentButton(this);
    // Unlike the image, a text can live without a parent button as long as it has a canvas group.
    if (!_Button && !_CanvasGroup) {
        engine::Destroy(this);
        return;
    }
    _Text = GetComponent<engine::Text>();
    _Outline = GetComponent<engine::Outline>();
    if (!Interactable()) {
        ApplyDisabled();
        _Update = [this] { StepDisabled(); };
    } else {
        _Update = [this] { StepEnabled(); };
    }
}

bool ButtonChildText::Interactable() const {
    if (_CanvasGroup) return GroupInteractable(_CanvasGroup.get());
    return _Button && ButtonInteractable(_Button.get());
}

void ButtonChildText::ApplyDisabled() {
    if (!_Text) return;
    // With only a canvas group there is no button to supply an alpha, so half opacity is used.
    SetTextAlpha(_Text.get(), _Button ? ButtonDisabledAlpha(_Button.get()) : 0.5f);
    if (_Outline) _Outline->SetEnabled(false);
}

void ButtonChildText::StepEnabled() {
    if (Interactable()) return;
    ApplyDisabled();
    _Update = [this] { StepDisabled(); };
}

void ButtonChildText::StepDisabled() {
    if (!Interactable()) return;
    SetTextAlpha(_Text.get(), 1.f);
    if (_Outline) _Outline->SetEnabled(true);
    _Update = [this] { StepEnabled(); };
}

}  // namespace Core::UI
