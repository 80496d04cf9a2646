#pragma once
#include <array>

#include "engine/rx/Observable.h"
#include "game/view/SortType.h"
#include "game/tables/WeaponParameter.h"

namespace App::View {

// What a weapon card and a sort button talk to: the screen that holds them.
class IWeaponSelect {
public:
    using SlotWeapons = std::array<int, 3>;
    virtual ~IWeaponSelect() = default;
    // A card was tapped: a slot card (slot >= 0) or a grid card (slot < 0).
    virtual void OnSelect(int slot, const WeaponParameterPtr& parameter) = 0;
    virtual void OnSort(SortType sortType) = 0;
    virtual engine::Observable<SortType> StreamSort() const = 0;
    // The weapon number per slot (0 while empty), after each change.
    virtual engine::Observable<SlotWeapons> StreamEquip() const = 0;
};

}  // namespace App::View
