/*
 * Picks the weapon name for the current display language, asking a process-wide lookup for Korean
 * and Chinese and using the English name elsewhere outside Japanese.
 */
#include "game/data/DataWeapon.h"

#include "game/numbers/DisplayLanguage.h"

namespace App {

namespace {
WeaponData::LocalNames& Local() {
    static WeaponData::LocalNames lookup;
    return lookup;
}
}  // namespace

void WeaponData::SetLocalNames(LocalNames lookup) { Local() = std::move(lookup); }

const std::string& WeaponData::WeaponName() const {
    switch (CurrentDisplayLanguage()) {
        case DisplayLanguage::Japanese: return Name;
        case DisplayLanguage::Korean:
        case DisplayLanguage::Chinese:
        case DisplayLanguage::ChineseSimplified:
        case DisplayLanguage::ChineseTraditional:
            // An unset lookup, a null result and an empty string all end at Name_en.
            if (Local())
                if (const std::string* local = Local()(No); local && !local->empty()) return *local;
            return Name_en;
        default: return Name_en;
    }
}

}  // namespace App
