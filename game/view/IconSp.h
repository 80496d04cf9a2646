#pragma once
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/data/DataWeaponSpecial.h"

namespace App::View {

// The big icon of the special attack of the main slot's weapon.
class IconSp : public engine::Component {
public:
    void OnRefreshIcon(SpecialType type);
    // Fades the icon in after the screen's slide-in.
    void SetAnimOpen();

private:
    engine::TweenHandle tween_;
};

}  // namespace App::View
