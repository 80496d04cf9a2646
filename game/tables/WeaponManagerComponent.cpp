#include "game/tables/WeaponManagerComponent.h"

#include <exception>
#include <iostream>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace App {

void WeaponManagerComponent::Awake() {
    WeaponManagerComponent* registered = Instance();
    if (registered && registered != this && registered->Manager()) {
        engine::Destroy(gameObject());
        return;
    }
    SetInstance(this);
    if (WeaponManager::Instance()) {
        // Installed already (tests, tools): share it.
        return;
    }
    try {
        manager_ = WeaponManager::LoadFromDirectory(engine::Resources::Root() + "/data");
    } catch (const std::exception& e) {
        std::cerr << "Weapon tables not loaded: " << e.what() << '\n';
        return;
    }
    WeaponManager::SetInstance(manager_);
}

void WeaponManagerComponent::OnDestroy() {
    if (manager_ && WeaponManager::Instance() == manager_.get()) WeaponManager::SetInstance(nullptr);
}

}  // namespace App
