/*
 * Sets the HUD's opacity from the game status: full at Init, a half-second fade to 0 at GameOver,
 * and no change for other statuses.
 */
#include "game/view/CanvasHud.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

void CanvasHud::Start() {
    // A group assigned beforehand wins; otherwise the one on this object is used.
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStatus()
        .Subscribe([this](const GameStatus& s) {
            engine::CanvasGroup* cg = _CanvasGroup.get();
            if (!cg) return;
            if (s == GameStatus::Init) {
                // A fade still running from the last GameOver would otherwise keep lowering the
                // alpha after the reset.
                fade_.Cancel();
                Core::UI::SetGroupAlpha(cg, 1.f);
            } else if (s == GameStatus::GameOver) {
                fade_.Cancel();
                fade_ = engine::Tweens::Alpha(
                    cg, [cg] { return Core::UI::GroupAlpha(cg); }, [cg](float a) { Core::UI::SetGroupAlpha(cg, a); }, 0.f,
                    0.5f);
            }
        })
        .AddTo(this);
}

}  // namespace App::View
