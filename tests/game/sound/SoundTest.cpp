/*
 * Tests the sound manager without a game scene: music cross-fades, effect pools and their spacing,
 * muting and the single-instance rule. Make builds a manager with hand-filled pools, and the tests
 * then alternate requests with Step, since fades and spacing advance with the frames, sixty to a
 * second. PlaySe answers with the index of the player it started, or -1 when the request is
 * dropped, and most checks rest on that.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/save/SaveManager.h"
#include "game/save/SaveManagerComponent.h"
#include "game/sound/SoundManager.h"
#include <filesystem>
#include "tests/support/TestWorld.h"

using App::SoundManager;
using Bgm = App::SoundManager::Bgm;
using Se = App::SoundManager::Se;

namespace {

class SoundTest : public ovtest::WorldTest {
protected:
    SoundManager* Make(int enemyDiePlayers = 2, bool everyEffect = false) {
        auto* go = engine::GameObject::Create("Sound");
        // The pools are filled after AddComponent but before EndBatch, so the manager is complete
        // when the batch closes.
        engine::World::BeginBatch();
        auto* s = go->AddComponent<SoundManager>();
        for (const char* name : {"Menu", "FirstHalf", "Boss1", "LatterHalf", "Boss2", "Op", "Ed"})
            s->_PoolBgm.push_back({std::string("bgm/") + name, 1});
        // An effect value is its position in this pool, so the names must keep the order of the
        // effect values.
        for (const char* name : {"Decide", "Cancel", "EnemyDie", "GachaPush", "GachaResult"})
            s->_PoolSe.push_back({std::string("se/") + name, std::string(name) == "EnemyDie" ? enemyDiePlayers : 1});
        while (everyEffect && s->_PoolSe.size() < std::size_t(SoundManager::SeCount)) s->_PoolSe.push_back({"se/Hit", 4});
        engine::World::EndBatch(go);
        return s;
    }
    // A missing or stopped source reads as 0, the same as a playing one turned down to 0. Tests
    // that care about the difference ask isPlaying themselves.
    static float Volume(const SoundManager* s, int channel) {
        auto* src = s->Channel(channel).Source.get();
        return src && src->isPlaying() ? src->volume() : 0.f;
    }
};

}  // namespace

TEST_F(SoundTest, SameMusicIsNeverRestartedAndSwitchesCrossFade) {
    auto* s = Make();
    s->PlayBgm(Bgm::FirstHalf, 1.f);
    Step(60);
    int channel = s->CurrentBgmIndex();
    EXPECT_NEAR(Volume(s, channel), 1.f, 1e-4f);
    s->PlayBgm(Bgm::FirstHalf, 1.f);
    EXPECT_EQ(s->CurrentBgmIndex(), channel) << "the same music changes nothing";

    s->PlayBgm(Bgm::Boss1, 1.f);
    EXPECT_EQ(s->PlayingBgm(), int(Bgm::Boss1));
    EXPECT_NE(s->CurrentBgmIndex(), channel);
    Step(30);  // half-way: one fades out while the other fades in
    EXPECT_NEAR(Volume(s, channel), 0.5f, 0.02f);
    EXPECT_NEAR(Volume(s, s->CurrentBgmIndex()), 0.5f, 0.02f);
    // With the 30 frames above this makes 61, one past the one-second fade, so the old source has
    // had a frame in which to stop.
    Step(31);
    EXPECT_FALSE(s->Channel(channel).Source->isPlaying()) << "the old music stops at the end of its fade";
    EXPECT_NEAR(Volume(s, s->CurrentBgmIndex()), 1.f, 1e-4f);
}

TEST_F(SoundTest, StopAndMuteFollowTheSoundSetting) {
    auto* s = Make();
    s->PlayBgm(Bgm::Menu, 0.f);
    Step();
    EXPECT_NEAR(Volume(s, s->CurrentBgmIndex()), 1.f, 1e-4f);
    s->SetSoundSetting(true);
    Step();
    EXPECT_EQ(Volume(s, s->CurrentBgmIndex()), 0.f);
    EXPECT_EQ(s->PlaySe(Se::Decide), -1) << "effects muted";
    s->SetSoundSetting(false);
    // Decide has one player in this pool: the first request takes index 0, and the next finds
    // nothing free.
    EXPECT_EQ(s->PlaySe(Se::Decide), 0);
    EXPECT_EQ(s->PlaySe(Se::Decide), -1) << "the only player is busy: dropped";
    EXPECT_TRUE(s->IsPlayingSe(Se::Decide, 0));
    s->StopSe(Se::Decide, 0);
    EXPECT_FALSE(s->IsPlayingSe(Se::Decide, 0));
    // Values below and above the pool are refused with -1 rather than used as an index.
    EXPECT_EQ(s->PlaySe(-1), -1);
    EXPECT_EQ(s->PlaySe(99), -1);
    s->StopBgm(-1, 0.f);
    EXPECT_EQ(s->PlayingBgm(), -1);
    Step();
    EXPECT_EQ(Volume(s, 0) + Volume(s, 1), 0.f);
}

TEST_F(SoundTest, EnemyDeathSoundStartsOncePerThreeFrames) {
    auto* s = Make(2);
    Step();
    int started = 0;
    // Ten requests fall in one frame. The second player is free throughout, so the nine refusals
    // come from the spacing and not from a full pool.
    for (int i = 0; i < 10; ++i)
        if (s->PlaySe(Se::EnemyDie) >= 0) ++started;
    EXPECT_EQ(started, 1);
    Step(2);
    EXPECT_EQ(s->PlaySe(Se::EnemyDie), -1) << "still inside the three frames";
    Step();
    EXPECT_EQ(s->PlaySe(Se::EnemyDie), 1) << "the first player still plays: the second one is used";
}

TEST_F(SoundTest, ASecondCopyDestroysItself) {
    auto* first = Make();
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle and could
    // not be tested.
    engine::Ref<SoundManager> second(Make());
    Step();
    EXPECT_FALSE(second) << "destroyed";
    EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(SoundTest, TheSavedSoundSwitchMutesAtStart) {
    // The process id keeps parallel runs apart, and clearing first removes what an earlier process
    // with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("ov-sound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::World::BeginBatch();
    auto* go = engine::GameObject::Create("SaveManager");
    go->AddComponent<App::SaveManagerComponent>()->_DataPath = dir.string();
    engine::World::EndBatch(go);
    ASSERT_NE(App::SaveManager::Instance(), nullptr);
    // The switch must be off before Make, because the manager is expected to take it from the save
    // when it starts.
    App::SaveManager::Instance()->Config().IsSound = false;
    auto* s = Make();
    Step();
    EXPECT_TRUE(s->IsDisable());
    EXPECT_EQ(s->BgmConfigVolume(), 0.f);
    // The world goes first, so its save objects no longer exist when their folder is deleted.
    engine::World::Reset();
    std::filesystem::remove_all(dir);
}

TEST_F(SoundTest, RepeatingEffectsStartAFewTimesASecondAtMostHoweverOftenAsked) {
    auto* s = Make(2, true);
    Step();
    struct Case {
        Se se;
        int atMostPerSecond;
    };
    // Asked twenty times a frame for two seconds, as a storm of shells would.
    for (const Case c : {Case{Se::Shot, 7}, Case{Se::Shot3, 7}, Case{Se::Hit, 8}, Case{Se::Coin, 10}, Case{Se::Laser, 4},
                         Case{Se::Damage, 4}, Case{Se::Tick, 2}, Case{Se::BossDie, 5}}) {
        // 120 frames with 20 requests make 2400 requests per effect. For Shot the bounds are 2 * 7
        // - 3 = 11 and 2 * 7 = 14 starts; for Tick the lower formula gives 1, so the fixed minimum
        // of 2 decides.
        int started = 0;
        for (int frame = 0; frame < 120; ++frame) {
            for (int i = 0; i < 20; ++i)
                if (s->PlaySe(c.se) >= 0) ++started;
            Step();
        }
        EXPECT_GE(started, 2) << int(c.se) << ": the effect still sounds";
        EXPECT_LE(started, 2 * c.atMostPerSecond) << int(c.se);
        EXPECT_GE(started, 2 * c.atMostPerSecond - 3) << int(c.se) << ": spaced, not dropped for good";
    }
    // The voices of the three slots are spaced each on its own.
    Step(30);
    // Half a second of silence has let the spacing run out, so all three voices may start in the
    // same frame. A second Shot at once is refused, though Shot has four players here.
    EXPECT_GE(s->PlaySe(Se::Shot), 0);
    EXPECT_GE(s->PlaySe(Se::Shot2), 0);
    EXPECT_GE(s->PlaySe(Se::Shot3), 0);
    EXPECT_EQ(s->PlaySe(Se::Shot), -1);
    EXPECT_EQ(SoundManager::ShotVoice(0), Se::Shot);
    // Slot 4 shares the second voice, which fits slots wrapping around three voices: 4 modulo 3 is
    // 1.
    EXPECT_EQ(SoundManager::ShotVoice(4), Se::Shot2);

    // A muted request does not use up the spacing: the first one after unmuting plays.
    Step(30);
    s->SetSoundSetting(true);
    // Were this refused request to start the Hit spacing, the request right after unmuting, in the
    // same frame, would be refused too.
    EXPECT_EQ(s->PlaySe(Se::Hit), -1);
    s->SetSoundSetting(false);
    EXPECT_GE(s->PlaySe(Se::Hit), 0);
    // The menu effects keep the design's rule: a free player always answers.
    EXPECT_EQ(SoundManager::MinInterval(Se::Decide), 0.0);
}
