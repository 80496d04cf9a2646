#pragma once

namespace App {

// Preview hook: makes a weapon fire outside a play.
class IPreviewWeapon {
public:
    virtual ~IPreviewWeapon() = default;
    virtual void OnPreview(int weaponNo) = 0;
};

}  // namespace App
