#pragma once
#include "game/flow/EquipData.h"
#include "game/numbers/CustomInteger.h"

namespace App::View {

// One slot card of the enhancement screen.
class IEquipmentSlot {
public:
    virtual ~IEquipmentSlot() = default;
    virtual void UpdateEquip(const EquipData& equip) = 0;
    virtual void UpdateSlotInfo() = 0;
    // The price label reads full when `total` pays the next level, faint when not.
    virtual void UpdateEnhancement(const CustomInteger& total) = 0;
    virtual void SetAnimOpen() = 0;
    virtual void SetAnimEquip(const EquipData& equip) = 0;
};

}  // namespace App::View
