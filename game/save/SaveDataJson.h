#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/save/SaveManager.h"

// The save tree as the JSON document stored in the save file: one object per record, keys are the
// member names; GameData also carries its computed accessors (ProgressStageNo, ProgressPhaseNo as
// numbers, Score and Coin as empty objects), which reading skips.
namespace App::SaveDataJson {

// A document that does not parse or does not fit the records. The message names the JSON path.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ToJson(const SaveManager::SaveData& data);

// Builds every record with its defaults, then sets each member found by name: missing members keep
// their defaults, a list replaces the default list, unknown keys are skipped. Throws Error.
SaveManager::SaveData FromJson(std::string_view json);

}  // namespace App::SaveDataJson
