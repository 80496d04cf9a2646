/*
 * Restores full alpha and the collider at each start, and on the event hands Fade a completion
 * step that shuts the object down.
 */
#include "game/action/ActionEventDisappear.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace App::Action {

void ActionEventDisappear::Awake() { _Collider = GetComponent<engine::Collider2D>(); }

void ActionEventDisappear::ActionStart() {
    for (auto* s : GetComponentsInChildren<engine::SpriteRenderer>(true)) s->SetColor(s->color().WithAlpha(1.0f));
    if (_Collider) _Collider->SetEnabled(true);
}

void ActionEventDisappear::OnEvent() {
    Fade(0.0f, _Sec, [this] {
        // This also reaches the event itself, ending its own trigger.
        for (auto* a : GetComponentsInChildren<IActionEnemy>(true)) a->FinishAction();
        if (_Collider) _Collider->SetEnabled(false);
    });
}

}  // namespace App::Action
