/*
 * Ties the special button to the weapon gauge and turns a click into a SpecialAttack event. isAct
 * holds back further clicks until that event, or a return to Init, clears it.
 */
#include "game/view/WeaponButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/flow/GameController.h"

namespace App::View {

void WeaponButton::SetInteractable(bool v) {
    if (auto* b = _Button.get()) b->SetInteractable(v);
}

void WeaponButton::Start() {
    if (!_Button) _Button = GetComponent<engine::Button>();
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) {
            SetInteractable(false);
            isAct = false;
        })
        .AddTo(this);
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::SpecialAttack; })
        .Subscribe([this](const GameEvent&) {
            SetInteractable(false);
            isAct = false;
        })
        .AddTo(this);
    // With 0.99 the button is disabled, with 1 it is enabled.
    gc->StreamWeaponGauge().Subscribe([this](const float& v) { SetInteractable(v >= 1.f); }).AddTo(this);
    if (auto* b = _Button.get())
        b->OnClickAsObservable()
            .ThrottleFirst(ThrottleSec)
            .Subscribe([this](const engine::Unit&) {
                if (isAct) return;
                // Set before sending, because the subscriber above clears it and may run inside
                // SendEvent; set afterwards, it could stay true and block later clicks.
                isAct = true;
                if (auto* c = GameController::Instance()) c->SendEvent(GameEvent::SpecialAttack);
            })
            .AddTo(this);
}

}  // namespace App::View
