#pragma once
#include "game/base/ActionBase.h"
#include "game/tables/IDeliveryWeaponParameter.h"

namespace App {

// A motion of a whole weapon object, set up on its first frame.
class WeaponActionBase : public Utility::ActionBase, public IDeliveryWeaponParameter {
public:
    void Start() override { Setup(); }
    void SetDelivaryWeaponParameter(WeaponParameterPtr param) override { _WeaponParam = std::move(param); }

protected:
    virtual void Setup() = 0;
    WeaponParameterPtr _WeaponParam;
};

}  // namespace App
