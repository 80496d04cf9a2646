#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/view/WeaponSelectItem.h"

namespace App::View {

// A slot card of the equipment screen: shows the slot's weapon and whether the slot is chosen.
class WeaponSelectItemEquip : public WeaponSelectItem {
public:
    void Start() override;
    void OnDisable() override;
    void SetParameter(WeaponParameterPtr param) override;
    float OffsetAmount() const override { return 30.885f; }
    // The look of this card while `selecterSlot` is being chosen (-1: none).
    void SetSelect(int selecterSlot);

    engine::Ref<engine::Image> _ImageBg;
    engine::Ref<engine::GameObject> _Unit;
    std::vector<engine::SpriteRef> _BgNonSelect;
    std::vector<engine::SpriteRef> _BgSelected;
    engine::Color _NonSelectColor{1.f, 1.f, 1.f, 1.f};
    engine::Ref<engine::GameObject> _BgEffect;

protected:
    void SetSlotIcon() override {}

private:
    void AnimEquip();
    engine::TweenHandle scale_;
    engine::TweenHandle flash_;
};

}  // namespace App::View
