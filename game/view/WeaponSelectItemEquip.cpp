/*
 * Adds to the weapon card an equip animation and a selected or dimmed look for one slot.
 * SetParameter compares the old and new weapon numbers, plays the animation on a visible card and
 * then lets the base class store the weapon. SetSelect repaints the background and the child
 * graphics, and both Start and OnDisable return the card to the look with no slot being chosen.
 */
#include "game/view/WeaponSelectItemEquip.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace App::View {

void WeaponSelectItemEquip::Start() {
    WeaponSelectItem::Start();
    SetSelect(-1);
}

void WeaponSelectItemEquip::OnDisable() {
    // Set by hand because the scale tween may be stopped halfway, which would leave the card
    // enlarged when it is next enabled.
    transform()->SetLocalScale({1.f, 1.f, 1.f});
    scale_.Cancel(false);
    flash_.Cancel(true);
    SetSelect(-1);
}

void WeaponSelectItemEquip::SetParameter(WeaponParameterPtr param) {
    // Both numbers are taken before the base call, which replaces _Parameter and empties param.
    // Setting weapon 5 over weapon 5 plays no animation.
    const int oldNo = WeaponNo();
    const int newNo = param && param->Weapon() ? param->Weapon()->No : 0;
    if (gameObject()->activeInHierarchy() && (oldNo == 0 || oldNo != newNo)) AnimEquip();
    WeaponSelectItem::SetParameter(std::move(param));
    if (auto* unit = _Unit.get()) unit->SetActive(newNo > 0);
    // The empty-slot mark ("Empty") gives way to the weapon.
    if (auto* empty = transform()->Find("Empty")) empty->gameObject()->SetActive(newNo <= 0);
}

void WeaponSelectItemEquip::AnimEquip() {
    scale_.Cancel(false);
    transform()->SetLocalScale({1.5f, 1.5f, 1.f});
    engine::Ref<engine::GameObject> fx = _BgEffect;
    // The card shrinks from 1.5 to 1 in 0.3 s. Then the effect appears at full alpha, holds for
    // 0.3 s, fades over 0.5 s and is switched off, about 1.1 s after the start.
    scale_ = engine::Tweens::Scale(transform(), {1.f, 1.f, 1.f}, 0.3f)
                 .SetEase(engine::Ease::InSine)
                 .OnComplete([this, fx] {
                     engine::GameObject* go = fx.get();
                     if (!go) return;
                     auto* image = go->GetComponent<engine::Image>();
                     go->SetActive(true);
                     if (!image) return;
                     image->SetAlpha(1.f);
                     engine::Ref<engine::Image> ref(image);
                     flash_ = engine::Tweens::Alpha(image, [ref] { return ref ? ref->alpha() : 0.f; },
                                                    [ref](float a) { if (ref) ref->SetAlpha(a); }, 0.f, 0.5f)
                                  .SetDelay(0.3f)
                                  .OnComplete([fx] { if (fx) fx->SetActive(false); });
                 });
}

void WeaponSelectItemEquip::SetSelect(int selecterSlot) {
    if (_ImageBg && _Slot >= 0) {
        const auto& list = _Slot == selecterSlot ? _BgSelected : _BgNonSelect;
        if (std::size_t(_Slot) < list.size()) _ImageBg->SetSprite(list[std::size_t(_Slot)].get());
    }
    // With slot 1 being chosen, card 1 stays white and the others take _NonSelectColor; with -1
    // all are white.
    const engine::Color tint = selecterSlot >= 0 && selecterSlot != _Slot ? _NonSelectColor : engine::Color{1.f, 1.f, 1.f, 1.f};
    for (auto* g : gameObject()->GetComponentsInChildren<engine::Graphic>(false)) {
        if (g->gameObject() == gameObject()) continue;
        // Only the colour changes. Each graphic keeps its own alpha, so a partly faded one stays
        // so.
        const float a = g->alpha();
        g->SetColor({tint.r, tint.g, tint.b, a});
    }
}

}  // namespace App::View
