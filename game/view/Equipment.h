#pragma once
#include <string>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Object.h"
#include "engine/rx/Subject.h"
#include "game/ui/UIBase.h"
#include "game/view/IWeaponSelect.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace App::View {

class WeaponSelectItem;

// The equipment screen: every owned weapon as a card in a three-column grid (rebuilt lazily when
// the owned list changes), three sorts, and the three slot cards. Tap a slot, then a weapon.
class Equipment : public Core::UI::UIBase, public IWeaponSelect {
public:
    Equipment() : UIBase("Equipment") {}

    bool IsEnableBg() const override { return false; }
    std::string HeaderTextId() const override { return "Text_Equipment"; }
    void Start() override;
    void OnOpen() override;
    void OnClose() override;

    void OnSelect(int slot, const WeaponParameterPtr& parameter) override;
    void OnSort(SortType sortType) override;
    engine::Observable<SortType> StreamSort() const override { return _StreamSort.AsObservable(); }
    engine::Observable<SlotWeapons> StreamEquip() const override { return _StreamEquip.AsObservable(); }

    // Orders indices 0 .. n-1 of `list` by `type` (stable: equal keys keep acquisition order).
    static std::vector<std::size_t> SortOrder(const std::vector<WeaponParameterPtr>& list, SortType type);
    // Builds the grid when the owned list changed since the last build.
    void CreateList();
    void Sort();

    engine::TemplateRef _ScrollItemTemplate;
    engine::Ref<engine::RectTransform> _Content;
    std::vector<engine::Ref<WeaponSelectItem>> _Slots;
    bool _IsCreate = false;
    std::vector<WeaponParameterPtr> _WeaponList;
    std::vector<engine::Ref<engine::GameObject>> _ItemList;
    SortType _SortType = SortType::Get;
    engine::Subject<SortType> _StreamSort;
    engine::Subject<SlotWeapons> _StreamEquip;
    SlotWeapons _SlotWeaponNo{0, 0, 0};
    int _Slot = -1;

private:
    void SelectSlotLook(int slot);
};

}  // namespace App::View
