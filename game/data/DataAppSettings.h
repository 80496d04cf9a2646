#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace App {

// Application settings asset ("data/DataAppSettings.json"). Read at run time, never written.
struct DataAppSettings {
    static constexpr const char* kResourcePath = "data/DataAppSettings.json";

    // Cipher key and initialisation vector of the save file: 16 characters each, digits and A-F,
    // used as their 16 bytes. Changing either makes existing save files unreadable.
    std::string SaveKey = "7C3A91F0B2D4E685";
    std::string SaveIV = "1F0E2D3C4B5A6978";

    // API key of the install-attribution service (Android build).
    std::string AttributionApiKey_Android;

    // Reads the fields present in `doc`; missing fields keep their defaults, unknown ones are
    // left to their own readers. `source` names the file in error messages.
    // Throws DataAppSettings::Error ("<source>: <json path>: <problem>").
    static DataAppSettings FromJson(const nlohmann::json& doc, std::string_view source);
    static DataAppSettings LoadFile(const std::filesystem::path& path);

    // True when `text` is 16 characters drawn from 0-9 and A-F.
    static bool IsCipherText16(std::string_view text);

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
};

}  // namespace App
