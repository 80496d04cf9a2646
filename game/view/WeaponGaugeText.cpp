/*
 * Writes the streamed gauge as a whole number into a label and moves that label between its
 * resting x and 0 as the gauge fills and empties.
 */
#include "game/view/WeaponGaugeText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ui/UiExtension.h"

namespace App::View {

std::string WeaponGaugeText::Percent(float value) {
    // The product in single precision, as the gauge is: 0.29f * 100 must read 29, not 30.
    const float p = value * 100.f;
    // The small subtraction absorbs float noise above a whole number; 0.291 still reads 30, 1
    // reads 100 and 0 reads 0.
    return std::to_string(static_cast<long long>(std::ceil(p - 1e-4f)));
}

void WeaponGaugeText::Start() {
    if (!_Text) _Text = GetComponent<engine::Text>();
    auto* rect = Core::UI::RectOf(this);
    // Read before subscribing, because the handler overwrites x with 0 while full.
    if (rect) startX = rect->anchoredPosition().x;
    if (auto* gc = GameController::Instance())
        gc->StreamWeaponGauge()
            .Subscribe([this](const float& v) {
                Core::UI::SetLabel(_Text.get(), Percent(v));
                if (auto* r = Core::UI::RectOf(this)) {
                    auto p = r->anchoredPosition();
                    p.x = v >= 1.f ? 0.f : startX;
                    r->SetAnchoredPosition(p);
                }
            })
            .AddTo(this);
}

}  // namespace App::View
