#pragma once
#include "engine/rx/Observable.h"
#include "game/tables/WeaponParameter.h"

namespace App {

// A screen that wants the weapon preview while it is open: true when it opens, false when it closes.
class IPreview {
public:
    virtual ~IPreview() = default;
    virtual engine::Observable<bool> OnActivated() const = 0;
};

// A source of single-weapon preview requests: a weapon to show alone, or null for the equipped set.
class IPreviewSource {
public:
    virtual ~IPreviewSource() = default;
    virtual engine::Observable<WeaponParameterPtr> StreamWeapon() const = 0;
};

}  // namespace App
