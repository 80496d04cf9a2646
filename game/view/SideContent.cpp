/*
 * Puts the element 500 units to the right of its home position and tweens it back. Start records
 * the home once, and each slide aims at that record rather than at the current position, which a
 * slide cancelled by OnDisable may have left part-way.
 */
#include "game/view/SideContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

void SideContent::Start() {
    if (auto* r = Core::UI::RectOf(this)) {
        if (!_DefaultPos) _DefaultPos = r->anchoredPosition();
        Animate();
    }
}

void SideContent::OnEnable() {
    // Start plays the first slide; the HasStarted test stops an earlier enable from playing it as
    // well when _DefaultPos was already set.
    if (_DefaultPos && HasStarted()) Animate();
}

void SideContent::OnDisable() { tween_.Cancel(); }

void SideContent::Animate() {
    auto* r = Core::UI::RectOf(this);
    if (!r || !_DefaultPos) return;
    tween_.Cancel();
    const engine::Vec2 home = *_DefaultPos;
    r->SetAnchoredPosition(home + engine::Vec2{MoveDistance, 0.f});
    tween_ = engine::Tweens::MoveAnchored(
                 r, [r] { return r->anchoredPosition(); }, [r](engine::Vec2 v) { r->SetAnchoredPosition(v); }, home, _Sec)
                 .SetDelay(_Delay)
                 .SetEase(engine::Ease::OutBack)
                 .SetOvershoot(0.6f);
}

}  // namespace App::View
