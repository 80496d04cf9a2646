/*
 * Restarts the pop-in on each enable and stops it on disable.
 */
#include "game/view/ResultButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

void ResultButton::OnEnable() {
    engine::Transform* t = transform();
    tween_.Cancel();
    // Set at once, so the button stays tiny during _Delay instead of showing at full size first.
    t->SetLocalScale({0.01f, 0.01f, 1.f});
    tween_ = engine::Tweens::Scale(t, {1.f, 1.f, 1.f}, _Sec).SetDelay(_Delay).SetEase(engine::Ease::OutBack);
}

void ResultButton::OnDisable() { tween_.Cancel(); }

}  // namespace App::View
