#pragma once
#include <memory>

#include "game/base/Singleton.h"
#include "game/tables/WeaponManager.h"

namespace App {

// The weapon tables as a scene component: when created it loads the tables from the asset
// folder's data/ and installs them as WeaponManager's instance (unless one is installed already).
class WeaponManagerComponent : public Core::Singleton<WeaponManagerComponent> {
public:
    WeaponManager* Manager() const { return manager_.get(); }

    void Awake() override;
    void OnDestroy() override;
    bool IsBehaviour() const override { return false; }

private:
    std::shared_ptr<WeaponManager> manager_;
};

}  // namespace App
