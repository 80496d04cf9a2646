/*
 * Keeps one settings holder alive across scene loads and answers settings queries even when no
 * holder runs.
 */
#include "game/data/ResourceManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace App {

const DataAppSettings& ResourceManager::AppSettings() const {
    // Static, so the returned reference stays valid after the call.
    static const DataAppSettings defaults;
    return _DataAppSettings ? *_DataAppSettings : defaults;
}

DataAppSettings ResourceManager::CurrentSettings() {
    if (auto* res = Instance()) return res->AppSettings();
    // Without an instance the asset is requested on each call and handed back as a copy.
    if (auto asset = engine::Resources::LoadData<DataAppSettings>(DataAppSettings::kResourcePath)) return *asset;
    return DataAppSettings{};
}

void ResourceManager::Awake() {
    ResourceManager* registered = Instance();
    if (registered && registered != this) {
        // A second copy brought by a scene load.
        engine::Destroy(gameObject());
        // Leaves before SetInstance, so the first holder stays registered.
        return;
    }
    SetInstance(this);
    // Settings already assigned are kept.
    if (!_DataAppSettings) _DataAppSettings = engine::Resources::LoadData<DataAppSettings>(DataAppSettings::kResourcePath);
    gameObject()->transform()->SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
}

}  // namespace App
