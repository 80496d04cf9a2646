/*
 * Sets the image's sprite from the special attack type and fades it in on request; without an
 * image neither does anything.
 */
#include "game/view/IconSp.h"

#include "engine/ui/Graphic.h"
#include "game/ui/UIManager.h"

namespace App::View {

void IconSp::OnRefreshIcon(SpecialType type) {
    auto* image = GetComponent<engine::Image>();
    auto* ui = UIManager::Instance();
    if (image && ui) image->SetSprite(ui->GetSpecialSpriteBig(type).get());
}

void IconSp::SetAnimOpen() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    // An earlier fade must stop first, or two tweens would write the same alpha.
    tween_.Cancel(false);
    image->SetAlpha(0.f);
    engine::Ref<engine::Image> ref(image);
    // The tween checks the reference on each step, as the image may be gone by then.
    tween_ = engine::Tweens::Alpha(image, [ref] { return ref ? ref->alpha() : 0.f; },
                                   [ref](float a) { if (ref) ref->SetAlpha(a); }, 1.f, 0.5f)
                 .SetDelay(0.3f);
}

}  // namespace App::View
