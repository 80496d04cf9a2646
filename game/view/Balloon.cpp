/*
 * Runs a balloon's fade in, wait and fade out as two chained tweens on one canvas group. A new
 * event cancels the running chain and starts another from the current alpha.
 */
#include "game/view/Balloon.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

void Balloon::Awake() {
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
}

void Balloon::Cancel() {
    tween_.Cancel();
    _UniqueId = -1;
}

void Balloon::OnReceiveEvent() {
    engine::CanvasGroup* cg = _CanvasGroup.get();
    if (!cg) return;
    Cancel();
    static int nextId = 1 << 20;
    // The id stays set through both tweens and returns to -1 on completion or Cancel.
    _UniqueId = ++nextId;
    auto get = [cg] { return Core::UI::GroupAlpha(cg); };
    auto set = [cg](float a) { Core::UI::SetGroupAlpha(cg, a); };
    tween_ = engine::Tweens::Alpha(cg, get, set, 1.f, _AlphaSec).SetId(_UniqueId).OnComplete([this, cg, get, set] {
        // Stored in the same handle, so Cancel also reaches the wait and the fade out.
        tween_ = engine::Tweens::Alpha(cg, get, set, 0.f, _AlphaSec)
                     .SetId(_UniqueId)
                     .SetDelay(_ShowSec)
                     .OnComplete([this] { _UniqueId = -1; });
    });
}

void Balloon::OnDisable() {
    // Cancelling first keeps a running tween from raising the alpha again.
    Cancel();
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
}

}  // namespace App::View
