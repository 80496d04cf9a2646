/*
 * Plays the damage animation by firing the animator's "IsPlay" trigger on each Death event from
 * the game controller.
 */
#include "game/view/DamageScreen.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

void DamageScreen::Start() {
    // An animator assigned beforehand is kept; otherwise the one on this object is used.
    if (!_Animator) _Animator = GetComponent<engine::Animator>();
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::Death; })
        .Subscribe([this](const GameEvent&) {
            if (_Animator) _Animator->SetTrigger("IsPlay");
        })
        .AddTo(this);
}

}  // namespace App::View
