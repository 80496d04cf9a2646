/*
 * Caches the owned weapons and slot contents published by the game controller and turns them into
 * an ordered grid of cards. A new weapon list only marks the grid stale; opening the screen
 * rebuilds it if needed and then sorts it, in that order, because sorting rearranges existing
 * cards. Picking works in two steps through one entry point: a slot tap is remembered in _Slot,
 * and a later weapon tap opens a details popup whose confirmation asks the controller to equip.
 * Sort choice and slot contents are re-published through two subjects for whoever subscribes.
 */
#include "game/view/Equipment.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/base/EventSystemController.h"
#include "game/flow/GameController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiServices.h"
#include "game/view/WeaponDetails.h"
#include "game/view/WeaponSelectItem.h"
#include "game/view/WeaponSelectItemEquip.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {
// Gives 0 for a null parameter or one without a weapon record, the same value that marks an empty
// slot in _SlotWeaponNo.
int NoOf(const WeaponParameterPtr& p) { return p && p->Weapon() ? p->Weapon()->No : 0; }
}  // namespace

// Sorts indices rather than weapons, so the result can address the cards in parallel. Null entries
// get the lowest keys (damage 0, rarity -1, level 0) instead of being dropped, so the result has
// as many entries as `list`.
std::vector<std::size_t> Equipment::SortOrder(const std::vector<WeaponParameterPtr>& list, SortType type) {
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), 0);
    auto dps = [&list](std::size_t i) { return list[i] ? list[i]->Dps() : CustomInteger(0); };
    auto rarity = [&list](std::size_t i) { return list[i] && list[i]->Weapon() ? int(list[i]->Weapon()->Rarity) : -1; };
    auto lv = [&list](std::size_t i) { return list[i] ? list[i]->Lv() : 0; };
    switch (type) {
        // Newest first: a list of three gives 2, 1, 0.
        case SortType::Get: std::reverse(order.begin(), order.end()); break;
        case SortType::Atk:
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return dps(a) > dps(b); });
            break;
        case SortType::Rarity:
            // Level only breaks ties within one rarity, so a high-level weapon never passes a
            // rarer one.
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                if (rarity(a) != rarity(b)) return rarity(a) > rarity(b);
                return lv(a) > lv(b);
            });
            break;
    }
    return order;
}

void Equipment::Start() {
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamWeaponList()
        .Subscribe([this](const GameController::WeaponList& list) {
            // The cards are left alone here; clearing the flag makes the next CreateList rebuild
            // them.
            _WeaponList = list;
            _IsCreate = false;
        })
        .AddTo(this);
    gc->StreamEquip()
        .Subscribe([this](const EquipData& d) {
            // Slots outside the array are ignored. The card has its own check because _Slots may
            // hold fewer entries, and the number is recorded even without a card.
            if (d.Slot < 0 || d.Slot >= int(_SlotWeaponNo.size())) return;
            if (std::size_t(d.Slot) < _Slots.size() && _Slots[std::size_t(d.Slot)])
                _Slots[std::size_t(d.Slot)]->SetParameter(d.WeaponParameter);
            _SlotWeaponNo[std::size_t(d.Slot)] = std::max(0, NoOf(d.WeaponParameter));
            _StreamEquip.OnNext(_SlotWeaponNo);
        })
        .AddTo(this);
    // What the controller published before this screen subscribed.
    _WeaponList = gc->OwnedWeapons();
    // Same handling as in the subscription, but nothing is published to _StreamEquip; OnOpen does
    // that.
    for (const auto& d : gc->EquipList()) {
        if (d.Slot < 0 || d.Slot >= int(_SlotWeaponNo.size())) continue;
        if (std::size_t(d.Slot) < _Slots.size() && _Slots[std::size_t(d.Slot)])
            _Slots[std::size_t(d.Slot)]->SetParameter(d.WeaponParameter);
        _SlotWeaponNo[std::size_t(d.Slot)] = std::max(0, NoOf(d.WeaponParameter));
    }
}

void Equipment::OnOpen() {
    UIBase::OnOpen();
    CreateList();
    // Each opening starts over with the acquisition order and the list scrolled back to its start.
    _SortType = SortType::Get;
    if (auto* content = _Content.get()) content->SetAnchoredPosition({content->anchoredPosition().x, 0.f});
    Sort();
    _StreamSort.OnNext(_SortType);
    _StreamEquip.OnNext(_SlotWeaponNo);
    // Applies while the screen is open; OnClose makes the matching call with -1.
    EventSystemController::SetDragThreshold(50);
}

void Equipment::OnClose() {
    UIBase::OnClose();
    // Forgets the picked slot, so a weapon tapped after reopening shows plain details until a slot
    // is chosen again.
    _Slot = -1;
    SelectSlotLook(-1);
    EventSystemController::SetDragThreshold(-1);
}

void Equipment::CreateList() {
    if (_IsCreate) return;
    _IsCreate = true;
    // The old cards go at once, so they are no longer children of the grid when the new ones are
    // placed and ordered.
    for (auto& item : _ItemList)
        if (auto* go = item.get()) engine::DestroyImmediate(go);
    _ItemList.clear();
    engine::RectTransform* content = _Content.get();
    if (!content) return;
    // Rounds up to full rows of three: 7 weapons give (7 + 2) / 3 = 3 rows.
    const int rows = int((_WeaponList.size() + 2) / 3);
    if (auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
        const auto& pad = grid->padding();
        // There is one gap fewer than rows, so 3 rows add 2 gaps. With no rows that count would be
        // negative, hence the separate case with padding alone.
        const float h = rows > 0 ? grid->cellSize().y * rows + pad.top + pad.bottom + grid->spacing().y * (rows - 1)
                                 : pad.top + pad.bottom;
        content->SetSizeDelta({content->sizeDelta().x, h});
    }
    for (const auto& weapon : _WeaponList) {
        engine::GameObject* go = engine::Instantiate(_ScrollItemTemplate, content);
        if (!go) continue;
        if (auto* item = go->GetComponent<WeaponSelectItem>()) item->SetParameter(weapon);
        _ItemList.emplace_back(go);
    }
}

// Relies on _ItemList holding the cards in the order of _WeaponList, since order[k] indexes both.
// Positions are assigned from 0 upwards, so cards already placed keep their index: order 2, 0, 1
// puts card 2 first.
void Equipment::Sort() {
    const auto order = SortOrder(_WeaponList, _SortType);
    for (auto& item : _ItemList)
        if (auto* go = item.get()) go->SetActive(true);
    const std::size_t n = std::min(order.size(), _ItemList.size());
    for (std::size_t k = 0; k < n; ++k)
        if (auto* go = _ItemList[order[k]].get()) go->transform()->SetSiblingIndex(int(k));
}

void Equipment::OnSort(SortType sortType) {
    _SortType = sortType;
    _StreamSort.OnNext(_SortType);
    Sort();
    PlaySeDecide();
}

void Equipment::SelectSlotLook(int slot) {
    // _Slots is typed by the base card; only entries of the equip kind can show the selection.
    for (auto& s : _Slots)
        if (auto* equip = dynamic_cast<WeaponSelectItemEquip*>(s.get())) equip->SetSelect(slot);
}

// A slot of 0 or more means a slot card was tapped and `parameter` is ignored; a negative slot
// means a weapon card was tapped.
void Equipment::OnSelect(int slot, const WeaponParameterPtr& parameter) {
    if (slot >= 0) {
        _Slot = slot;
        SelectSlotLook(slot);
        for (auto& item : _ItemList)
            if (auto* go = item.get())
                if (auto* card = go->GetComponent<WeaponSelectItem>()) card->SetAnimation("IsEmphasis");
    } else if (parameter) {
        const int no = NoOf(parameter);
        const bool equipped = std::find(_SlotWeaponNo.begin(), _SlotWeaponNo.end(), no) != _SlotWeaponNo.end();
        auto type = WeaponDetails::ShowType::Detail;
        if (_Slot >= 0 && _Slot < int(_SlotWeaponNo.size())) {
            const int inSlot = _SlotWeaponNo[std::size_t(_Slot)];
            // Equipping is offered if the picked slot holds another weapon, or is empty and this
            // weapon sits in no slot. With slots 5, 0, 7: weapon 7 can be put in slot 0, but for
            // slot 1 it only gets details, while weapon 9 can go there.
            if ((inSlot > 0 && inSlot != no) || (inSlot == 0 && !equipped)) type = WeaponDetails::ShowType::Equipment;
        }
        auto param = std::make_shared<Core::UI::PopupParam>();
        param->ArgmentObject = WeaponDetails::WeaponDetailsParam{parameter, type, this};
        engine::Ref<engine::Component> self(this);
        // Runs later, when the popup is confirmed, so the screen may be gone by then. _Slot is
        // read at that moment, not captured: if the selection was cleared meanwhile, nothing is
        // equipped.
        param->SetDecide([this, self, no] {
            if (!self) return;
            if (auto* gc = GameController::Instance(); gc && _Slot >= 0) gc->ApplyEquip(_Slot, no);
            _Slot = -1;
            SelectSlotLook(-1);
        });
        if (auto* ui = UIManager::Instance()) ui->Show("WeaponDetails", param);
    }
    PlaySeDecide();
}

}  // namespace App::View
