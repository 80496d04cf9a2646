#pragma once
#include <memory>

#include "engine/assets/Refs.h"
#include "game/base/Singleton.h"
#include "game/data/DataAppSettings.h"

namespace App {

// The application settings asset as a data asset ("data/DataAppSettings.json").
struct DataAppSettingsAsset : engine::DataAsset {
    DataAppSettings Data;
};

// Holds the application settings for the whole process.
class ResourceManager : public Core::Singleton<ResourceManager> {
public:
    std::shared_ptr<const DataAppSettingsAsset> _DataAppSettings;

    // The settings; the defaults when the asset is missing.
    const DataAppSettings& AppSettings() const;
    // The running instance's settings; without one, the settings asset; else the defaults.
    static DataAppSettings CurrentSettings();

    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

}  // namespace App
