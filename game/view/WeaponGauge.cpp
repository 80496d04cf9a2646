/*
 * Copies each value of the controller's weapon gauge stream into the fill amount of an image,
 * under a subscription tied to this component.
 */
#include "game/view/WeaponGauge.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/flow/GameController.h"

namespace App::View {

void WeaponGauge::Start() {
    if (!_Image) _Image = GetComponent<engine::Image>();
    if (auto* gc = GameController::Instance())
        gc->StreamWeaponGauge()
            .Subscribe([this](const float& v) {
                if (auto* i = _Image.get()) i->SetFillAmount(v);
            })
            .AddTo(this);
}

}  // namespace App::View
