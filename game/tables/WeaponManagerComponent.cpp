/*
 * Ties the installed weapon tables to the scene object that loaded them: Awake shares or installs
 * an instance, OnDestroy withdraws it.
 */
#include "game/tables/WeaponManagerComponent.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace App {

void WeaponManagerComponent::Awake() {
    WeaponManagerComponent* registered = Instance();
    // A registered component that holds no manager of its own does not stop this one from taking
    // over.
    if (registered && registered != this && registered->Manager()) {
        engine::Destroy(gameObject());
        return;
    }
    SetInstance(this);
    if (WeaponManager::Instance()) {
        // Installed already (tests, tools): share it.
        return;
    }
    manager_ = WeaponManager::Load();
    if (!manager_) return;  // the errors are reported by Resources
    WeaponManager::SetInstance(manager_);
}

void WeaponManagerComponent::OnDestroy() {
    // A shared instance stays installed.
    if (manager_ && WeaponManager::Instance() == manager_.get()) WeaponManager::SetInstance(nullptr);
}

}  // namespace App
