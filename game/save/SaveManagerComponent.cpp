/*
 * Creates the SaveManager when the component awakes and gives the rest of the game access to it
 * through SaveManager::Instance.
 */
#include "game/save/SaveManagerComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/data/ResourceManager.h"

namespace App {

SaveManager* SaveManager::Instance() {
    auto* c = SaveManagerComponent::Instance();
    return c ? c->Manager() : nullptr;
}

void SaveManagerComponent::Awake() {
    SaveManagerComponent* registered = Instance();
    // A registered component that has no manager does not count as the first copy; this one then
    // takes its place.
    if (registered && registered != this && registered->Manager()) {
        engine::Destroy(gameObject());
        return;
    }
    SetInstance(this);
    const std::string path = _DataPath.empty() ? engine::Platform::PersistentDataPath() : _DataPath;
    manager_ = std::make_unique<SaveManager>(path, ResourceManager::CurrentSettings());
    manager_->Awake();
}

}  // namespace App
