#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "game/base/Singleton.h"
#include "game/data/DataGame.h"
#include "game/data/DataLevelDesign.h"
#include "game/data/DataPlayer.h"
#include "game/flow/EquipData.h"
#include "game/flow/IdentificationManager.h"
#include "game/base/PhaseGaugeData.h"
#include "game/base/Types.h"
#include "game/numbers/CustomInteger.h"
#include "game/sound/SoundManager.h"
#include "game/tables/WeaponParameter.h"

namespace App {

class SaveManager;

// The hub of a play (one per "Game" scene): the status and event streams, the play's numbers,
// coin settlement, stage progress, equipment and the owned-weapon list.
class GameController : public Core::Singleton<GameController> {
public:
    using WeaponList = std::vector<WeaponParameterPtr>;

    // Authored.
    std::shared_ptr<const DataGame> _Asset;
    std::shared_ptr<const DataLevelDesign> _AssetLevelDesign;

    GameController();

    // Streams.
    engine::Observable<GameStatus> StreamStatus() const { return _StreamStatus.AsObservable(); }
    engine::Observable<GameEvent> StreamEvent() const { return _StreamEvent.AsObservable(); }
    const engine::IReadOnlyReactiveProperty<int>& StreamStageIndex() const { return _StreamStageIndex; }
    const engine::IReadOnlyReactiveProperty<CustomInteger>& StreamScore() const { return _StreamScore; }
    const engine::IReadOnlyReactiveProperty<CustomInteger>& StreamTotalCoin() const { return _StreamTotalCoin; }
    const engine::IReadOnlyReactiveProperty<CustomInteger>& StreamCoin() const { return _StreamCoin; }
    const engine::IReadOnlyReactiveProperty<int>& StreamCrashedEnemyCount() const { return _StreamCrashedEnemyCount; }
    const engine::IReadOnlyReactiveProperty<int>& StreamPhaseEnemyNum() const { return _StreamPhaseEnemyNum; }
    const engine::IReadOnlyReactiveProperty<float>& StreamWeaponGauge() const { return _StreamWeaponGauge; }
    const engine::IReadOnlyReactiveProperty<float>& StreamBossVitality() const { return _StreamBossVitality; }
    engine::Observable<EquipData> StreamEquip() const { return _StreamEquip.AsObservable(); }
    engine::Observable<WeaponList> StreamWeaponList() const { return _StreamWeaponList.AsObservable(); }
    engine::Observable<PhaseSkipData> StreamPhaseSkip() const { return _StreamPhaseSkip.AsObservable(); }
    engine::Observable<View::PhaseGaugeData> StreamPhaseGauge() const { return _StreamPhaseGauge.AsObservable(); }

    // Read-write values.
    const CustomInteger& TotalCoin() const { return _StreamTotalCoin.Value(); }
    void SetTotalCoin(CustomInteger v) { _StreamTotalCoin.SetValue(std::move(v)); }
    int CrashedEnemyCount() const { return _StreamCrashedEnemyCount.Value(); }
    void SetCrashedEnemyCount(int v) { _StreamCrashedEnemyCount.SetValue(v); }
    int PhaseEnemyNum() const { return _StreamPhaseEnemyNum.Value(); }
    void SetPhaseEnemyNum(int v) { _StreamPhaseEnemyNum.SetValue(v); }
    const CustomInteger& EnemyVitilityRate() const { return _EnemyVitilityRate; }
    void SetEnemyVitilityRate(CustomInteger v) { _EnemyVitilityRate = std::move(v); }
    const CustomInteger& EnemyScoreRate() const { return _EnemyScoreRate; }
    void SetEnemyScoreRate(CustomInteger v) { _EnemyScoreRate = std::move(v); }
    bool IsAllKillPhase() const { return _IsAllKillPhase; }
    void SetIsAllKillPhase(bool v) { _IsAllKillPhase = v; }
    const std::optional<CustomInteger>& LowestScore() const { return _LowestScore; }
    void SetLowestScore(std::optional<CustomInteger> v) { _LowestScore = std::move(v); }
    const CustomInteger& BonusEnemyCoin() const { return _BonusEnemyCoin; }
    void SetBonusEnemyCoin(CustomInteger v) { _BonusEnemyCoin = std::move(v); }
    const std::shared_ptr<const ::App::DataPlayer>& DataPlayer() const { return _DataPlayer; }
    void SetDataPlayer(std::shared_ptr<const ::App::DataPlayer> v) { _DataPlayer = std::move(v); }

    // Write-only values.
    void SetWeaponGauge(float v) { _StreamWeaponGauge.SetValue(v); }
    void SetPhaseSkip(const PhaseSkipData& v) { _StreamPhaseSkip.OnNext(v); }
    void SetPhaseGauge(const View::PhaseGaugeData& v) { _StreamPhaseGauge.OnNext(v); }

    // A new id on every read (0 without an id source).
    int Id();

    // Current values, for readers of the play's numbers.
    const CustomInteger& Score() const { return _StreamScore.Value(); }
    const CustomInteger& Coin() const { return _StreamCoin.Value(); }
    int StageIndex() const { return _StreamStageIndex.Value(); }
    float BossVitality() const { return _StreamBossVitality.Value(); }
    const CustomInteger& PhaseSkipScore() const { return _PhaseSkipScore; }
    const std::vector<EquipData>& EquipList() const { return _EquipData; }
    const WeaponList& OwnedWeapons() const { return _WeaponList; }
    const std::vector<std::pair<int, float>>& BossId() const { return _BossId; }
    bool IsStageCleared() const { return isStageCleared_; }

    // Operations.
    void SendStatus(GameStatus status) {
        _LastStatus = status;
        _StreamStatus.OnNext(status);
    }
    // The status sent last (none before the first).
    std::optional<GameStatus> LastStatus() const { return _LastStatus; }
    void SendEvent(GameEvent ev) {
        if (OnEventPublished) OnEventPublished(ev);
        _StreamEvent.OnNext(ev);
    }
    void ConfirmParameter();
    void CalcTutorialBonus();
    bool IsPresent() const;
    CustomInteger GetPresentCoin() const;
    void CalcPresent();
    void CalcGameOverAds();
    void AddScore(const CustomInteger& score);
    // What a kill is worth: score (an enemy, an enemy shell) or the bonus coin (a bonus enemy).
    enum class KillWorth { Score, BonusCoin };
    // A unit reports its kill here: the controller counts it and adds what it is worth.
    void OnKill(const CustomInteger& worth, KillWorth kind = KillWorth::Score);
    void StageClear();
    bool SetBossVitalityRate(int id, float rate, bool update = true);
    void SaveWeaponData();
    bool ApplyEquip(int slot, int weaponNo);
    void ApplyWeaponList(int weaponNo = -1);
    bool EnhancementWeapon(const WeaponParameter& weapon, std::uint64_t addLv, const CustomInteger& cost);
    void UpdateWeaponLv(const WeaponParameter& weapon, std::uint64_t lv);
    // Installs the music rules on the streams (when a sound manager exists).
    void SetSound();
    // The music of a phase: before the first boss phase, at it, between the bosses, from the last.
    static SoundManager::Bgm PhaseBgm(const View::PhaseGaugeData& phase);

    // Called after the controller has started (the desktop front end counts finished plays).
    static inline std::function<void(GameController&)> OnStarted;
    // Called with every event as it is published, before its subscribers see it (the trace).
    static inline std::function<void(GameEvent)> OnEventPublished;

    void Awake() override;
    void Start() override;
    // Starts after the other objects of its scene, so that their subscriptions see the first Init.
    int ExecutionOrder() const override { return 1000; }

private:
    SaveManager* Save() const;
    // Entry index holding the weapon, or of the slot; -1 when none.
    int FindEquipByWeapon(int weaponNo) const;
    int FindEquipBySlot(int slot) const;

    CustomInteger _EnemyVitilityRate;
    CustomInteger _EnemyScoreRate;
    bool _IsAllKillPhase = false;
    std::optional<CustomInteger> _LowestScore;
    CustomInteger _BonusEnemyCoin;
    engine::Subject<GameStatus> _StreamStatus;
    std::optional<GameStatus> _LastStatus;
    engine::Subject<GameEvent> _StreamEvent;
    engine::ReactiveProperty<int> _StreamStageIndex;
    engine::Subject<EquipData> _StreamEquip;
    engine::Subject<WeaponList> _StreamWeaponList;
    engine::ReactiveProperty<CustomInteger> _StreamScore;
    engine::ReactiveProperty<CustomInteger> _StreamTotalCoin;
    engine::ReactiveProperty<CustomInteger> _StreamCoin;
    engine::ReactiveProperty<int> _StreamCrashedEnemyCount;
    engine::ReactiveProperty<float> _StreamWeaponGauge;
    engine::Subject<PhaseSkipData> _StreamPhaseSkip;
    engine::Subject<View::PhaseGaugeData> _StreamPhaseGauge;
    engine::ReactiveProperty<float> _StreamBossVitality;
    engine::ReactiveProperty<int> _StreamPhaseEnemyNum;
    std::shared_ptr<const ::App::DataPlayer> _DataPlayer;
    IID* _Id = nullptr;
    CustomInteger _PhaseSkipScore;
    std::vector<EquipData> _EquipData;
    WeaponList _WeaponList;
    std::vector<std::pair<int, float>> _BossId;
    bool isStageCleared_ = false;
};

}  // namespace App
