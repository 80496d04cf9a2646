#include "game/data/DataWeapon.h"

#include "game/numbers/DisplayLanguage.h"

namespace App {

const std::string& WeaponData::WeaponName() const {
    return CurrentDisplayLanguage() == DisplayLanguage::Japanese ? Name : Name_en;
}

}  // namespace App
