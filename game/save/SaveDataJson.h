#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/JsonFile.h"
#include "game/save/SaveManager.h"

// The save tree as the JSON document stored in the save file: one object per record, keys are the
// member names; GameData also carries its computed accessors (ProgressStageNo, ProgressPhaseNo as
// numbers, Score and Coin as empty objects), which reading skips.
namespace App::SaveDataJson {

// A document that does not parse or does not fit the records: "FILE: JSON path: problem".
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ToJson(const SaveManager::SaveData& data);

// Limits of a save document: far above any real save, low enough that a hostile one is refused.
inline engine::JsonLimits SaveJsonLimits() { return {1u << 20, 32}; }

// The save records and their field descriptions (done by FromJson when needed).
void RegisterSaveTypes();

// Builds every record with its defaults, then sets each member found by name: missing members keep
// their defaults, a list replaces the default list, unknown keys are skipped, a null string, list
// or record keeps its default. Throws Error naming `file`, the JSON path and the problem.
SaveManager::SaveData FromJson(std::string_view json, const std::string& file = "game.bin");

}  // namespace App::SaveDataJson
