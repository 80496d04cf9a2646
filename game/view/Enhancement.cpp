/*
 * Runs the weapon enhancement screen: controller streams deliver equipment, coins and the weapon
 * list, and each change is passed on to the slots found under the screen. Start subscribes and
 * also reads the controller's current state, as it may have been published earlier. Opening
 * records the highest weapon level, and closing saves the weapons and reports a milestone passed
 * in between.
 */
#include "game/flow/GameController.h"
#include "game/view/Enhancement.h"

#include <algorithm>
#include <exception>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/view/IEquipmentSlot.h"
#include "game/view/IconSp.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {
// Without a save or any weapon the result is 0, which lies below every milestone.
std::uint64_t HighestOwnedLv() {
    std::uint64_t lv = 0;
    if (auto* save = SaveManager::Instance())
        for (const auto& w : save->Game().WeaponList) lv = std::max(lv, w.Lv);
    return lv;
}
}  // namespace

const std::vector<std::uint64_t>& Enhancement::Milestones() {
    static const std::vector<std::uint64_t> list = {50,     100,    500,     1000,    2000,     5000,
                                                    10000,  50000,  100000,  5000000, 10000000, 100000000};
    return list;
}

std::optional<std::uint64_t> Enhancement::PassedMilestone(std::uint64_t oldLv, std::uint64_t lv) {
    std::optional<std::uint64_t> passed;
    // The list ascends, so the last match is the highest: going from 40 to 600 passes 50, 100 and
    // 500 and returns 500.
    for (const std::uint64_t m : Milestones())
        if (oldLv < m && m <= lv) passed = m;
    return passed;
}

// Searched anew on each call, so no slot pointers are kept between events. The result is empty
// while there is no screen object.
std::vector<IEquipmentSlot*> Enhancement::Slots() const {
    std::vector<IEquipmentSlot*> out;
    if (auto* screen = ScreenObject())
        for (auto* s : screen->GetComponentsInChildren<IEquipmentSlot>(true)) out.push_back(s);
    return out;
}

void Enhancement::Start() {
    auto* gc = GameController::Instance();
    total = CustomInteger(0);
    weaponList.reset();
    // Reads total when called, so the callback need not be rebuilt when the coins change.
    _UpdateEnhancement = [this](IEquipmentSlot& slot) { slot.UpdateEnhancement(total); };
    if (!gc) return;
    gc->StreamEquip().Subscribe([this](const EquipData& x) { OnEquip(x); }).AddTo(this);
    gc->StreamTotalCoin()
        .Subscribe([this](const CustomInteger& v) {
            total = v;
            for (auto* slot : Slots()) _UpdateEnhancement(*slot);
        })
        .AddTo(this);
    gc->StreamWeaponList()
        .Subscribe([this](const GameController::WeaponList& list) {
            weaponList = list;
            // The button needs at least three weapons, one for each slot.
            Core::UI::SetButtonInteractable(_BtnStrongest.get(), list.size() > 2);
            for (auto* slot : Slots()) _UpdateEnhancement(*slot);
        })
        .AddTo(this);
    // The list may have been published before this screen subscribed.
    weaponList = gc->OwnedWeapons();
    Core::UI::SetButtonInteractable(_BtnStrongest.get(), weaponList->size() > 2);
    if (_BtnStrongest)
        Core::UI::OnClickAsObservable(_BtnStrongest.get())
            .ThrottleFirst(0.1)
            .Subscribe([this](const engine::Unit&) {
                if (weaponList) Strongest(*weaponList);
            })
            .AddTo(this);
    // Equipment published before this screen subscribed.
    for (const auto& e : gc->EquipList())
        for (auto* slot : Slots()) slot->UpdateEquip(e);
    // Started after the controller (built late): what its start published, as it was told.
    if (gc->LastStatus())
        for (const auto& e : gc->EquipList()) OnEquip(e);
}

// Every slot is told of every change, whichever slot it concerns. Start also calls this directly
// for equipment that is already set.
void Enhancement::OnEquip(const EquipData& x) {
    for (auto* slot : Slots()) {
        slot->SetAnimEquip(x);
        slot->UpdateEquip(x);
        _UpdateEnhancement(*slot);
    }
    // Slot 0 alone sets the special icon, and only when its weapon data is present.
    if (x.Slot == 0 && _IconSp && x.WeaponParameter && x.WeaponParameter->Weapon())
        _IconSp->OnRefreshIcon(x.WeaponParameter->Weapon()->Special);
}

void Enhancement::OnOpen() {
    UIBase::OnOpen();
    for (auto* slot : Slots()) {
        slot->UpdateSlotInfo();
        slot->SetAnimOpen();
        _UpdateEnhancement(*slot);
    }
    if (_IconSp) _IconSp->SetAnimOpen();
    _StreamActivated.OnNext(true);
    PlaySeDecide();
    Analytics(true);
}

void Enhancement::OnClose() {
    // Closing a screen that is not shown must not save, send ReturnResult or report again.
    if (!IsShow()) return;
    UIBase::OnClose();
    _StreamActivated.OnNext(false);
    if (auto* gc = GameController::Instance()) gc->SaveWeaponData();
    S::SendUIEvent(UIEvent::ReturnResult);
    Analytics(false);
}

void Enhancement::Analytics(bool isOpen) {
    try {
        const std::uint64_t lv = HighestOwnedLv();
        if (isOpen) {
            // The level at opening is the baseline that closing compares with.
            _OldLv = lv;
            return;
        }
        if (auto m = PassedMilestone(_OldLv, lv)) App::Analytics::SendEvent("WeaponLv", "Lv" + std::to_string(*m), 1);
    } catch (const std::exception&) {
        // Reporting never stops the screen.
    }
}

void Enhancement::Strongest(const GameController::WeaponList& list) {
    auto* gc = GameController::Instance();
    if (!gc) return;
    // Sorts indices because the list itself is const; order[0] is the index of the strongest
    // weapon.
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    // Equal attack keeps the order of acquisition.
    std::stable_sort(order.begin(), order.end(), [&list](std::size_t a, std::size_t b) {
        // A null entry counts as 0 here and is skipped when the slots are filled.
        const CustomInteger da = list[a] ? list[a]->Dps() : CustomInteger(0);
        const CustomInteger db = list[b] ? list[b]->Dps() : CustomInteger(0);
        return da > db;
    });
    // Asks the controller on each call, since every ApplyEquip can change what is equipped.
    auto isEquipped = [gc](int no) {
        const auto& equip = gc->EquipList();
        return std::any_of(equip.begin(), equip.end(), [no](const EquipData& e) { return e.WeaponNo() == no; });
    };
    const auto slots = Slots();
    // Stops at the shorter of the two: with three slots and two weapons, the third slot is left
    // alone.
    for (std::size_t slot = 0; slot < slots.size() && slot < order.size(); ++slot) {
        const auto& w = list[order[slot]];
        if (!w || !w->Weapon()) continue;
        const int no = w->Weapon()->No;
        if (gc->ApplyEquip(static_cast<int>(slot), no)) continue;
        // The controller does not move an equipped weapon into an empty slot: fill the slot with
        // a weapon that is not equipped, then swap.
        for (const auto& other : list) {
            if (!other || !other->Weapon() || isEquipped(other->Weapon()->No)) continue;
            // If the strongest weapon sits in slot 1 and slot 0 is empty, a spare goes into slot 0
            // first, and the second call then swaps the two. Only the first spare found is tried.
            if (gc->ApplyEquip(static_cast<int>(slot), other->Weapon()->No)) gc->ApplyEquip(static_cast<int>(slot), no);
            break;
        }
    }
    PlaySeDecide();
}

}  // namespace App::View
