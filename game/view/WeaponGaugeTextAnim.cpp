/*
 * Keeps a percent label up to date and runs two looping tweens on it, one for alpha and one for
 * scale, once the gauge reaches 1. Below 1 the label is invisible and both tweens are cancelled.
 */
#include "game/view/WeaponGaugeTextAnim.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/ui/UiExtension.h"
#include "game/view/WeaponGaugeText.h"

namespace App::View {

void WeaponGaugeTextAnim::Start() {
    if (!_Text) _Text = GetComponent<engine::Text>();
    if (auto* gc = GameController::Instance())
        gc->StreamWeaponGauge().Subscribe([this](const float& v) { Show(v); }).AddTo(this);
}

void WeaponGaugeTextAnim::Show(float v) {
    auto* text = _Text.get();
    Core::UI::SetLabel(text, WeaponGaugeText::Percent(v));
    auto* rect = Core::UI::RectOf(this);
    if (v < 1.f) {
        Core::UI::SetTextAlpha(text, 0.f);
        if (rect) rect->SetLocalScale({1.f, 1.f, 1.f});
        alpha_.Cancel();
        if (rect) engine::Tweens::Cancel(rect);
        scale_ = {};
        _UniqueId = -1;
        return;
    }
    // Each value of 1 or more starts the pulse afresh, so the running tweens go first; otherwise
    // two would drive the same alpha.
    alpha_.Cancel();
    if (rect) engine::Tweens::Cancel(rect);
    // The alpha setter looks the label up through this handle on each step instead of keeping a
    // raw pointer.
    engine::Ref<engine::Text> ref(text);
    alpha_ = engine::Tweens::Value(this, 1.f, 0.f, _AnimSec, [ref](float a) { Core::UI::SetTextAlpha(ref.get(), a); })
                 .SetLoops(Repeats, engine::LoopType::Restart);
    _UniqueId = int(alpha_.uid());
    if (rect) scale_ = engine::Tweens::Scale(rect, {1.5f, 1.5f, 1.5f}, _AnimSec).SetLoops(Repeats, engine::LoopType::Restart);
}

}  // namespace App::View
