#pragma once
#include <string>
#include <string_view>

#include "engine/assets/Refs.h"

namespace App {

// Application settings asset ("data/DataAppSettings.json", resource path "DataAppSettings").
// Read at run time, never written.
struct DataAppSettings : engine::DataAsset {
    static constexpr const char* kResourcePath = "DataAppSettings";

    // Cipher key and initialisation vector of the save file: 16 characters each, digits and A-F,
    // used as their 16 bytes. Changing either makes existing save files unreadable.
    std::string SaveKey = "7C3A91F0B2D4E685";
    std::string SaveIV = "1F0E2D3C4B5A6978";

    // API key of the install-attribution service (Android build).
    std::string AttributionApiKey_Android;

    // True when `text` is 16 characters drawn from 0-9 and A-F.
    static bool IsCipherText16(std::string_view text);
};

}  // namespace App
