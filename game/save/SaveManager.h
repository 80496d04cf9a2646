#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/DataAppSettings.h"
#include "game/numbers/CustomInteger.h"
#include "game/save/SaveSystem.h"

namespace App {

// The game's save component: owns the one record tree of the player's progress and settings.
// Every persistent change goes through this tree and then Save().
class SaveManager : public Core::SaveSystem {
public:
    struct ConfigData {
        bool IsSound = true;    // sound switch
        bool IsReview = false;  // the player agreed to review the game
        bool IsSSR5 = false;    // the player has once owned 5 or more SSR weapons

        bool operator==(const ConfigData&) const = default;
    };

    // Saved record of one owned weapon.
    struct WeaponData {
        std::int32_t No = 0;   // key into the weapon tables
        std::uint64_t Lv = 1;  // level

        bool operator==(const WeaponData&) const = default;
    };

    struct ScenarioData {
        std::int32_t EventNo = 1;         // story scenario due before the next play; 0 when none
        std::vector<std::string> TextId;  // in-play text events already shown
        std::int32_t Round = 1;           // round of the last stage-clear sequence, 1-based
        std::int32_t StageNo = 1;         // stage number for the scenario texts, 1-based
        std::int32_t PhaseNo = 1;         // phase number for the scenario texts, 1-based

        bool operator==(const ScenarioData&) const = default;
    };

    struct AdData {
        std::int32_t PopupCount = 0;
        std::int32_t InterstitialCount = 0;  // result screens since the last interstitial

        bool operator==(const AdData&) const = default;
    };

    struct GameData {
        std::string Guid;               // identifier of this save, made after the first load
        std::string ScoreString = "0";  // total score, signed decimal text
        std::string CoinString = "0";   // coin balance, signed decimal text
        std::vector<std::int32_t> EquipWeaponNo;
        std::vector<WeaponData> WeaponList;  // owned weapons, in order of acquisition
        std::int32_t PlayCount = 0;
        std::int32_t ProgressRound = 0;       // 0-based
        std::int32_t ProgressStageIndex = 0;  // 0-based
        std::int32_t ProgressPhaseIndex = 0;  // phase of the next play's start, 0-based
        bool BonusEnemyEncount = false;
        float BonusEnemyInterval = 0.f;
        std::int32_t PresentInterval = 0;  // plays since the last present
        std::int32_t Rank = 0;
        ScenarioData ScenarioFlag;
        std::int32_t GachaTicket = 0;
        std::int32_t GachaCount = 0;
        AdData Ad;

        // Large-integer accessors over ScoreString / CoinString. Text that is not a decimal
        // integer (a damaged file) reads as 0, with one error line on standard error.
        CustomInteger Score() const { return ParseBalance(ScoreString, "ScoreString"); }
        void SetScore(const CustomInteger& value) { ScoreString = value.ToString(); }
        CustomInteger Coin() const { return ParseBalance(CoinString, "CoinString"); }
        void SetCoin(const CustomInteger& value) { CoinString = value.ToString(); }

        // 1-based views of the progress indices; writing stores max(value - 1, 0).
        int ProgressStageNo() const { return ProgressStageIndex + 1; }
        void SetProgressStageNo(int value) { ProgressStageIndex = ToIndex(value); }
        int ProgressPhaseNo() const { return ProgressPhaseIndex + 1; }
        void SetProgressPhaseNo(int value) { ProgressPhaseIndex = ToIndex(value); }

        bool operator==(const GameData&) const = default;

    private:
        static std::int32_t ToIndex(int no) { return no > 1 ? static_cast<std::int32_t>(no - 1) : 0; }
        static CustomInteger ParseBalance(const std::string& text, const char* field);
    };

    struct SaveData : Core::SaveDataBase {
        ConfigData Config;
        GameData Game;

        bool operator==(const SaveData&) const = default;
    };

    // The save service of the running game (the SaveManagerComponent's), or null.
    static SaveManager* Instance();

    // Weapon number of the starter weapon.
    static constexpr std::int32_t kStarterWeaponNo = 98;
    // Equipment slots kept after a load.
    static constexpr std::size_t kEquipSlotNum = 3;
    // Bounds of the loaded numbers: a file outside them does not read. The game never goes past
    // them (rounds stop counting at kMaxRound, counters saturate).
    static constexpr std::int32_t kMaxRound = 999;
    static constexpr std::int32_t kMaxProgressIndex = 9999;  // stage and phase indices
    static constexpr std::uint64_t kMaxLevel = 1'000'000'000'000ull;

    // counter + by, saturating at the int32 limits (play, present, gacha and advert counters).
    static std::int32_t Add(std::int32_t counter, std::int32_t by) {
        const std::int64_t sum = std::int64_t{counter} + by;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }

    // `settings` supplies the cipher key and IV of the save file.
    SaveManager(std::filesystem::path persistentDataPath, DataAppSettings settings);

    ConfigData& Config() { return _SaveData.Config; }
    const ConfigData& Config() const { return _SaveData.Config; }
    GameData& Game() { return _SaveData.Game; }
    const GameData& Game() const { return _SaveData.Game; }

    // First owned weapon record with this number, or nullptr.
    WeaponData* GetWeaponData(int no);
    const WeaponData* GetWeaponData(int no) const;

    // New Config and Game (story from the first scenario), then the load repairs. System is kept.
    // Nothing is written until the next Save().
    void ResetSave();

    // The load repairs: a GUID for a save without one, the starter weapon for an empty weapon
    // list, at most three equipment slots.
    static void Repair(SaveData& data);
    // A new random GUID: 36 characters, lower-case hexadecimal in groups 8-4-4-4-12.
    static std::string NewGuid();

protected:
    std::string AesIV() const override { return settings_.SaveIV; }
    std::string AesKey() const override { return settings_.SaveKey; }
    Core::SaveDataBase& _AppData() override { return _SaveData; }
    const Core::SaveDataBase& _AppData() const override { return _SaveData; }
    std::string ToJson() const override;
    void LoadJson(const std::string& json) override;
    void CheckJson(const std::string& json) const override;
    void CompletedLoad() override;
    void ChangedVersionCode() override;
    void CompletedSave() override {}

private:
    DataAppSettings settings_;
    SaveData _SaveData;
};

}  // namespace App
