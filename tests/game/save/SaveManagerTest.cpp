/*
 * Runs SaveManager against a real folder and checks what it holds in memory, what it leaves on
 * disk and what it reports. Start builds a manager and calls Awake, which loads game.bin, falls
 * back to the numbered backups or begins a new tree, and repairs what was read. Save then writes
 * the tree and SaveLocalBackup rotates copies of the file. The tests prepare files first, start a
 * manager, and often start another to see what was really stored; later ones damage files, block
 * writes and kill a saving process.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Version.h"
#include "game/save/SaveManager.h"
#include "SaveTestSupport.h"

using App::SaveManager;
using Json = nlohmann::json;

namespace {

using Weapons = std::vector<SaveManager::WeaponData>;

// The whole text has to match, with lower-case digits. The pattern is static, so it is compiled
// once.
bool IsGuidText(const std::string& text) {
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(text, guid);
}

// Holds one key; the other members take their defaults when the file is read.
Json GameWithPlayCount(int playCount) { return Json{{"Game", {{"PlayCount", playCount}}}}; }

}  // namespace

class SaveManagerTest : public SaveFolderTest {
protected:
    // Replaces the manager held by the fixture, so references returned by an earlier call dangle
    // after the next one. Tests that compare two managers side by side build the second as a
    // local.
    SaveManager& Start() {
        save = std::make_unique<SaveManager>(folder, settings);
        save->Awake();
        return *save;
    }
    std::unique_ptr<SaveManager> save;
};

TEST_F(SaveManagerTest, FirstStartWritesTheDefaultTreeAndRepairsIt) {
    SaveManager& s = Start();

    // Read before any call to Save, so this is the file Awake itself wrote, with a count of 1.
    const Json file = ReadSave("game.bin");
    EXPECT_EQ(file["System"]["SaveCount"], 1);
    EXPECT_EQ(file["System"]["Version"], 1);

    EXPECT_EQ(s.System().SaveCount, 1);
    EXPECT_EQ(s.System().InstallVersion, std::string(engine::kVersionText));
    EXPECT_EQ(s.System().FirstRunDate, 0);
    EXPECT_TRUE(s.Config().IsSound);
    EXPECT_FALSE(s.Config().IsReview);
    EXPECT_EQ(s.Game().EquipWeaponNo, std::vector<std::int32_t>{98});
    EXPECT_EQ(s.Game().WeaponList, (Weapons{{98, 1}}));
    EXPECT_TRUE(IsGuidText(s.Game().Guid)) << s.Game().Guid;
    EXPECT_EQ(s.Game().Score(), 0);
    EXPECT_EQ(s.Game().Coin(), 0);
    EXPECT_EQ(s.Game().ScenarioFlag, (SaveManager::ScenarioData{1, {}, 1, 1, 1}));
    EXPECT_EQ(s.Game().PlayCount, 0);

    // The repairs are stored with the next save and kept on reading.
    const std::string guid = s.Game().Guid;
    ASSERT_TRUE(s.Save());
    SaveManager again(folder, settings);
    again.Awake();
    EXPECT_EQ(again.Game().Guid, guid);
    EXPECT_EQ(again.Game().WeaponList, (Weapons{{98, 1}}));
    // One write by the first start and one by Save. Starting from a readable file does not raise
    // the count.
    EXPECT_EQ(again.System().SaveCount, 2);
}

// A start without a readable file keeps the tree it writes, as a later start reads that file back
// (apart from the identifier, which the file holds from the next save on).
TEST_F(SaveManagerTest, AStartWithoutAReadableFileHoldsWhatItsFileReadsBackAs) {
    // The damaged file is 17 bytes long, which is not a whole number of 16-byte blocks, so
    // decoding fails at once.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"no file", {}},
        {"damaged file, no backup", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (!bytes.empty()) WriteBytes("game.bin", bytes);
        SaveManager& first = Start();
        const Json written = ReadSave("game.bin");
        SaveManager again(folder, settings);
        again.Awake();
        EXPECT_EQ(first.System(), again.System());
        EXPECT_EQ(first.Config(), again.Config());
        SaveManager::GameData game = again.Game();
        // Each start makes its own GUID because the written file holds none yet. The identifiers
        // are then made equal so that the rest of the record can be compared.
        EXPECT_NE(game.Guid, first.Game().Guid);
        game.Guid = first.Game().Guid;
        EXPECT_EQ(first.Game(), game) << written.dump();
    }
}

TEST_F(SaveManagerTest, LoadRepairs) {
    struct Case {
        const char* name;
        Json game;
        std::vector<std::int32_t> equip;
        Weapons weapons;
    };
    // An empty weapon list gets a level 1 record for each equipped number and for 98. With {5, 7,
    // 9, 11} the record for 11 is made although the equipment is then cut to three. Once a weapon
    // is owned no records are added: {1, 2, 3} stay equipped with a record for 1 alone, and empty
    // equipment stays empty.
    const Case cases[] = {
        {"no game record", nullptr, {98}, {{98, 1}}},
        {"equipment without weapons", {{"EquipWeaponNo", {5, 7, 9}}}, {5, 7, 9}, {{5, 1}, {7, 1}, {9, 1}, {98, 1}}},
        {"four slots without weapons drop 98 from the equipment",
         {{"EquipWeaponNo", {5, 7, 9, 11}}},
         {5, 7, 9},
         {{5, 1}, {7, 1}, {9, 1}, {11, 1}, {98, 1}}},
        {"five slots keep the first three",
         {{"EquipWeaponNo", {1, 2, 3, 4, 5}}, {"WeaponList", {{{"No", 1}, {"Lv", 3}}}}},
         {1, 2, 3},
         {{1, 3}}},
        {"owned weapons, empty equipment, stay as they are",
         {{"EquipWeaponNo", Json::array()}, {"WeaponList", {{{"No", 4}, {"Lv", 7}}}}},
         {},
         {{4, 7}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json doc = Json::object();
        // A null game leaves the key out altogether, which is not the same document as one with a
        // null or empty record.
        if (!c.game.is_null()) doc["Game"] = c.game;
        WriteSave("game.bin", doc);
        SaveManager& s = Start();
        EXPECT_EQ(s.Game().EquipWeaponNo, c.equip);
        EXPECT_EQ(s.Game().WeaponList, c.weapons);
    }

    // The GUID: made when empty or null, kept when present.
    const std::pair<Json, bool> guids[] = {{"", false}, {nullptr, false}, {"kept-as-is", true}};
    for (const auto& [guid, kept] : guids) {
        WriteSave("game.bin", Json{{"Game", {{"Guid", guid}}}});
        SaveManager& s = Start();
        if (kept) {
            EXPECT_EQ(s.Game().Guid, guid.get<std::string>());
        } else {
            EXPECT_TRUE(IsGuidText(s.Game().Guid)) << guid;
        }
    }
    EXPECT_NE(SaveManager::NewGuid(), SaveManager::NewGuid());
}

TEST_F(SaveManagerTest, ResetSaveRenewsConfigAndGameButKeepsSystem) {
    SaveManager& s = Start();
    s.Config().IsSound = false;
    s.Game().PlayCount = 12;
    // The default is 1, so 0 is a visible change for the reset to undo.
    s.Game().ScenarioFlag.EventNo = 0;
    s.Game().WeaponList.push_back({3, 40});
    s.Game().EquipWeaponNo = {3};
    const std::string oldGuid = s.Game().Guid;
    ASSERT_TRUE(s.Save());
    const auto fileBefore = ReadBytes("game.bin");

    // Works on memory alone. The new game gets weapon 98 and a fresh GUID as on a first start,
    // while SaveCount keeps the 2 reached by the start and the save above.
    s.ResetSave();
    EXPECT_TRUE(s.Config().IsSound);
    EXPECT_EQ(s.Game().PlayCount, 0);
    EXPECT_EQ(s.Game().ScenarioFlag.EventNo, 1);
    EXPECT_EQ(s.Game().EquipWeaponNo, std::vector<std::int32_t>{98});
    EXPECT_EQ(s.Game().WeaponList, (Weapons{{98, 1}}));
    EXPECT_TRUE(IsGuidText(s.Game().Guid));
    EXPECT_NE(s.Game().Guid, oldGuid);
    EXPECT_EQ(s.System().SaveCount, 2);
    EXPECT_EQ(ReadBytes("game.bin"), fileBefore);  // nothing written until the next save
}

TEST_F(SaveManagerTest, WeaponLookupAndComputedAccessors) {
    SaveManager& s = Start();
    s.Game().WeaponList = {{4, 2}, {7, 5}, {4, 9}};
    ASSERT_NE(s.GetWeaponData(4), nullptr);
    EXPECT_EQ(s.GetWeaponData(4)->Lv, 2u);  // the first record with the number
    // The pointer refers to the record inside WeaponList, so the change shows in the list. As with
    // any vector element, adding weapons can invalidate it. A number that is not owned gives null.
    s.GetWeaponData(7)->Lv = 6;
    EXPECT_EQ(s.Game().WeaponList[1].Lv, 6u);
    EXPECT_EQ(s.GetWeaponData(98), nullptr);

    SaveManager::GameData& g = s.Game();
    // The index is the number less one, but not below 0: 12 gives 11, while 0 and -5 give 0 and so
    // read back as number 1.
    const std::pair<int, int> stageNos[] = {{0, 0}, {1, 0}, {-5, 0}, {2, 1}, {12, 11}};
    for (const auto& [no, index] : stageNos) {
        g.SetProgressStageNo(no);
        g.SetProgressPhaseNo(no);
        EXPECT_EQ(g.ProgressStageIndex, index) << no;
        EXPECT_EQ(g.ProgressPhaseIndex, index) << no;
        EXPECT_EQ(g.ProgressStageNo(), index + 1);
    }

    // Both amounts are beyond 64 bits, so they survive the save and reload only if they are kept
    // as digits throughout.
    g.SetCoin(App::CustomInteger("-12345678901234567890"));
    g.SetScore(App::CustomInteger("98765432109876543210"));
    ASSERT_TRUE(s.Save());
    SaveManager again(folder, settings);
    again.Awake();
    EXPECT_EQ(again.Game().Coin().ToString(), "-12345678901234567890");
    EXPECT_EQ(again.Game().Score().ToString(), "98765432109876543210");
}

TEST_F(SaveManagerTest, SetFirstRunDateOnlyOnce) {
    SaveManager& s = Start();
    s.SetFirstRunDate(std::chrono::system_clock::time_point{});  // 1970-01-01
    // The date is counted in 100-nanosecond ticks from 0001-01-01: 719162 days up to 1970 times
    // 864000000000 ticks a day. Zero means not set yet, which is why the second call changes
    // nothing.
    EXPECT_EQ(s.System().FirstRunDate, 621355968000000000);
    s.SetFirstRunDate(std::chrono::system_clock::now());
    EXPECT_EQ(s.System().FirstRunDate, 621355968000000000);
}

TEST_F(SaveManagerTest, SaveLocalBackupRotatesThreeGenerations) {
    SaveManager& s = Start();
    // Each round moves the older copies up by one, so after four rounds backups 0, 1 and 2 hold 4,
    // 3 and 2, and count 1 has dropped out. Save has to come first, since the backup copies the
    // file on disk and not the tree in memory.
    for (int play = 1; play <= 4; ++play) {
        s.Game().PlayCount = play;
        ASSERT_TRUE(s.Save());
        ASSERT_TRUE(s.SaveLocalBackup());
    }
    EXPECT_EQ(ReadSave("game.bin_0")["Game"]["PlayCount"], 4);
    EXPECT_EQ(ReadSave("game.bin_1")["Game"]["PlayCount"], 3);
    EXPECT_EQ(ReadSave("game.bin_2")["Game"]["PlayCount"], 2);
    EXPECT_FALSE(fs::exists(Path("game.bin_3")));
    EXPECT_EQ(ReadBytes("game.bin_0"), ReadBytes("game.bin"));

    fs::remove(Path("game.bin"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(s.SaveLocalBackup());  // needs game.bin
    EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(SaveManagerTest, IgnoreSaveWritesNothing) {
    SaveManager& s = Start();
    const auto before = ReadBytes("game.bin");
    // While the flag is set, Save returns false and leaves both the file and the count alone. The
    // change stays in memory and reaches the disk with the first save after the flag is cleared.
    s.SetIsIgnoreSave(true);
    s.Game().PlayCount = 5;
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(ReadBytes("game.bin"), before);
    EXPECT_EQ(s.System().SaveCount, 1);

    s.SetIsIgnoreSave(false);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(s.System().SaveCount, 2);
    EXPECT_EQ(ReadSave("game.bin")["Game"]["PlayCount"], 5);
}

// Four generations on disk: game.bin (PlayCount 5), game.bin_0 (4), game.bin_1 (3), game.bin_2 (2).
// Whatever is damaged, the progress that comes back is the newest intact one, nothing unreadable
// is lost, and the player is told.
TEST_F(SaveManagerTest, DamageCostsNoMoreThanTheNewestIntactGeneration) {
    using Notice = SaveManager::Notice;
    const auto enc = [&](const std::string& text) { return Core::SaveFile::Encode(text, settings.SaveKey, settings.SaveIV); };
    const auto good = [&](int plays) { return enc(GameWithPlayCount(plays).dump()); };
    // BitFlip, Truncated and Foreign break the file layer, and WrongType, OutOfRange and
    // DeepNesting decode well but must be refused by the JSON reader. Missing and Fifo leave no
    // ordinary file to read.
    enum Damage { Intact, Missing, BitFlip, Truncated, WrongType, OutOfRange, DeepNesting, Foreign, Fifo };
    // Makes one generation from scratch: removes the old entry, alters a good file in memory and
    // writes it. Missing and Fifo return before the write, as a write to a FIFO would wait for a
    // reader.
    const auto damage = [&](const std::string& name, Damage d, int plays) {
        const fs::path p = Path(name);
        fs::remove(p);
        std::vector<std::uint8_t> bytes = good(plays);
        switch (d) {
            case Intact: break;
            case Missing: return;
            // Byte 20 lies in the second cipher block. In CBC the flip garbles that whole block,
            // which holds the record head and the length prefix.
            case BitFlip: bytes[20] ^= 0x08; break;
            case Truncated: bytes.resize(bytes.size() - 7); break;
            case WrongType: bytes = enc(R"({"Game":{"PlayCount":"many"}})"); break;
            case OutOfRange: bytes = enc(R"({"Game":{"PlayCount":1,"ScenarioFlag":{"PhaseNo":-2147483648}}})"); break;
            // The brackets are never closed. Nesting this deep could exhaust the stack of a
            // recursive reader, so it has to end in an error and not in a crash.
            case DeepNesting: bytes = enc(R"({"Game":{"PlayCount":1,"Rank":)" + std::string(100000, '[')); break;
            case Foreign: bytes.assign(bytes.size(), 0xA5); break;
            // Opening a FIFO for reading normally waits for a writer, so a loader that treated it
            // as a plain file would hang.
            case Fifo: ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); return;
        }
        WriteBytes(name, bytes);
    };
    struct Case {
        const char* name;
        Damage file, b0, b1, b2;
        int plays;      // what comes back (0: a new game)
        Notice notice;
    };
    // Counts 5, 4, 3 and 2 identify the generation that was used. With nothing at all on disk a
    // new game is a plain first start and gives no notice, but when game.bin is missing and bad
    // backups remain, the player is told that it started anew.
    const Case cases[] = {
        {"all intact", Intact, Intact, Intact, Intact, 5, Notice::None},
        {"bit flip", BitFlip, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"truncated", Truncated, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"wrong type", WrongType, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"phase out of range", OutOfRange, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"nested 100000 deep", DeepNesting, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"a FIFO", Fifo, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"missing", Missing, Intact, Intact, Intact, 4, Notice::RestoredFromBackup},
        {"missing, newest backup bad", Missing, Foreign, Intact, Intact, 3, Notice::RestoredFromBackup},
        {"damaged, two backups bad", BitFlip, Truncated, WrongType, Intact, 2, Notice::RestoredFromBackup},
        {"damaged, backups missing", Truncated, Missing, Missing, Missing, 0, Notice::StartedAnew},
        {"everything bad", Foreign, BitFlip, Truncated, Foreign, 0, Notice::StartedAnew},
        {"missing, every backup bad", Missing, Foreign, Foreign, Foreign, 0, Notice::StartedAnew},
        {"first start", Missing, Missing, Missing, Missing, 0, Notice::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        damage("game.bin", c.file, 5);
        damage("game.bin_0", c.b0, 4);
        damage("game.bin_1", c.b1, 3);
        damage("game.bin_2", c.b2, 2);
        std::vector<std::uint8_t> damagedBytes;
        // Taken before the start, which moves the damaged file aside. A FIFO is left out because
        // reading it here would block.
        if (c.file != Missing && c.file != Fifo && c.file != Intact) damagedBytes = ReadBytes("game.bin");

        ::testing::internal::CaptureStderr();
        SaveManager& s = Start();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.Game().PlayCount, c.plays);
        EXPECT_EQ(s.TakeNotice(), c.notice);
        EXPECT_EQ(s.TakeNotice(), Notice::None);  // once
        // game.bin reads and holds what was loaded; backup 0 is a copy of it.
        ASSERT_TRUE(s.Reads(Path("game.bin")));
        EXPECT_EQ(ReadSave("game.bin")["Game"].value("PlayCount", 0), c.plays);
        // Holds for the intact case too, where backup 0 held 4 beforehand: a start that loads
        // progress also makes a backup.
        if (c.plays > 0) {
            EXPECT_EQ(ReadBytes("game.bin_0"), ReadBytes("game.bin"));
        }
        // The unreadable file is kept under a name a person can find.
        int aside = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            if (e.path().filename().string().rfind(SaveManager::DamagedPrefix, 0) != 0) continue;
            ++aside;
            if (!damagedBytes.empty()) {
                EXPECT_EQ(ReadBytes(e.path().filename().string()), damagedBytes);
            }
        }
        // Just the damaged game.bin is set aside, so rows with bad backups as well still count
        // one, and a missing game.bin counts none.
        EXPECT_EQ(aside, c.file == Missing || c.file == Intact ? 0 : 1);

        // Starting again finds the same progress, now with nothing to report.
        s.Game().PlayCount += 1;
        ASSERT_TRUE(s.Save());
        SaveManager& again = Start();
        EXPECT_EQ(again.Game().PlayCount, c.plays + 1);
        EXPECT_EQ(again.TakeNotice(), Notice::None);
    }
}

// A process saving in a loop is killed at random moments: every time, the data folder yields a
// save that reads, and the play count never goes back.
TEST_F(SaveManagerTest, KillDuringSavesLosesNothing) {
    // A fixed seed repeats the same delays in every run, though where the kill lands still depends
    // on the machine.
    std::mt19937 random(12345);
    int last = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // The child writes one byte into ready[1] after its first save, and the parent waits on
        // ready[0].
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child uses a manager of its own and leaves through _exit, so the test runner's
        // cleanup does not run a second time in the copied process.
        if (child == 0) {
            ::close(ready[0]);
            SaveManager s(folder, settings);
            s.Awake();
            for (int i = 0; i < 1000000; ++i) {
                // Counts on from what this child loaded, so the stored number grows from round to
                // round as long as no save is lost.
                s.Game().PlayCount = SaveManager::Add(s.Game().PlayCount, 1);
                s.Save();
                if (i % 4 == 0) s.SaveLocalBackup();
                // The kill waits for the first save, however slow the machine is.
                if (i == 0) {
                    const char byte = 1;
                    (void)!::write(ready[1], &byte, 1);
                    ::close(ready[1]);
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the first save is done. If the child died earlier the read would return 0,
        // but only because the parent has closed its own copy of the write end.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 15000)(random));
        ::kill(child, SIGKILL);
        // Waiting makes sure that the child is gone before the parent starts on the same folder,
        // and leaves no zombie behind. SIGKILL cannot be caught, so the child had no chance to
        // tidy up.
        int status = 0;
        ::waitpid(child, &status, 0);

        ::testing::internal::CaptureStderr();
        SaveManager& s = Start();
        const std::string err = ::testing::internal::GetCapturedStderr();
        // A kill must not even look like damage: no message and no notice, whatever the child left
        // half done.
        EXPECT_EQ(err, "");
        EXPECT_EQ(s.TakeNotice(), SaveManager::Notice::None);
        EXPECT_GE(s.Game().PlayCount, last);
        last = s.Game().PlayCount;
        // Dropped before the next fork, so the parent holds no manager while the next child writes
        // to the folder.
        save.reset();
    }
    // Without this the loop would also pass if no count had ever reached the disk.
    EXPECT_GT(last, 0);
}

TEST_F(SaveManagerTest, AnotherVersionCodeIsLoggedAndUsed) {
    WriteSave("game.bin", Json{{"System", {{"Version", 7}, {"SaveCount", 40}}}, {"Game", {{"PlayCount", 3}}}});
    ::testing::internal::CaptureStdout();
    SaveManager& s = Start();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ChangedVersionCodeSaveData\n");
    EXPECT_EQ(s.Game().PlayCount, 3);
    // The loaded version stays in memory as it was read; the current one, 1, is put in when
    // saving. The count goes on from 40 to 41, and the next start finds a matching version and
    // prints nothing.
    EXPECT_EQ(s.System().Version, 7);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadSave("game.bin")["System"]["Version"], 1);
    EXPECT_EQ(ReadSave("game.bin")["System"]["SaveCount"], 41);

    ::testing::internal::CaptureStdout();
    Start();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(SaveManagerTest, FailedWriteKeepsThePreviousFile) {
    SaveManager& s = Start();
    s.Game().PlayCount = 1;
    ASSERT_TRUE(s.Save());
    const auto before = ReadBytes("game.bin");

    struct Case {
        const char* name;
        void (*block)(const fs::path& folder);
        void (*unblock)(const fs::path& folder);
    };
    // The two rows stop a save at different points: the temporary file cannot be created, or it
    // cannot take the place of game.bin. In the second, the real file waits as kept.bin so that
    // unblock can put it back for the comparison.
    const Case cases[] = {
        {"temporary path taken by a folder",
         [](const fs::path& f) { fs::create_directory(f / "game.bin.tmp"); },
         [](const fs::path& f) { fs::remove(f / "game.bin.tmp"); }},
        {"save file replaced by a non-empty folder",
         [](const fs::path& f) {
             fs::rename(f / "game.bin", f / "kept.bin");
             fs::create_directories(f / "game.bin" / "x");
         },
         [](const fs::path& f) {
             fs::remove_all(f / "game.bin");
             fs::rename(f / "kept.bin", f / "game.bin");
         }},
    };
    // The loop variable has to stay a reference, because the notice check compares its address
    // with that of the first row. The first failure raises WriteFailed; the second follows with no
    // successful save between and raises nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.block(folder);
        s.Game().PlayCount = 2;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(s.Save());
        const std::string err = ::testing::internal::GetCapturedStderr();
        // One line for each failed save, so a repeated failure does not flood the log.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(s.System().SaveCount, 2);  // counts written saves only
        // The player is told once, not at every failed save.
        EXPECT_EQ(s.TakeNotice(), &c == &cases[0] ? SaveManager::Notice::WriteFailed : SaveManager::Notice::None);
        c.unblock(folder);
        // After unblocking, the old file is unchanged and no temporary file is left, whichever
        // step failed.
        EXPECT_EQ(ReadBytes("game.bin"), before);
        EXPECT_FALSE(fs::exists(Path("game.bin.tmp")));
    }

    // The game goes on and the next save succeeds; a stale temporary file is simply replaced.
    WriteBytes("game.bin.tmp.unused", {1});
    fs::rename(Path("game.bin.tmp.unused"), Path("game.bin.tmp"));
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadSave("game.bin")["Game"]["PlayCount"], 2);
    // The start and the first save made 2, and the failed attempts added nothing.
    EXPECT_EQ(ReadSave("game.bin")["System"]["SaveCount"], 3);
    EXPECT_FALSE(fs::exists(Path("game.bin.tmp")));
}

TEST_F(SaveManagerTest, MissingDataFolderIsCreatedOnSave) {
    // Changed before Start because the manager takes the folder when it is built. Two levels are
    // missing, so creating just the last one would not do.
    folder /= "nested/orbitvolley";
    SaveManager& s = Start();
    EXPECT_EQ(s.System().SaveCount, 1);
    EXPECT_TRUE(fs::exists(Path("game.bin")));
}

TEST_F(SaveManagerTest, CountersSaturateAtTheInt32Limits) {
    // The sum is held at the limit it would pass: 2147483646 + 5 gives 2147483647, where plain
    // signed addition would overflow.
    const struct {
        std::int32_t counter, by, expected;
    } cases[] = {
        {5, 1, 6},
        {2147483647, 1, 2147483647},
        {2147483646, 5, 2147483647},
        {-2147483647 - 1, -1, -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveManager::Add(c.counter, c.by), c.expected) << c.counter << " + " << c.by;

    // A save at the limit reads, and saving it again keeps it readable.
    WriteSave("game.bin", Json{{"Game", {{"PlayCount", 2147483647}, {"PresentInterval", 2147483647}}},
                               {"System", {{"SaveCount", 2147483647}}}});
    SaveManager& s = Start();
    EXPECT_EQ(s.Game().PlayCount, 2147483647);
    s.Game().PlayCount = SaveManager::Add(s.Game().PlayCount, 1);
    ASSERT_TRUE(s.Save());
    // The counter that Save raises by itself has to saturate too. Wrapped round it would be
    // negative, and a negative SaveCount is refused on reading, so the next start would lose the
    // file.
    EXPECT_EQ(s.System().SaveCount, 2147483647);
    EXPECT_EQ(Start().Game().PlayCount, 2147483647);
}
