#pragma once
// Interim game controller: the per-play numbers and streams the enemy side reads.
// Replaced by the full controller when it is merged.
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/rx/Rx.h"
#include "game/numbers/CustomInteger.h"

namespace App {

enum class GameStatus { Init = 0, Play = 1, GameOver = 2, Retry = 3 };

class GameController : public engine::Component {
public:
    static GameController* Instance() { return engine::FindObjectOfType<GameController>(); }
    bool IsBehaviour() const override { return false; }

    int Id() { return ++_IdCounter; }

    const CustomInteger& EnemyVitilityRate() const { return _EnemyVitilityRate; }
    void SetEnemyVitilityRate(const CustomInteger& v) { _EnemyVitilityRate = v; }
    const CustomInteger& EnemyScoreRate() const { return _EnemyScoreRate; }
    void SetEnemyScoreRate(const CustomInteger& v) { _EnemyScoreRate = v; }
    bool IsAllKillPhase() const { return _IsAllKillPhase; }
    void SetIsAllKillPhase(bool v) { _IsAllKillPhase = v; }
    const CustomInteger& BonusEnemyCoin() const { return _BonusEnemyCoin; }
    void SetBonusEnemyCoin(const CustomInteger& v) { _BonusEnemyCoin = v; }

    int CrashedEnemyCount() const { return _StreamCrashedEnemyCount.Value(); }
    void SetCrashedEnemyCount(int v) { _StreamCrashedEnemyCount.SetValue(v); }
    int PhaseEnemyNum() const { return _StreamPhaseEnemyNum.Value(); }
    void SetPhaseEnemyNum(int v) { _StreamPhaseEnemyNum.SetValue(v); }
    void AddScore(const CustomInteger& score) { _StreamScore.SetValue(_StreamScore.Value() + score); }
    const CustomInteger& Score() const { return _StreamScore.Value(); }

    void SendStatus(GameStatus s) { _StreamStatus.OnNext(s); }
    const engine::Subject<GameStatus>& StreamStatus() const { return _StreamStatus; }
    engine::ReactiveProperty<int>& StreamStageIndex() { return _StreamStageIndex; }
    engine::ReactiveProperty<float>& StreamBossVitality() { return _StreamBossVitality; }
    const engine::ReactiveProperty<int>& StreamPhaseEnemyNum() const { return _StreamPhaseEnemyNum; }

private:
    int _IdCounter = 0;
    CustomInteger _EnemyVitilityRate{1};
    CustomInteger _EnemyScoreRate{1};
    bool _IsAllKillPhase = false;
    CustomInteger _BonusEnemyCoin{0};
    engine::Subject<GameStatus> _StreamStatus;
    engine::ReactiveProperty<int> _StreamStageIndex{0};
    engine::ReactiveProperty<float> _StreamBossVitality{1.0f};
    engine::ReactiveProperty<int> _StreamCrashedEnemyCount{0};
    engine::ReactiveProperty<int> _StreamPhaseEnemyNum{0};
    engine::ReactiveProperty<CustomInteger, engine::NeverEqual<CustomInteger>> _StreamScore{CustomInteger(0)};
};

}  // namespace App
