#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/data/DataPlayer.h"
#include "game/data/DataShell.h"
#include "game/data/DataWeapon.h"
#include "game/data/DataWeaponBasic.h"
#include "game/data/DataWeaponOrbit.h"
#include "game/data/DataWeaponSpecial.h"

namespace App {

// A data asset that cannot be read: the message names the file, the JSON path and the problem,
// e.g. "assets/data/DataShell.json: $.ShellList[2].Type: 9 is not a ShellType (0..6)".
class DataLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Readers of the weapon data assets. Keys are the field names; enumerations are their integer
// values; a missing key keeps the field's default; an unknown key, a value of the wrong type
// or an enumeration out of range is an error.
namespace DataJson {

nlohmann::json ReadFile(const std::filesystem::path& file);

DataWeapon ParseDataWeapon(const nlohmann::json& j, const std::string& file);
DataWeaponBasic ParseDataWeaponBasic(const nlohmann::json& j, const std::string& file);
DataWeaponOrbit ParseDataWeaponOrbit(const nlohmann::json& j, const std::string& file);
DataWeaponSpecial ParseDataWeaponSpecial(const nlohmann::json& j, const std::string& file);
DataShell ParseDataShell(const nlohmann::json& j, const std::string& file);
DataPlayer ParseDataPlayer(const nlohmann::json& j, const std::string& file);

DataWeapon LoadDataWeapon(const std::filesystem::path& file);
DataWeaponBasic LoadDataWeaponBasic(const std::filesystem::path& file);
DataWeaponOrbit LoadDataWeaponOrbit(const std::filesystem::path& file);
DataWeaponSpecial LoadDataWeaponSpecial(const std::filesystem::path& file);
DataShell LoadDataShell(const std::filesystem::path& file);
DataPlayer LoadDataPlayer(const std::filesystem::path& file);

}  // namespace DataJson
}  // namespace App
