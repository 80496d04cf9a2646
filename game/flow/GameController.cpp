/*
 * Keeps the numbers of one play and connects them to the save data and to the subscribers of its
 * streams. Awake loads the balance, stage index and equipment; Start installs the subscriptions
 * and then sends the first Init. From there the status stream drives the play: Init clears the
 * play's numbers, GameOver settles score and coins, and Retry reloads the stage index and sends
 * Init again. Equipment and weapon methods look parameters up by stored number and level, update
 * the lists in memory and then publish the result.
 */
#include "game/flow/GameController.h"

#include "engine/physics/Physics2D.h"
#include "game/base/Layer.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/GameObject.h"
#include "game/ad/AdBanner.h"
#include "game/base/Utility.h"
#include "game/save/SaveManager.h"
#include "game/services/Attribution.h"
#include "game/sound/SoundManager.h"
#include "game/tables/WeaponManager.h"

namespace App {

namespace {

// Gives -1 for a weapon without table data, the same value EquipData::WeaponNo gives for an empty
// slot.
int WeaponNoOf(const WeaponParameter& weapon) { return weapon.Weapon() ? weapon.Weapon()->No : -1; }

}  // namespace

// Both enemy rates start at 1, so they are neutral factors until a phase sets them.
GameController::GameController()
    : _EnemyVitilityRate(1),
      _EnemyScoreRate(1),
      _StreamStageIndex(0),
      _StreamCrashedEnemyCount(0),
      _StreamWeaponGauge(0.f),
      _StreamBossVitality(1.f),
      _StreamPhaseEnemyNum(0),
      _PhaseSkipScore(0) {}

// The save manager can be absent, so callers test the pointer before using it.
SaveManager* GameController::Save() const { return SaveManager::Instance(); }

int GameController::Id() {
    if (!_Id) _Id = GetComponent<IID>();  // added after the controller
    return _Id ? _Id->GetID() : 0;
}

void GameController::Awake() {
    // Enemies never touch enemies, shells never touch shells: only the pairs that matter make contacts.
    engine::Physics2D::IgnoreLayerCollision(Layer::Number(Layer::Body), Layer::Number(Layer::Body), true);
    engine::Physics2D::IgnoreLayerCollision(Layer::Number(Layer::Attack), Layer::Number(Layer::Attack), true);
    _Id = GetComponent<IID>();
    _StreamScore.SetValue(CustomInteger(0));
    SaveManager* save = Save();
    // A damaged save may hold a negative balance: nothing can be bought with less than nothing.
    _StreamTotalCoin.SetValue(save ? CustomInteger::Max(save->Game().Coin(), CustomInteger(0)) : CustomInteger(0));
    _StreamCoin.SetValue(CustomInteger(0));
    _PhaseSkipScore = CustomInteger(0);
    _StreamStageIndex.SetValue(save ? save->Game().ProgressStageIndex : 0);
    if (save) {
        // The position in the stored list is the slot. A number that occurs twice maps to its
        // first position: a stored 5, 5, 7 applies weapon 5 to slot 0 twice and weapon 7 to slot
        // 2. The list is copied because a subscriber that calls SaveWeaponData would clear the
        // stored one during the loop.
        const auto equipped = save->Game().EquipWeaponNo;
        for (const int no : equipped) {
            const auto first = std::find(equipped.begin(), equipped.end(), no);
            ApplyEquip(static_cast<int>(first - equipped.begin()), no);
        }
    }
}

void GameController::Start() {
    // 1. The status stream.
    StreamStatus()
        .Subscribe([this](const GameStatus& status) {
            switch (status) {
                case GameStatus::Init:
                    // Clears the numbers of the play; the total balance carries over.
                    _StreamScore.SetValue(CustomInteger(0));
                    _StreamCoin.SetValue(CustomInteger(0));
                    _StreamCrashedEnemyCount.SetValue(0);
                    _StreamBossVitality.SetValue(1.f);
                    _BonusEnemyCoin = CustomInteger(0);
                    _PhaseSkipScore = CustomInteger(0);
                    isStageCleared_ = false;
                    Utility::Log("GameStatus Init");
                    break;
                case GameStatus::GameOver:
                    Utility::Log("GameStatus GameOver");
                    // Settles first, then forgets the bosses, so that rates left from this play do
                    // not enter the next play's sum.
                    ConfirmParameter();
                    _BossId.clear();
                    Ad::AdBanner::Hide();
                    Ad::AdRectangle::Show();
                    break;
                default: break;
            }
        })
        .AddTo(this);
    StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Play; })
        .DelayFrame(1)
        .Subscribe([](const GameStatus&) { Utility::Log("GameStatus Play"); })
        .AddTo(this);
    // Waits a frame so that the Retry subscribers have finished before Init goes out. The stage
    // index is set before Init because the stage manager prepares the stage whose index it
    // received last.
    StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Retry; })
        .DelayFrame(1)
        .Subscribe([this](const GameStatus&) {
            Utility::Log("GameStatus Retry");
            if (SaveManager* save = Save()) _StreamStageIndex.SetValue(save->Game().ProgressStageIndex);
            SendStatus(GameStatus::Init);
            Ad::AdBanner::Show();
            Ad::AdRectangle::Hide();
        })
        .AddTo(this);

    // 2. Stage clear.
    StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::StageClear; })
        .Subscribe([this](const GameEvent&) {
            // StageClear resets the stored phase to 0; the flag then keeps later gauge values from
            // overwriting it until the next Init.
            StageClear();
            isStageCleared_ = true;
        })
        .AddTo(this);

    // 3. Phase skip.
    StreamPhaseSkip().Subscribe([this](const PhaseSkipData& d) { _PhaseSkipScore = d.Score; }).AddTo(this);

    // 4. Phase gauge: the progress to store with the next save.
    StreamPhaseGauge()
        .Where([this](const View::PhaseGaugeData&) { return !isStageCleared_; })
        .Subscribe([this](const View::PhaseGaugeData& d) {
            if (SaveManager* save = Save()) save->Game().ProgressPhaseIndex = d.CurrentPhaseIndex;
        })
        .AddTo(this);

    // 5. The equipment, 6. the owned weapons, 7. music.
    const auto equips = _EquipData;
    // Repeats the equipment that Awake published before Start methods could subscribe. The loop
    // runs over a copy, since a subscriber may equip something and so change _EquipData.
    for (const auto& e : equips) _StreamEquip.OnNext(e);
    ApplyWeaponList(-1);
    SetSound();
    // The hook runs before the first Init, so subscriptions it makes still receive it.
    if (OnStarted) OnStarted(*this);

    // 8. The first play.
    SendStatus(GameStatus::Init);
    // 9.
    Ad::AdBanner::Show();
}

SoundManager::Bgm GameController::PhaseBgm(const View::PhaseGaugeData& d) {
    // A boss phase that is not listed counts as never reached.
    const int c = d.CurrentPhaseIndex;
    // With boss phases 4 and 9, phases 0 to 3 play FirstHalf, 4 plays Boss1, 5 to 8 play
    // LatterHalf, and 9 onwards plays Boss2. The entries must be in ascending order.
    const auto& b = d.BossPhaseIndex;
    if (b.empty() || c < b[0]) return SoundManager::Bgm::FirstHalf;
    if (c == b[0]) return SoundManager::Bgm::Boss1;
    if (b.size() < 2 || c < b[1]) return SoundManager::Bgm::LatterHalf;
    return SoundManager::Bgm::Boss2;
}

void GameController::SetSound() {
    if (!SoundManager::Instance()) return;
    struct Rules {
        bool playing = false;
        std::optional<View::PhaseGaugeData> phase;
    };
    // The subscriptions below share this state, and their captures keep it alive. While playing is
    // true, the music follows the phase gauge.
    auto rules = std::make_shared<Rules>();
    auto playPhase = [rules] {
        if (auto* sound = SoundManager::Instance())
            sound->PlayBgm(rules->phase ? PhaseBgm(*rules->phase) : SoundManager::Bgm::FirstHalf, 1.f);
    };
    StreamStatus()
        .Subscribe([this, rules, playPhase](const GameStatus& status) {
            auto* sound = SoundManager::Instance();
            if (!sound) return;
            if (status == GameStatus::Init) {
                SaveManager* save = Save();
                // With a scenario event number set, the running music is left alone.
                if (save && save->Game().ScenarioFlag.EventNo == 0) {
                    sound->StopBgm(-1, 1.f);
                    rules->playing = false;
                }
            } else if (status == GameStatus::GameOver) {
                // After a stage clear playing is already false, so GameOver does not start the
                // menu music; StageClearEventFinished does.
                if (rules->playing) sound->PlayBgm(SoundManager::Bgm::Menu, 6.f);
                rules->playing = false;
            } else if (status == GameStatus::Play) {
                rules->playing = true;
                playPhase();
            }
        })
        .AddTo(this);
    StreamEvent()
        .Subscribe([rules](const GameEvent& ev) {
            auto* sound = SoundManager::Instance();
            if (!sound) return;
            if (ev == GameEvent::StageClear) {
                sound->StopBgm(-1, 1.f);
                rules->playing = false;
            } else if (ev == GameEvent::StageClearEventFinished) {
                sound->PlayBgm(SoundManager::Bgm::Menu, 1.f);
            }
        })
        .AddTo(this);
    StreamPhaseGauge()
        .Subscribe([rules, playPhase](const View::PhaseGaugeData& d) {
            // Remembered even while no phase music plays, so that Play starts with the track of
            // the latest phase.
            rules->phase = d;
            if (rules->playing) playPhase();
        })
        .AddTo(this);
}

// The order matters: the score is raised to its floor before coins are derived from it, and the
// new totals are what goes into the save. Without a save the streams still receive the result.
void GameController::ConfirmParameter() {
    SaveManager* save = Save();
    if (save) save->Game().PlayCount = SaveManager::Add(save->Game().PlayCount, 1);
    if (_LowestScore) _StreamScore.SetValue(CustomInteger::Max(Score(), *_LowestScore));
    if (_Asset) {
        // The minimum of 1 covers the score part alone, and the bonus coin comes on top. With a
        // rate of 0.5, a score of 200 and a bonus of 30 the reward is 130; with a score of 0 it is
        // 31.
        const CustomInteger reward = CustomInteger::Max(Score() * _Asset->ScoreToCoinRate, CustomInteger(1)) + _BonusEnemyCoin;
        _StreamCoin.SetValue(Coin() + reward);
        _StreamTotalCoin.SetValue(TotalCoin() + reward);
    }
    if (!save) return;
    auto& game = save->Game();
    game.SetCoin(TotalCoin());
    game.SetScore(game.Score() + Score());
    // Counts settled plays for IsPresent; CalcPresent sets it back to 0.
    game.PresentInterval = SaveManager::Add(game.PresentInterval, 1);
    save->Save();
}

void GameController::CalcTutorialBonus() {
    const int bonus = _Asset ? _Asset->TutorialCoin : 0;
    // Changes the streams without storing anything; the next method that passes TotalCoin to the
    // save stores the bonus too.
    _StreamCoin.SetValue(Coin() + bonus);
    _StreamTotalCoin.SetValue(TotalCoin() + bonus);
}

bool GameController::IsPresent() const {
    SaveManager* save = Save();
    const int counter = save ? save->Game().PresentInterval : 0;
    const int interval = _Asset ? _Asset->PresentInterval : 0;
    // An interval of 0 must not reach the modulo. With an interval of 3, counters 0, 3 and 6
    // qualify.
    if (interval == 0) return counter == 0;
    return counter % interval == 0;
}

CustomInteger GameController::GetPresentCoin() const {
    const float ratio = _Asset ? _Asset->PresentCoinRatio : 1.f;
    // The ratio describes the whole payout, and the play's coins are already in the total, so just
    // the excess is returned: 100 coins at ratio 3 give 200.
    return Coin() * (ratio - 1.f);
}

void GameController::CalcPresent() {
    // Raises the balance but not the play's own coin count, unlike CalcGameOverAds.
    _StreamTotalCoin.SetValue(TotalCoin() + GetPresentCoin());
    SaveManager* save = Save();
    if (!save) return;
    save->Game().SetCoin(TotalCoin());
    save->Game().PresentInterval = 0;
    save->Save();
}

void GameController::CalcGameOverAds() {
    const float ratio = _Asset ? _Asset->GameOverCoinRatio : 1.f;
    // Computed before either stream changes, because Coin() is raised on the next line and the
    // total must grow by the same amount.
    const CustomInteger extra = Coin() * (ratio - 1.f);
    _StreamCoin.SetValue(Coin() + extra);
    _StreamTotalCoin.SetValue(TotalCoin() + extra);
    SaveManager* save = Save();
    if (!save) return;
    save->Game().SetCoin(TotalCoin());
    save->Save();
}

void GameController::AddScore(const CustomInteger& score) {
    CustomInteger amount = score;
    // While the score is below the skipped part, a kill is worth more so that the player catches
    // up. With a skip score of 1000, a correction number of 4 and kills worth 10, each kill adds
    // min(990, 250) = 250. After four kills the score is 1000, and the fifth adds the plain 10.
    if (_Asset && Score() + score < _PhaseSkipScore) {
        // A correction number below 1 would divide by zero: take the skip score whole.
        const int correction = std::max(1, _Asset->PhaseSkipScoreCorrectionNum);
        amount = CustomInteger::Min(_PhaseSkipScore - score, _PhaseSkipScore / correction);
    }
    _StreamScore.SetValue(Score() + amount);
}

void GameController::OnKill(const CustomInteger& worth, KillWorth kind) {
    // The bonus coin replaces the previous one and is held until ConfirmParameter pays it out. It
    // does not touch the score, but the kill is counted either way.
    if (kind == KillWorth::BonusCoin) SetBonusEnemyCoin(worth);
    else AddScore(worth);
    SetCrashedEnemyCount(CrashedEnemyCount() + 1);
}

void GameController::StageClear() {
    if (!_AssetLevelDesign) return;
    SaveManager* save = Save();
    if (!save) return;
    auto& game = save->Game();
    // The values before the advance are kept because the reports below name the stage that was
    // cleared, not the next one.
    const int c = game.ProgressStageIndex;
    const int r = game.ProgressRound;
    game.ProgressStageIndex = c + 1;
    // Past the last stage the round goes up and the stages start over: with 10 stages, clearing
    // index 9 in round 0 gives index 0 in round 1.
    if (game.ProgressStageIndex >= static_cast<int>(_AssetLevelDesign->LevelDesign.size())) {
        game.ProgressRound = std::min(r + 1, SaveManager::kMaxRound);  // the stored round stays readable
        game.ProgressStageIndex = 0;
    }
    game.ProgressPhaseIndex = 0;
    game.ScenarioFlag.EventNo = game.ProgressStageIndex + 1;
    // Saved before any reporting, so an exception from there cannot cost the player the progress.
    save->Save();
    try {
        if (c == 0 && r == 0) Utility::Attribution::Instance().SendEvent("stage1_clear");
        // The reported value is the highest level among the equipped weapons, or 0 if none is
        // found.
        std::uint64_t maxLv = 0;
        for (const auto& w : game.WeaponList) {
            if (std::find(game.EquipWeaponNo.begin(), game.EquipWeaponNo.end(), w.No) != game.EquipWeaponNo.end())
                maxLv = std::max(maxLv, w.Lv);
        }
        const std::string label = "R" + std::to_string(r + 1) + "_Stage" + std::to_string(c + 1);
        // The level is unsigned and the reported value signed, so levels beyond the signed range
        // are capped instead of turning negative.
        const auto value = maxLv > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                               ? std::numeric_limits<std::int64_t>::max()
                               : static_cast<std::int64_t>(maxLv);
        Utility::AnalyticsEvent("Stage", "Clear", label, value);
    } catch (const std::exception&) {
        // Reporting never stops a stage clear.
    }
}

bool GameController::SetBossVitalityRate(int id, float rate, bool update) {
    auto it = std::find_if(_BossId.begin(), _BossId.end(), [id](const auto& b) { return b.first == id; });
    if (update) {
        if (it != _BossId.end()) it->second = rate;
        else _BossId.emplace_back(id, rate);
    } else if (it != _BossId.end()) {
        _BossId.erase(it);
    }
    // Publishes the sum of the rates, not their average: two bosses at 0.5 and 0.25 give 0.75.
    // When the last boss is removed, the stream keeps its last value and the method returns true.
    if (!_BossId.empty()) {
        float sum = 0.f;
        for (const auto& b : _BossId) sum += b.second;
        _StreamBossVitality.SetValue(sum);
    }
    return _BossId.empty();
}

void GameController::SaveWeaponData() {
    // The stored list holds just weapon numbers, and Awake takes the slot from the position, so
    // the entries must be in slot order. Sorting happens in place; indexes obtained from the Find
    // methods before this call are no longer valid.
    std::stable_sort(_EquipData.begin(), _EquipData.end(), [](const EquipData& a, const EquipData& b) { return a.Slot < b.Slot; });
    SaveManager* save = Save();
    if (!save) return;
    auto& stored = save->Game().EquipWeaponNo;
    stored.clear();
    for (const auto& e : _EquipData)
        if (e.WeaponNo() >= 0) stored.push_back(e.WeaponNo());
    save->Save();
}

int GameController::FindEquipByWeapon(int weaponNo) const {
    for (std::size_t i = 0; i < _EquipData.size(); ++i)
        if (_EquipData[i].WeaponNo() == weaponNo) return static_cast<int>(i);
    return -1;
}

int GameController::FindEquipBySlot(int slot) const {
    for (std::size_t i = 0; i < _EquipData.size(); ++i)
        if (_EquipData[i].Slot == slot) return static_cast<int>(i);
    return -1;
}

bool GameController::ApplyEquip(int slot, int weaponNo) {
    // A weapon sits in one slot at most. If it is already in another slot, the two slots trade
    // places; otherwise the slot is filled, refreshed or emptied below.
    const bool elsewhere = std::any_of(_EquipData.begin(), _EquipData.end(), [&](const EquipData& e) {
        return e.WeaponNo() == weaponNo && e.Slot != slot;
    });
    if (elsewhere) {
        const int a = FindEquipByWeapon(weaponNo);
        const int b = FindEquipBySlot(slot);
        // A trade needs an entry in the target slot; without one nothing changes and the result is
        // false.
        if (a < 0 || b < 0) return false;
        // With weapon 5 in slot 0 and weapon 7 in slot 1, equipping 7 in slot 0 moves 5 to slot 1.
        // Both entries are updated before either is published, so a subscriber does not see the
        // weapon in two places.
        const int oldSlot = _EquipData[a].Slot;
        _EquipData[a].Slot = slot;
        _EquipData[b].Slot = oldSlot;
        _StreamEquip.OnNext(_EquipData[a]);
        _StreamEquip.OnNext(_EquipData[b]);
        return true;
    }
    SaveManager* save = Save();
    const SaveManager::WeaponData* owned = save ? save->GetWeaponData(weaponNo) : nullptr;
    int index = FindEquipBySlot(slot);
    // A new entry is added first, so that filling and emptying work on an index in both cases.
    if (index < 0) {
        _EquipData.push_back(EquipData{slot, nullptr});
        index = static_cast<int>(_EquipData.size()) - 1;
    }
    // Fetched again even if the weapon is already in this slot, which is how a changed level
    // reaches the equipment.
    WeaponParameterPtr param = owned ? WeaponManager::GetWeaponData(owned->No, owned->Lv) : nullptr;
    if (param) {
        _EquipData[index].WeaponParameter = std::move(param);
        _StreamEquip.OnNext(_EquipData[index]);
    } else {
        // Not owned, or not in the weapon tables: the slot becomes empty.
        EquipData removed = _EquipData[index];
        // The published copy keeps the slot number, which tells subscribers which slot is now
        // empty.
        removed.WeaponParameter = nullptr;
        _EquipData.erase(_EquipData.begin() + index);
        _StreamEquip.OnNext(removed);
    }
    return true;
}

void GameController::ApplyWeaponList(int weaponNo) {
    SaveManager* save = Save();
    // A negative number rebuilds the whole list, leaving out weapons the tables do not know. Any
    // other number refreshes one existing entry in place; a newly owned weapon therefore needs the
    // full rebuild.
    if (weaponNo < 0) {
        _WeaponList.clear();
        if (save) {
            for (const auto& w : save->Game().WeaponList)
                if (auto p = WeaponManager::GetWeaponData(w.No, w.Lv)) _WeaponList.push_back(std::move(p));
        }
    } else if (save) {
        for (auto& entry : _WeaponList) {
            if (entry && WeaponNoOf(*entry) == weaponNo) {
                if (const auto* stored = save->GetWeaponData(weaponNo))
                    entry = WeaponManager::GetWeaponData(stored->No, stored->Lv);
                break;
            }
        }
    }
    _StreamWeaponList.OnNext(_WeaponList);
}

bool GameController::EnhancementWeapon(const WeaponParameter& weapon, std::uint64_t addLv, const CustomInteger& cost) {
    // The conditions are checked before anything changes, so a false result leaves level and coins
    // as they were.
    if (addLv == 0 || TotalCoin() < cost) return false;
    SaveManager* save = Save();
    const int no = WeaponNoOf(weapon);
    SaveManager::WeaponData* stored = save ? save->GetWeaponData(no) : nullptr;
    if (!stored) return false;
    // ~addLv is the largest 64-bit value minus addLv, so this keeps the sum from wrapping and
    // below that largest value.
    if (stored->Lv >= ~addLv) return false;
    stored->Lv += addLv;
    _StreamTotalCoin.SetValue(CustomInteger::Max(CustomInteger(0), TotalCoin() - cost));
    // The list and the equipment hold parameters for the old level, so both are fetched again
    // after the stored level has changed. Applying the weapon to its own slot reloads and
    // republishes it.
    ApplyWeaponList(no);
    const int equipped = FindEquipByWeapon(no);
    if (equipped >= 0) ApplyEquip(_EquipData[equipped].Slot, no);
    return true;
}

void GameController::UpdateWeaponLv(const WeaponParameter& weapon, std::uint64_t lv) {
    SaveManager* save = Save();
    const int no = WeaponNoOf(weapon);
    SaveManager::WeaponData* stored = save ? save->GetWeaponData(no) : nullptr;
    if (!stored) return;
    // Sets the level outright, without cost or range check, then refreshes the same two places as
    // EnhancementWeapon.
    stored->Lv = lv;
    ApplyWeaponList(no);
    const int equipped = FindEquipByWeapon(no);
    if (equipped >= 0) ApplyEquip(_EquipData[equipped].Slot, no);
}

}  // namespace App
