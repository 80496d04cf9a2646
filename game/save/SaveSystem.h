#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/save/SaveDataBase.h"

namespace Core {

// Storage base of the save component: keeps one record tree in the encrypted file "game.bin" in
// the persistent data folder, with up to three local backups ("game.bin_0" newest .. "game.bin_2").
// The concrete component supplies the tree, the cipher key and IV and the load/save reactions.
//
// Plain class for now; the engine component and the Singleton<SaveSystem> slot wrap it later.
// The persistent data folder is given at construction.
class SaveSystem {
public:
    static constexpr const char* GameFile = "game.bin";
    static constexpr int BackupFileNum = 3;
    // An unreadable "game.bin" is kept as "game.bin.damaged-YYYYMMDD-HHMMSS" (UTC).
    static constexpr const char* DamagedPrefix = "game.bin.damaged-";

    // What the player is to be told about the save file (once each).
    enum class Notice {
        None,
        RestoredFromBackup,  // "game.bin" was missing or unreadable; a backup took its place
        StartedAnew,         // "game.bin" could not be read and no backup could either
        WriteFailed,         // a save could not be written; the previous file is kept
    };

    explicit SaveSystem(std::filesystem::path persistentDataPath);
    virtual ~SaveSystem() = default;
    SaveSystem(const SaveSystem&) = delete;
    SaveSystem& operator=(const SaveSystem&) = delete;

    // Creation. A readable "game.bin" is loaded and the backups rotated (SaveLocalBackup). An
    // unreadable one is moved aside (DamagedPrefix) and, like a missing one, replaced by the
    // newest backup that reads, which is loaded and rotated in turn. Only when nothing reads does
    // the default tree start, and it is written at once. The player's notice is set on the way.
    void Awake();

    // The notice not yet taken, then None until the next event.
    Notice TakeNotice();
    Notice PendingNotice() const { return notice_; }

    // Writes the whole tree; true when the file was written. Does nothing while IsIgnoreSave().
    // A failed write keeps the previous file, prints one error line to standard error and
    // returns false; the tree stays as it is.
    bool Save();

    // Reads the tree from "game.bin". On any failure (missing, truncated, foreign or damaged
    // file) the tree keeps what it held. The load completion runs either way. True when read.
    bool Load(int recoveryCount);

    // Rotates the backups (1 -> 2, 0 -> 1) and copies "game.bin" into backup 0. A backup that does
    // not read is not carried on (the next generation is overwritten instead). A failure prints
    // one error line to standard error and returns false.
    bool SaveLocalBackup();

    // True when the file at `path` is a regular save file that deciphers and fits the records;
    // else false with the reason in `why`.
    bool Reads(const std::filesystem::path& path, std::string* why = nullptr) const;

    // Sets System.FirstRunDate to the date's ticks when it is still 0.
    void SetFirstRunDate(std::chrono::system_clock::time_point date);

    bool IsIgnoreSave() const { return isIgnoreSave_; }
    void SetIsIgnoreSave(bool value) { isIgnoreSave_ = value; }

    const SystemData& System() const { return _AppData().System; }
    const std::filesystem::path& PersistentDataPath() const { return persistentDataPath_; }
    // Folder + "/" + name.
    std::filesystem::path GetPath(std::string_view name) const;
    // Backup generation n: "game.bin_{n}".
    std::filesystem::path BackupPath(int generation) const;

    // 100 ns ticks since 0001-01-01 00:00:00 UTC.
    static std::int64_t ToTicks(std::chrono::system_clock::time_point date);

protected:
    virtual std::string AesIV() const = 0;
    virtual std::string AesKey() const = 0;
    virtual int VersionCode() const { return 1; }
    virtual SaveDataBase& _AppData() = 0;
    virtual const SaveDataBase& _AppData() const = 0;
    // The whole tree as compact JSON text; when LoadJson reads it, it gives back the same tree.
    virtual std::string ToJson() const = 0;
    // Replaces the tree with the one read from `json`; throws, leaving the tree as it was, when
    // the text does not parse or does not fit the records.
    virtual void LoadJson(const std::string& json) = 0;
    // Throws, as LoadJson would, when `json` does not parse or does not fit; changes nothing.
    virtual void CheckJson(const std::string& json) const = 0;
    virtual void CompletedSave() = 0;
    virtual void CompletedLoad() = 0;
    virtual void ChangedVersionCode() = 0;

    // Load completion, after every load, successful or not.
    void Loaded();

private:
    // Save() with or without flushing the file to the device.
    bool Write(bool flush);
    bool RestoreFromLocalBackup();
    void MoveAside(const std::filesystem::path& path);

    std::filesystem::path persistentDataPath_;
    bool isIgnoreSave_ = false;
    Notice notice_ = Notice::None;
    bool writeFailureTold_ = false;
};

}  // namespace Core
