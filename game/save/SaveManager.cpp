/*
 * Supplies the game's side of the save system: the hooks that convert the record tree to and from
 * JSON, and the repairs that make a loaded or reset tree playable. The base class decides when the
 * hooks run; both its load path and ResetSave finish in CompletedLoad, and so in Repair.
 */
#include "game/save/SaveManager.h"

#include <iostream>
#include <random>

#include "game/save/SaveDataJson.h"

namespace App {

SaveManager::SaveManager(std::filesystem::path persistentDataPath, DataAppSettings settings)
    : Core::SaveSystem(std::move(persistentDataPath)), settings_(std::move(settings)) {}

// The pointer goes into WeaponList itself, so adding or removing weapons can invalidate it.
SaveManager::WeaponData* SaveManager::GetWeaponData(int no) {
    for (auto& weapon : _SaveData.Game.WeaponList) {
        if (weapon.No == no) return &weapon;
    }
    return nullptr;
}

const SaveManager::WeaponData* SaveManager::GetWeaponData(int no) const {
    // The cast is sound because the other overload only searches and changes nothing.
    return const_cast<SaveManager*>(this)->GetWeaponData(no);
}

// The stored text is left as it is on failure, so each further read prints the line again until a
// new value is set.
CustomInteger SaveManager::GameData::ParseBalance(const std::string& text, const char* field) {
    try {
        return CustomInteger(text);
    } catch (const std::exception&) {
        std::cerr << "Save data: " << field << " \"" << text << "\" is not a decimal integer; read as 0\n";
        return CustomInteger(0);
    }
}

// The fresh GameData has no GUID and no weapons; the closing CompletedLoad fills in both.
void SaveManager::ResetSave() {
    _SaveData.Config = ConfigData{};
    _SaveData.Game = GameData{};
    _SaveData.Game.ScenarioFlag.EventNo = 1;
    CompletedLoad();
}

std::string SaveManager::NewGuid() {
    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint8_t bytes[16];
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t r = engine();
        for (int k = 0; k < 8; ++k) bytes[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
    }
    // Keeps the low four bits and sets the high four: AB becomes 4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4 (random)
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

// Running it again on a repaired tree changes nothing.
void SaveManager::Repair(SaveData& data) {
    GameData& game = data.Game;
    if (game.Guid.empty()) game.Guid = NewGuid();
    if (game.WeaponList.empty()) {
        // Equipped numbers without records get level 1 records too: slots {1, 2, 3} become {1, 2,
        // 3, 98}, four weapons are made, and the trim below drops 98 from the slots but not from
        // the owned weapons.
        game.EquipWeaponNo.push_back(kStarterWeaponNo);
        const auto equipped = game.EquipWeaponNo;
        for (const auto no : equipped) game.WeaponList.push_back(WeaponData{no, 1});
    }
    if (game.EquipWeaponNo.size() > kEquipSlotNum) game.EquipWeaponNo.resize(kEquipSlotNum);
}

std::string SaveManager::ToJson() const { return SaveDataJson::ToJson(_SaveData); }

// FromJson builds a complete tree before the assignment, so when it throws the tree in memory is
// untouched.
void SaveManager::LoadJson(const std::string& json) { _SaveData = SaveDataJson::FromJson(json); }

// Does the same parse as LoadJson and drops the result; the exception is the answer.
void SaveManager::CheckJson(const std::string& json) const { (void)SaveDataJson::FromJson(json); }

void SaveManager::CompletedLoad() { Repair(_SaveData); }

void SaveManager::ChangedVersionCode() { std::cout << "ChangedVersionCodeSaveData" << std::endl; }

}  // namespace App
