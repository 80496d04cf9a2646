#include "game/save/SaveSystem.h"

#include <exception>
#include <iostream>
#include <system_error>

#include "engine/Version.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileIo.h"

namespace Core {

namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Byte copy through the same flushed temporary-file write as a save.
void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto bytes = SaveFileIo::ReadAll(from);
    SaveFileIo::WriteAtomic(to, bytes);
}

}  // namespace

SaveSystem::SaveSystem(std::filesystem::path persistentDataPath) : persistentDataPath_(std::move(persistentDataPath)) {}

std::filesystem::path SaveSystem::GetPath(std::string_view name) const {
    return persistentDataPath_ / std::filesystem::path(name);
}

std::filesystem::path SaveSystem::BackupPath(int generation) const {
    return GetPath(std::string(GameFile) + "_" + std::to_string(generation));
}

std::int64_t SaveSystem::ToTicks(std::chrono::system_clock::time_point date) {
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(date.time_since_epoch()).count();
}

void SaveSystem::Awake() {
    if (!Exists(GetPath(GameFile)) && !RestoreFromLocalBackup()) Save();
    Load(0);
}

bool SaveSystem::Save() {
    if (isIgnoreSave_) return false;
    SystemData& system = _AppData().System;
    const SystemData before = system;
    system.Version = VersionCode();
    system.SaveCount = system.SaveCount + 1;
    try {
        const auto bytes = SaveFile::Encode(ToJson(), AesKey(), AesIV());
        std::error_code ec;
        std::filesystem::create_directories(persistentDataPath_, ec);
        SaveFileIo::WriteAtomic(GetPath(GameFile), bytes);
    } catch (const std::exception& e) {
        system.Version = before.Version;
        system.SaveCount = before.SaveCount;
        std::cerr << "Save failed, previous save kept: " << e.what() << '\n';
        return false;
    }
    CompletedSave();
    return true;
}

bool SaveSystem::Load(int /*recoveryCount*/) {
    const auto path = GetPath(GameFile);
    bool loaded = false;
    if (Exists(path)) {
        try {
            const auto bytes = SaveFileIo::ReadAll(path);
            LoadJson(SaveFile::Decode(bytes, AesKey(), AesIV()));
            loaded = true;
        } catch (const std::exception& e) {
            std::cerr << "Save file \"" << path.string() << "\" unreadable, save data in memory kept: " << e.what() << '\n';
        }
    }
    Loaded();
    return loaded;
}

void SaveSystem::Loaded() {
    SystemData& system = _AppData().System;
    if (!system.InstallVersion || system.InstallVersion->empty()) system.InstallVersion = engine::kVersionText;
    if (system.Version != VersionCode()) ChangedVersionCode();
    CompletedLoad();
}

bool SaveSystem::RestoreFromLocalBackup() {
    for (int n = 0; n < BackupFileNum; ++n) {
        const auto backup = BackupPath(n);
        if (!Exists(backup)) continue;
        try {
            CopyFile(backup, GetPath(GameFile));
        } catch (const std::exception& e) {
            std::cerr << "Backup restore failed: " << e.what() << '\n';
            continue;  // keep this backup, try the older ones
        }
        std::error_code ec;
        std::filesystem::remove(backup, ec);
        return true;
    }
    return false;
}

bool SaveSystem::SaveLocalBackup() {
    try {
        for (int n = BackupFileNum - 2; n >= 0; --n) {
            if (Exists(BackupPath(n))) CopyFile(BackupPath(n), BackupPath(n + 1));
        }
        CopyFile(GetPath(GameFile), BackupPath(0));
    } catch (const std::exception& e) {
        std::cerr << "Backup failed: " << e.what() << '\n';
        return false;
    }
    return true;
}

void SaveSystem::SetFirstRunDate(std::chrono::system_clock::time_point date) {
    SystemData& system = _AppData().System;
    if (system.FirstRunDate == 0) system.FirstRunDate = ToTicks(date);
}

}  // namespace Core
