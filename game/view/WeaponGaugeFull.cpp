/*
 * Shows or hides an image through its alpha alone: 1 once the streamed gauge reaches 1, otherwise
 * 0, without deactivating the object.
 */
#include "game/view/WeaponGaugeFull.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameController.h"
#include "game/ui/UiExtension.h"

namespace App::View {

void WeaponGaugeFull::Start() {
    if (!_Image) _Image = GetComponent<engine::Image>();
    if (auto* gc = GameController::Instance())
        gc->StreamWeaponGauge()
            .Subscribe([this](const float& v) { Core::UI::SetImageAlpha(_Image.get(), v >= 1.f ? 1.f : 0.f); })
            .AddTo(this);
}

}  // namespace App::View
