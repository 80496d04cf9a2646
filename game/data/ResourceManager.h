#pragma once
#include <memory>

#include "game/base/Singleton.h"
#include "game/data/DataAppSettings.h"

namespace App {

// Holds the application settings for the whole process.
class ResourceManager : public Core::Singleton<ResourceManager> {
public:
    std::shared_ptr<const DataAppSettings> _DataAppSettings;

    // The settings; the defaults when the asset is missing.
    const DataAppSettings& AppSettings() const;
    // The running instance's settings; without one, the settings asset; else the defaults.
    static DataAppSettings CurrentSettings();

    void Awake() override;
    bool IsBehaviour() const override { return false; }
};

}  // namespace App
