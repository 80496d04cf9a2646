/*
 * Links a button to the weapon list above it. A click only asks the list to sort; the look changes
 * when the sort stream reports a type, so buttons under the same list stay in step.
 */
#include "game/view/SortButton.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/UiExtension.h"
#include "game/view/IWeaponSelect.h"

namespace App::View {

void SortButton::Start() {
    // Read before subscribing, since a stream that emits at once could already have turned the
    // text white.
    if (_Text) _DefaultTextColor = _Text->color();
    IWeaponSelect* select = GetComponentInParent<IWeaponSelect>();
    if (!select) return;
    if (auto* button = GetComponent<engine::Button>())
        Core::UI::OnClickAsObservable(button)
            .ThrottleFirst(0.1)
            .Subscribe([this, select](const engine::Unit&) { select->OnSort(_SortType); })
            .AddTo(this);
    select->StreamSort()
        .Subscribe([this](const SortType& type) {
            const bool on = type == _SortType;
            // With fewer than two sprites the background is left alone.
            if (_ImageBg && _SpriteBg.size() > 1) _ImageBg->SetSprite(_SpriteBg[on ? 1 : 0].get());
            if (_Text) _Text->SetColor(on ? engine::Color{1.f, 1.f, 1.f, 1.f} : _DefaultTextColor);
        })
        .AddTo(this);
}

}  // namespace App::View
