/*
 * Describes the economy screens and their parts to the engine registry, binding each type and its
 * template fields to a name. Enum and record types come before the components that use them, and
 * the two weapon item types share one field list. The function keeps no state, so each call runs
 * every registration again.
 */
#include "game/view/EconomyRegistration.h"

#include "engine/assets/Registry.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/view/Enhancement.h"
#include "game/view/EquipmentSlot.h"
#include "game/view/Equipment.h"
#include "game/view/Gacha.h"
#include "game/view/GachaTicket.h"
#include "game/view/IconSp.h"
#include "game/view/PreviewView.h"
#include "game/view/SortButton.h"
#include "game/view/WeaponDetails.h"
#include "game/view/WeaponSelectItem.h"
#include "game/view/WeaponSelectItemEquip.h"

namespace App {

void RegisterEconomyComponents() {
    using engine::Registry;
    // Only the two references come from the template. The screen's other members, such as _OldLv
    // and the update callback, are runtime state and are left out.
    Registry::Register<View::Enhancement>("Enhancement")
        .Field("_BtnStrongest", &View::Enhancement::_BtnStrongest)
        .Field("_IconSp", &View::Enhancement::_IconSp);
    // Texts, images and effects are bound one by one, so a new member stays unknown to templates
    // until it gets its own Field line.
    Registry::Register<View::EquipmentSlot>("EquipmentSlot")
        .Field("_Slot", &View::EquipmentSlot::_Slot)
        .Field("_TextAtk", &View::EquipmentSlot::_TextAtk)
        .Field("_TextName", &View::EquipmentSlot::_TextName)
        .Field("_TextCost", &View::EquipmentSlot::_TextCost)
        .Field("_TextLv", &View::EquipmentSlot::_TextLv)
        .Field("_ImageRarity", &View::EquipmentSlot::_ImageRarity)
        .Field("_BgEffect", &View::EquipmentSlot::_BgEffect)
        .Field("_Balloon", &View::EquipmentSlot::_Balloon);
    // Registered by name only: no template fields are bound for this type or the next.
    Registry::Register<View::IconSp>("IconSp");
    Registry::Register<View::PreviewView>("PreviewView");

    // Binds texts to enum values, so "Atk" yields SortType::Atk whatever number the enum gives it.
    Registry::Enum<View::SortType>("SortType", {{"Get", View::SortType::Get},
                                               {"Atk", View::SortType::Atk},
                                               {"Rarity", View::SortType::Rarity}});
    // A nested type used as plain data, so it is a record and not a component. The dot in its name
    // stands where C++ writes the double colon.
    Registry::Record<View::WeaponSelectItem::SpriteShell>("WeaponSelectItem.SpriteShell")
        .Field("No", &View::WeaponSelectItem::SpriteShell::No)
        .Field("Sprite", &View::WeaponSelectItem::SpriteShell::Sprite);
    using Item = View::WeaponSelectItem;
    // Holds the fields common to both weapon item types. The auto parameter lets one lambda take
    // the builder of either type, and a field added here reaches both.
    auto item = [](auto reg) {
        reg.Field("_Slot", &Item::_Slot)
            .Field("_TextName", &Item::_TextName)
            .Field("_ImageRarity", &Item::_ImageRarity)
            .Field("_TextAtk", &Item::_TextAtk)
            .Field("_ImageOrbit", &Item::_ImageOrbit)
            .Field("_ImageShellType", &Item::_ImageShellType)
            .Field("_SpriteShell", &Item::_SpriteShell)
            .Field("_EnhancementBg", &Item::_EnhancementBg)
            .Field("_EnhancementHeader", &Item::_EnhancementHeader)
            .Field("_EnhancementHeaderSprite", &Item::_EnhancementHeaderSprite);
        // Returning the builder lets the caller chain further fields onto the same type. It is
        // passed by value, so this relies on a copy still writing to the registered type.
        return reg;
    };
    item(Registry::Register<View::WeaponSelectItem>("WeaponSelectItem"));
    // The common fields are bound first through the lambda, then those that only the equip variant
    // has. The base member pointers fit here because a pointer to a base member converts to one of
    // the derived class.
    item(Registry::Register<View::WeaponSelectItemEquip>("WeaponSelectItemEquip"))
        .Field("_ImageBg", &View::WeaponSelectItemEquip::_ImageBg)
        .Field("_Unit", &View::WeaponSelectItemEquip::_Unit)
        .Field("_BgNonSelect", &View::WeaponSelectItemEquip::_BgNonSelect)
        .Field("_BgSelected", &View::WeaponSelectItemEquip::_BgSelected)
        .Field("_NonSelectColor", &View::WeaponSelectItemEquip::_NonSelectColor)
        .Field("_BgEffect", &View::WeaponSelectItemEquip::_BgEffect);
    // Its _SortType goes with the "SortType" names registered above.
    Registry::Register<View::SortButton>("SortButton")
        .Field("_SpriteBg", &View::SortButton::_SpriteBg)
        .Field("_ImageBg", &View::SortButton::_ImageBg)
        .Field("_Text", &View::SortButton::_Text)
        .Field("_SortType", &View::SortButton::_SortType);
    Registry::Register<View::Equipment>("Equipment")
        .Field("_ScrollItemTemplate", &View::Equipment::_ScrollItemTemplate)
        .Field("_Content", &View::Equipment::_Content)
        .Field("_Slots", &View::Equipment::_Slots);
    // DisableColor has no leading underscore, unlike its neighbours; the name follows the member
    // exactly.
    Registry::Register<View::Gacha>("Gacha")
        .Field("DisableColor", &View::Gacha::DisableColor)
        .Field("_DataGacha", &View::Gacha::_DataGacha)
        .Field("_BtnGacha", &View::Gacha::_BtnGacha)
        .Field("_BtnGachaAds", &View::Gacha::_BtnGachaAds)
        .Field("_Anim", &View::Gacha::_Anim)
        .Field("_Effect", &View::Gacha::_Effect)
        .Field("_TextCost", &View::Gacha::_TextCost)
        .Field("_TextTicket", &View::Gacha::_TextTicket)
        .Field("_Cost", &View::Gacha::_Cost)
        .Field("_Ticket", &View::Gacha::_Ticket)
        .Field("_Free", &View::Gacha::_Free)
        .Field("_BtnGoodsList", &View::Gacha::_BtnGoodsList)
        .Field("_EffectParticle1", &View::Gacha::_EffectParticle1)
        .Field("_EffectParticle2", &View::Gacha::_EffectParticle2);
    Registry::Register<View::GachaTicket>("GachaTicket");
    // The last registration; its two buttons are bound like the texts and images, as plain fields.
    Registry::Register<View::WeaponDetails>("WeaponDetails")
        .Field("_TextName", &View::WeaponDetails::_TextName)
        .Field("_ImageRarity", &View::WeaponDetails::_ImageRarity)
        .Field("_ImageSpecial", &View::WeaponDetails::_ImageSpecial)
        .Field("_ImageShellType", &View::WeaponDetails::_ImageShellType)
        .Field("_TextLv", &View::WeaponDetails::_TextLv)
        .Field("_TextAtk", &View::WeaponDetails::_TextAtk)
        .Field("_TextCost", &View::WeaponDetails::_TextCost)
        .Field("_TextAcquired", &View::WeaponDetails::_TextAcquired)
        .Field("_CostBg", &View::WeaponDetails::_CostBg)
        .Field("_ImageLv", &View::WeaponDetails::_ImageLv)
        .Field("_ImageAtk", &View::WeaponDetails::_ImageAtk)
        .Field("_BtnEquipment", &View::WeaponDetails::_BtnEquipment)
        .Field("_BtnEnhancement", &View::WeaponDetails::_BtnEnhancement);
}

}  // namespace App
