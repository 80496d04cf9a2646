#pragma once

#include "game/tables/WeaponParameter.h"

namespace App {

// Receives the weapon being fired: weapons, specials and weapon actions.
class IDeliveryWeaponParameter {
public:
    virtual ~IDeliveryWeaponParameter() = default;
    virtual void SetDelivaryWeaponParameter(WeaponParameterPtr param) = 0;
};

}  // namespace App
