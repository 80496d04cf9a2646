#pragma once
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "game/base/ActionBase.h"
#include "game/weapon/IPreview.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace App {

class Weapon;

// A live scene of the weapons firing while the upgrade, customise or gacha screens are open: the
// equipped set, or the one weapon of the details screen. While it shows, the play-area bounds
// follow the preview camera, so preview shells leave at its edges.
class Preview : public Utility::ActionBase {
public:
    void Start() override;

    bool IsActive() const { return isActive; }
    int ShowCounter() const { return showCounter; }
    engine::GameObject* WeaponDetail() const { return weaponDetail.get(); }

    // Screens that drive the preview (each with an IPreview); empty: every IPreview in the scene.
    std::vector<engine::Ref<engine::GameObject>> _View;
    engine::Ref<engine::Camera> _CameraPreview;
    // The object with the single-weapon requests (an IPreviewSource); empty: the first in the scene.
    engine::Ref<engine::GameObject> _WeaponDetails;
    std::array<int, 3> _SlotWeaponNo{0, 0, 0};

private:
    void ApplyWeapon();
    void StartPreviewWeapons();
    void SetChildrenActive(bool active);
    void SubscribeViews();
    void OnView(bool open);
    void OnWeapon(const WeaponParameterPtr& param);

    engine::Ref<Weapon> weapon;
    engine::Ref<engine::GameObject> weaponDetail;
    bool isActive = false;
    int showCounter = 0;
};

}  // namespace App
