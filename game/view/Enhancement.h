#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rx/Subject.h"
#include "game/flow/GameController.h"
#include "game/ui/UIBase.h"
#include "game/weapon/IPreview.h"

namespace engine {
class Button;
}

namespace App::View {

class IEquipmentSlot;
class IconSp;

// The weapon enhancement screen: the three equipment slots, each buying levels with coins, the
// strongest-weapons button and the special icon of the main slot. Closing it stores the equipment.
class Enhancement : public Core::UI::UIBase, public IPreview {
public:
    // Highest-level milestones reported to analytics.
    static const std::vector<std::uint64_t>& Milestones();
    // The last milestone m with oldLv < m <= lv, if any.
    static std::optional<std::uint64_t> PassedMilestone(std::uint64_t oldLv, std::uint64_t lv);

    Enhancement() : UIBase("Enhancement") {}

    bool IsEnableBg() const override { return false; }
    std::string HeaderTextId() const override { return "Text_Equip"; }
    void Start() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Observable<bool> OnActivated() const override { return _StreamActivated.AsObservable(); }

    // Puts the owned weapons of the highest damage per second into the slots, in slot order.
    void Strongest(const GameController::WeaponList& weaponList);

    engine::Ref<engine::Button> _BtnStrongest;
    engine::Ref<IconSp> _IconSp;
    engine::Subject<bool> _StreamActivated;
    std::function<void(IEquipmentSlot&)> _UpdateEnhancement;
    std::uint64_t _OldLv = 0;

private:
    void OnEquip(const EquipData& x);
    std::vector<IEquipmentSlot*> Slots() const;
    void Analytics(bool isOpen);

    CustomInteger total;
    std::optional<GameController::WeaponList> weaponList;
};

}  // namespace App::View
