/*
 * Runs the weapon preview from three inputs: views opening and closing, equip changes, and
 * requests for a single weapon. Opening a view builds the equipped weapons, moves the screen
 * bounds to the preview camera and activates the children; closing the last one undoes this. A
 * single-weapon request replaces the equipped set with one instance held in weaponDetail, and a
 * null request brings the set back. Each rebuild ends in StartPreviewWeapons, which makes the
 * weapons fire.
 */
#include "game/weapon/Preview.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/flow/GameController.h"
#include "game/tables/IDeliveryWeaponParameter.h"
#include "game/weapon/IPreviewWeapon.h"
#include "game/weapon/Weapon.h"

namespace App {

void Preview::Start() {
    // Inactive children are included in the search, since this object switches its own children
    // off while no view is open.
    weapon = gameObject()->GetComponentInChildren<Weapon>(true);
    weaponDetail = nullptr;
    isActive = false;
    showCounter = 0;
    SetChildrenActive(false);

    if (auto* gc = GameController::Instance()) {
        // While closed, equip events only update the slot table, and an event without a weapon
        // number leaves the slot as it was. ApplyWeapon runs when a view opens.
        gc->StreamEquip()
            .Where([this](const EquipData&) { return !isActive; })
            .Subscribe([this](const EquipData& e) {
                if (e.Slot >= 0 && e.Slot < int(_SlotWeaponNo.size()) && e.WeaponNo() > 0)
                    _SlotWeaponNo[std::size_t(e.Slot)] = e.WeaponNo();
            })
            .AddTo(this);
        // While open with the equipped set showing, a change also rebuilds the weapons, one frame
        // later. The filter runs when the event arrives, before the delay.
        gc->StreamEquip()
            .Where([this](const EquipData&) { return isActive && !weaponDetail; })
            .DelayFrame(1)
            .Subscribe([this](const EquipData& e) {
                if (e.Slot < 0 || e.Slot >= int(_SlotWeaponNo.size())) return;
                const int no = e.WeaponNo() > 0 ? e.WeaponNo() : 0;
                // Equipping the number already in the slot rebuilds nothing. Here, unlike while
                // closed, an emptied slot is stored as 0.
                if (no == _SlotWeaponNo[std::size_t(e.Slot)]) return;
                _SlotWeaponNo[std::size_t(e.Slot)] = no;
                ApplyWeapon();
            })
            .AddTo(this);
    }

    // The preview windows and the details screen may be built after this start.
    engine::WhenDeferredBuilt(this, [this] { SubscribeViews(); });
}

void Preview::SubscribeViews() {
    std::vector<IPreview*> views;
    for (auto& v : _View)
        if (auto* go = v.get())
            if (auto* p = go->GetComponent<IPreview>()) views.push_back(p);
    // The scene is searched only when _View is empty; listed objects that have no IPreview are
    // skipped.
    if (_View.empty()) views = engine::FindObjectsOfType<IPreview>(true);
    for (auto* view : views)
        view->OnActivated().Subscribe([this](const bool& open) { OnView(open); }).AddTo(this);

    IPreviewSource* source = nullptr;
    if (auto* go = _WeaponDetails.get()) source = go->GetComponent<IPreviewSource>();
    if (!source && !_WeaponDetails) {
        auto all = engine::FindObjectsOfType<IPreviewSource>(true);
        if (!all.empty()) source = all.front();
    }
    if (source) source->StreamWeapon().Subscribe([this](const WeaponParameterPtr& p) { OnWeapon(p); }).AddTo(this);
}

void Preview::SetChildrenActive(bool active) {
    for (auto* child : transform()->children()) child->gameObject()->SetActive(active);
}

void Preview::StartPreviewWeapons() {
    // Two nested steps put the shot two frame actions after the request. The weapons are collected
    // only then, so those found are the ones present at that moment.
    NextFrameAction([this] {
        NextFrameAction([this] {
            for (auto* w : gameObject()->GetComponentsInChildren<IPreviewWeapon>(true)) w->OnPreview(-1);
        });
    });
}

void Preview::ApplyWeapon() {
    if (auto* w = weapon.get()) {
        // The old set goes before the new one is built, so the two don't fire side by side.
        w->DestroyWeapon();
        w->CreateWeapon();
    }
    StartPreviewWeapons();
}

void Preview::OnView(bool open) {
    if (open) {
        isActive = true;
        // Counts open views: with two open, closing one leaves 1 and the preview keeps running.
        showCounter += 1;
        // Opening a view always starts from the equipped set, so a single weapon left from before
        // is dropped.
        if (auto* go = weaponDetail.get()) engine::Destroy(go);
        weaponDetail = nullptr;
        ApplyWeapon();
        SetupScreenPos(_CameraPreview.get());
        SetChildrenActive(true);
        return;
    }
    showCounter -= 1;
    if (showCounter > 0) return;
    // Also brings the count back to 0 after a close without a matching open, so the next open
    // counts as 1.
    showCounter = 0;
    isActive = false;
    if (auto* w = weapon.get()) w->DestroyWeapon();
    if (auto* go = weaponDetail.get()) engine::Destroy(go);
    weaponDetail = nullptr;
    // Returns the bounds to the main camera, undoing the switch made on opening.
    SetupScreenPos(engine::Camera::main());
    SetChildrenActive(false);
}

void Preview::OnWeapon(const WeaponParameterPtr& param) {
    if (auto* go = weaponDetail.get()) engine::Destroy(go);
    weaponDetail = nullptr;
    if (!param) {
        if (isActive) ApplyWeapon();
        return;
    }
    // The equipped set makes way for the single weapon; a later null request rebuilds it through
    // ApplyWeapon.
    if (auto* w = weapon.get()) w->DestroyWeapon();
    const std::string path = Weapon::GetWeaponTemplate(*param);
    if (!engine::Resources::Exists("templates", path)) return;
    engine::GameObject* go = engine::Instantiate(path, transform());
    if (!go) return;
    go->SetName("Weapon" + std::to_string(param->Weapon() ? param->Weapon()->No : 0));
    if (auto* d = go->GetComponent<IDeliveryWeaponParameter>()) d->SetDelivaryWeaponParameter(param);
    // While this is set, the equip handler for the open preview ignores events.
    weaponDetail = go;
    StartPreviewWeapons();
}

}  // namespace App
