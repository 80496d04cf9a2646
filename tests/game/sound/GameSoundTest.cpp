/*
 * Runs the real scenes frame by frame and counts the effects that start, so sounds are checked as
 * results of play rather than as calls. StartPlay brings the game to a running play, the tests
 * then cause an event such as a hit, a timeout or a gacha pull, and Listen steps the world and
 * reports the starts. Listen remembers the player states between calls, so the order of stepping
 * and listening affects the counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/flow/CountDown.h"
#include "game/flow/GameController.h"
#include "game/player/UnitPlayer.h"
#include "game/unit/UnitEnemyBase.h"
#include "game/save/SaveManager.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiExtension.h"
#include "game/view/Gacha.h"
#include "game/tables/WeaponManager.h"
#include "engine/ui/RectTransform.h"
#include <algorithm>
#include "tests/support/GameSceneWorld.h"
#include "tests/support/ReturningPlayer.h"
#include "tests/support/SkipTutorial.h"

using namespace engine;
using App::GameStatus;
using App::SoundManager;
using Se = App::SoundManager::Se;

namespace {

// The file of each effect, in the order of the effect values.
const char* const kSeClips[] = {"Decide", "Cancel", "EnemyDie", "GachaPush", "GachaResult", "BossAppear", "BossDie",
                                "Special1", "Special2", "Special3", "Shot", "Shot2", "Shot3", "Laser", "Hit",
                                "Damage", "Coin", "Tick", "LevelUp", "RevealR", "RevealSR", "RevealSSR",
                                "StageClear", "TimeUp"};
// Ties the list to the effect values: adding an effect without its clip name here stops the build.
static_assert(std::size(kSeClips) == std::size_t(SoundManager::SeCount));

class GameSoundTest : public ovtest::GameSceneWorldTest {
protected:
    void SetUp() override {
        GameSceneWorldTest::SetUp();
    }
    static SoundManager* Sound() { return SoundManager::Instance(); }
    // Steps `frames` frames and counts the starts of each effect (a player that was silent at the
    // end of the previous frame and plays now).
    std::map<Se, int> Listen(int frames) {
        std::map<Se, int> starts;
        for (int f = 0; f < frames; ++f) {
            Step();
            // Watches player slots 0 to 3 of an effect; a start in a higher slot would go
            // uncounted.
            for (int se = 0; se < SoundManager::SeCount; ++se)
                for (int i = 0; i < 4; ++i) {
                    const bool now = Sound()->IsPlayingSe(Se(se), i);
                    // A slot seen for the first time counts as silent. The map outlives the call,
                    // so an effect still ringing from the previous Listen is not counted twice,
                    // while one that began during a plain Step is counted by the next Listen if it
                    // still plays.
                    bool& was = playing_[{se, i}];
                    if (now && !was) ++starts[Se(se)];
                    was = now;
                }
        }
        return starts;
    }
    // A returning player's play, started by a tap on the prompt.
    void StartPlay(bool muted = false) {
        // A failed ASSERT in this helper returns from the helper alone; the calling test goes on.
        ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
        Step(2);
        Sound()->SetSoundSetting(muted);
        ovtest::SkipTutorial();  // a returning player
        auto& game = App::SaveManager::Instance()->Game();
        game.PlayCount = 3;
        game.ScenarioFlag.EventNo = 0;
        game.ScenarioFlag.PhaseNo = 2;
        App::GameController::Instance()->SendStatus(GameStatus::Retry);
        Step(5);
        // Press and release go into separate frames, so the game sees a held pointer for one frame
        // before it is let go.
        Input::Inject({PointerEvent::Kind::Down, {540, 700}});
        Step();
        Input::Inject({PointerEvent::Kind::Up, {540, 700}});
        Step();
    }
    std::map<std::pair<int, int>, bool> playing_;
};

}  // namespace

TEST_F(GameSoundTest, BothScenesPoolEveryEffectUnderItsOwnValue) {
    for (const char* scene : {"Game", "Boot"}) {
        // Clears the previous scene, so the lookup below cannot find that scene's manager.
        World::Reset();
        ASSERT_NE(SceneManager::LoadSceneNow(scene), nullptr) << scene;
        auto* sound = FindObjectOfType<SoundManager>(true);
        ASSERT_NE(sound, nullptr) << scene;
        ASSERT_EQ(sound->_PoolSe.size(), std::size(kSeClips)) << scene;
        for (std::size_t i = 0; i < std::size(kSeClips); ++i)
            EXPECT_EQ(sound->_PoolSe[i].Clip.path(), std::string("se/") + kSeClips[i]) << scene << " effect " << i;
    }
}

TEST_F(GameSoundTest, EachMomentOfAPlaySoundsItsEffect) {
    testing::internal::CaptureStdout();
    StartPlay();
    auto* gc = App::GameController::Instance();
    // 600 frames are ten seconds at sixty a second, hence the upper bound of 10 * 7 = 70 starts
    // for a voice limited to seven a second.
    auto heard = Listen(600);
    EXPECT_GT(heard[Se::Shot], 20) << "the first slot's voice while the weapons fire";
    EXPECT_LE(heard[Se::Shot], 10 * 7) << "spaced";
    EXPECT_EQ(heard[Se::Shot2] + heard[Se::Shot3], 0) << "one weapon equipped: one voice";
    EXPECT_EQ(heard[Se::Damage] + heard[Se::Tick], 0);

    // Shells on an enemy: a hit that leaves it alive ticks, a thousand of them in one frame tick
    // once; the last one pops it.
    auto enemies = FindObjectsOfType<App::UnitEnemyBase>();
    ASSERT_FALSE(enemies.empty());
    App::UnitEnemyBase* enemy = enemies.front();
    // Zero damage leaves the enemy alive, and the ids 1 to 1000 make these separate shells. All of
    // them land before the next frame, so a single Hit start shows that the requests were merged.
    for (int id = 1; id <= 1000; ++id) enemy->OnDamage(App::DamageParameter(App::CustomInteger(0), id, {0.f, 0.f}));
    heard = Listen(2);
    EXPECT_EQ(heard[Se::Hit], 1);
    EXPECT_EQ(heard[Se::EnemyDie], 0);
    // Damage of 1 followed by sixty zeros kills whatever health the enemy has, and id 5000 lies
    // outside the ids used above.
    enemy->OnDamage(App::DamageParameter(App::CustomInteger::Parse("1" + std::string(60, '0')), 5000, {0.f, 0.f}));
    EXPECT_EQ(Listen(2)[Se::EnemyDie], 1);

    // The craft touches an enemy: the damage sound, once.
    auto* craft = FindObjectOfType<App::UnitPlayer>();
    ASSERT_NE(craft, nullptr);
    // A bare tagged object stands in for an enemy, and the trigger handler is called directly, so
    // the test does not depend on the physics step finding a contact.
    auto* other = GameObject::Create("Enemy");
    other->SetTag("Unit/Enemy");
    other->AddComponent<Rigidbody2D>();
    craft->OnTriggerEnter2D(other->AddComponent<CircleCollider2D>(0.2f));
    EXPECT_EQ(Listen(2)[Se::Damage], 1);

    // The last five seconds tick once each, then time runs out.
    auto* countDown = GameObject::FindWithTag("CountDown")->GetComponent<App::CountDown>();
    // From 5.5 seconds the timer passes 5, 4, 3, 2 and 1, which gives five ticks. The 360 frames
    // below last six seconds, half a second more than it needs to run out.
    countDown->_Timer.SetValue(5.5f);
    std::vector<GameStatus> statuses;
    gc->StreamStatus().Subscribe([&](const GameStatus& s) { statuses.push_back(s); }).AddTo(gc);
    heard = Listen(360);
    EXPECT_EQ(heard[Se::Tick], 5);
    EXPECT_EQ(heard[Se::TimeUp], 1);
    ASSERT_FALSE(statuses.empty());
    // The first status sent after subscribing must be GameOver, so no other status may come before
    // it.
    EXPECT_EQ(statuses.front(), GameStatus::GameOver);
    // The game-over screen counts the coins up with the coin sound.
    EXPECT_GT(gc->StreamCoin().Value(), 0);
    // Coins must have been earned in the play above, otherwise there would be nothing to count up
    // and no sound to hear.
    EXPECT_GT(Listen(150)[Se::Coin], 0);
    testing::internal::GetCapturedStdout();
}

TEST_F(GameSoundTest, TheSoundSwitchSilencesEveryEffect) {
    testing::internal::CaptureStdout();
    StartPlay(true);
    auto heard = Listen(300);
    int total = 0;
    for (auto& [se, n] : heard) total += n;
    EXPECT_EQ(total, 0);
    Sound()->SetSoundSetting(false);
    // The same play goes on unmuted, which proves that the earlier silence came from the switch
    // and not from weapons that never fired.
    EXPECT_GT(Listen(60)[Se::Shot], 0);
    testing::internal::GetCapturedStdout();
}

TEST_F(GameSoundTest, AGachaPullWhirsSparklesAndTellsItsRarity) {
    testing::internal::CaptureStdout();
    ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);
    ovtest::ReturningPlayer();  // a new save would open with the story and the tutorial
    Step(2);
    ovtest::SkipTutorial();
    auto& game = App::SaveManager::Instance()->Game();
    game.PlayCount = 3;
    game.GachaCount = 5;
    game.CoinString = "1" + std::string(40, '0');
    ASSERT_NE(SceneManager::LoadSceneNow("Game"), nullptr);  // everybody reads the prepared save
    Step(3);
    App::GameController::Instance()->SendStatus(GameStatus::GameOver);
    Step(2);
    // This is a copy, unlike the reference taken after the pull, so the two lists can be compared
    // once the save has changed.
    const auto before = App::SaveManager::Instance()->Game().WeaponList;
    App::UIManager::Instance()->Show("Gacha");
    // The counts are dropped on purpose: these frames let the screen open and record which players
    // already sound, so that they do not show up as starts of the pull.
    Listen(30);
    auto* gacha = FindObjectOfType<App::View::Gacha>(true);
    auto* lever = Core::UI::FindInTree(gacha->RootObject(), "ButtonGacha");
    ASSERT_NE(lever, nullptr);
    const Vec2 at = static_cast<RectTransform*>(lever->transform())->screenRect().center();
    Input::Inject({PointerEvent::Kind::Down, at});
    Step();
    // No Step follows the release, so Listen handles it in its first frame and the lever's own
    // sound is counted.
    Input::Inject({PointerEvent::Kind::Up, at});
    auto heard = Listen(240);
    EXPECT_EQ(heard[Se::GachaPush], 1);
    EXPECT_EQ(heard[Se::GachaResult], 1);
    EXPECT_EQ(heard[Se::RevealR] + heard[Se::RevealSR] + heard[Se::RevealSSR], 1) << "one rarity sting per pull";
    // The sting is the drawn weapon's rarity (a new weapon, or a refund of an owned one).
    const auto& after = App::SaveManager::Instance()->Game().WeaponList;
    // A pull that refunds an owned weapon adds no new number, so the body is skipped and the check
    // of one sting in total is what remains.
    for (const auto& w : after)
        if (std::none_of(before.begin(), before.end(), [&](const auto& b) { return b.No == w.No; })) {
            const auto data = App::WeaponManager::GetWeaponData(w.No, 1);
            ASSERT_TRUE(data && data->Weapon());
            // Rarities other than SSR and SR fall through to the R sting.
            const Se expected = data->Weapon()->Rarity == App::Rarity::SSR  ? Se::RevealSSR
                                : data->Weapon()->Rarity == App::Rarity::SR ? Se::RevealSR
                                                                            : Se::RevealR;
            EXPECT_EQ(heard[expected], 1);
        }
    testing::internal::GetCapturedStdout();
}
