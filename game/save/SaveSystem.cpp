/*
 * Keeps one save file and several backup generations in the data folder, and moves the tree held
 * by the derived class between memory and disk. Awake drives the start: it checks the file, sets a
 * damaged one aside, restores the newest readable backup or writes a default tree, loads, and then
 * renews the backups. Save goes through Write, which encodes the tree and replaces the file. What
 * the player should be told is left in notice_ until TakeNotice collects it.
 */
#include "game/save/SaveSystem.h"

#include <ctime>
#include <exception>
#include <limits>
#include <iostream>
#include <system_error>

#include "engine/Version.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileIo.h"

namespace Core {

namespace {

// Anything by that name, a FIFO or a dangling link included.
bool Present(const std::filesystem::path& path) {
    std::error_code ec;
    // Any error other than a missing file also counts as absent.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Byte copy through the same flushed temporary-file write as a save.
void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    const auto bytes = SaveFileIo::ReadAll(from);
    SaveFileIo::WriteAtomic(to, bytes);
}

}  // namespace

namespace {
// Looks only at existence, not content: Awake uses it to tell a first start from one where backups
// exist but none could be restored.
bool AnyBackupPresent(const SaveSystem& s) {
    for (int n = 0; n < SaveSystem::BackupFileNum; ++n)
        if (Present(s.BackupPath(n))) return true;
    return false;
}
}  // namespace

SaveSystem::SaveSystem(std::filesystem::path persistentDataPath) : persistentDataPath_(std::move(persistentDataPath)) {}

std::filesystem::path SaveSystem::GetPath(std::string_view name) const {
    return persistentDataPath_ / std::filesystem::path(name);
}

// Generation 0 is the newest; higher numbers are older.
std::filesystem::path SaveSystem::BackupPath(int generation) const {
    return GetPath(std::string(GameFile) + "_" + std::to_string(generation));
}

std::int64_t SaveSystem::ToTicks(std::chrono::system_clock::time_point date) {
    // Ticks from 0001-01-01 to 1970-01-01.
    constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // One tick is 100 ns, so one second after the 1970 epoch gives 621355968010000000.
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(date.time_since_epoch()).count();
}

// Has to run on the finished object, not from the base constructor, since it calls hooks of the
// derived class.
void SaveSystem::Awake() {
    const auto file = GetPath(GameFile);
    bool restored = false;
    if (Present(file)) {
        std::string why;
        if (!Reads(file, &why)) {
            std::cerr << "Save file \"" << file.string() << "\" unreadable (" << why << "), kept aside\n";
            // Comes before the restore, which writes to the same name and would otherwise replace
            // the damaged file.
            MoveAside(file);
            restored = RestoreFromLocalBackup();
            notice_ = restored ? Notice::RestoredFromBackup : Notice::StartedAnew;
        }
    } else {
        restored = RestoreFromLocalBackup();
        if (restored) notice_ = Notice::RestoredFromBackup;
        else if (AnyBackupPresent(*this)) notice_ = Notice::StartedAnew;
    }
    if (!Present(file)) {
        // The default tree holds nothing to lose: when it does not reach the device, the next
        // start writes it again. A written tree reads back as itself, so it is not read again.
        if (Write(false)) Loaded();
        else Load(0);
        return;
    }
    // Only a file that has just loaded is copied, so an unreadable one does not push out good
    // backups.
    if (Load(0)) SaveLocalBackup();
}

// Hands out each notice once; the next call returns None until something new is recorded.
SaveSystem::Notice SaveSystem::TakeNotice() {
    const Notice n = notice_;
    notice_ = Notice::None;
    return n;
}

// Runs the full chain of reading, deciphering and parsing without changing the tree; a failure at
// any stage gives false.
bool SaveSystem::Reads(const std::filesystem::path& path, std::string* why) const {
    try {
        CheckJson(SaveFile::Decode(SaveFileIo::ReadAll(path), AesKey(), AesIV()));
        return true;
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

void SaveSystem::MoveAside(const std::filesystem::path& path) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::filesystem::path target = GetPath(std::string(DamagedPrefix) + stamp);
    // rename would silently replace an existing file, so a second one within the same second gets
    // "-1", then "-2".
    for (int n = 1; Present(target); ++n) target = GetPath(std::string(DamagedPrefix) + stamp + "-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        // Could not move it: a later save replaces it, so keep a copy when it is a plain file.
        std::cerr << "Cannot move \"" << path.string() << "\" aside: " << ec.message() << '\n';
        try {
            CopyFile(path, target);
        } catch (const std::exception&) {
        }
        std::filesystem::remove(path, ec);
    }
}

bool SaveSystem::Save() { return Write(true); }

bool SaveSystem::Write(bool flush) {
    if (isIgnoreSave_) return false;
    SystemData& system = _AppData().System;
    // A copy, not a reference: it is needed to undo the two changes below when the write fails.
    const SystemData before = system;
    // Both stamps must be set before ToJson so that they are part of the file.
    system.Version = VersionCode();
    // Stops at the int32 maximum, where a further increment would overflow.
    if (system.SaveCount < std::numeric_limits<std::int32_t>::max()) system.SaveCount = system.SaveCount + 1;
    try {
        const auto bytes = SaveFile::Encode(ToJson(), AesKey(), AesIV());
        std::error_code ec;
        // The error is ignored here because a missing folder makes WriteAtomic fail with a message
        // that names the path.
        std::filesystem::create_directories(persistentDataPath_, ec);
        SaveFileIo::WriteAtomic(GetPath(GameFile), bytes, flush);
    } catch (const std::exception& e) {
        system.Version = before.Version;
        system.SaveCount = before.SaveCount;
        std::cerr << "Save failed, previous save kept: " << e.what() << '\n';
        // Only the first failure raises a notice; later ones are just logged.
        if (!writeFailureTold_) {
            writeFailureTold_ = true;
            notice_ = Notice::WriteFailed;
        }
        return false;
    }
    CompletedSave();
    return true;
}

// Loaded runs even when nothing was read, so the tree in memory still gets its repairs; the result
// tells whether the file itself was loaded.
bool SaveSystem::Load(int /*recoveryCount*/) {
    const auto path = GetPath(GameFile);
    bool loaded = false;
    if (Present(path)) {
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
    // Filled only when missing, so later versions keep the value first recorded.
    if (!system.InstallVersion || system.InstallVersion->empty()) system.InstallVersion = engine::kVersionText;
    // Version still holds what the last successful write stamped, so a difference means another
    // version wrote the save.
    if (system.Version != VersionCode()) ChangedVersionCode();
    CompletedLoad();
}

// Tries the newest backup first. Unreadable ones are skipped but stay on disk.
bool SaveSystem::RestoreFromLocalBackup() {
    for (int n = 0; n < BackupFileNum; ++n) {
        const auto backup = BackupPath(n);
        if (!Present(backup)) continue;
        std::string why;
        if (!Reads(backup, &why)) {
            std::cerr << "Backup \"" << backup.string() << "\" unreadable (" << why << "), trying an older one\n";
            continue;
        }
        try {
            CopyFile(backup, GetPath(GameFile));
        } catch (const std::exception& e) {
            std::cerr << "Backup restore failed: " << e.what() << '\n';
            continue;  // keep this backup, try the older ones
        }
        std::error_code ec;
        // Its content is now the save file, and Awake makes a new generation 0 after loading it.
        std::filesystem::remove(backup, ec);
        return true;
    }
    return false;
}

bool SaveSystem::SaveLocalBackup() {
    try {
        // Goes from old to new so that each generation is copied before it is overwritten; with
        // three, 1 goes to 2, 0 to 1, and the save to 0.
        for (int n = BackupFileNum - 2; n >= 0; --n) {
            // An unreadable backup is not passed on, so the older one behind it survives.
            if (Present(BackupPath(n)) && Reads(BackupPath(n))) CopyFile(BackupPath(n), BackupPath(n + 1));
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
    // Zero means not set yet: the first date stays and later calls do nothing.
    if (system.FirstRunDate == 0) system.FirstRunDate = ToTicks(date);
}

}  // namespace Core
