#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/Rx.h"
#include "game/data/DataPlayer.h"
#include "game/weapon/WeaponParameter.h"

namespace App {

enum class GameStatus { Init = 0, Play = 1, GameOver = 2, Retry = 3 };

enum class GameEvent {
    WaitTap = 0,
    SpecialAttack = 1,
    SpecialAttackFinished = 2,
    Death = 3,
    BossAppear = 4,
    BossDissapear = 5,
    StageBoss = 6,
    StageClear = 7,
    ScenarioFinished = 8,
    StageClearEventFinished = 9,
    TutorialFinished = 10,
};

// One equipment slot: slot 0 is the main slot; a null parameter is an empty slot.
struct EquipData {
    int Slot = 0;
    WeaponParameterPtr WeaponParameter;
};

// The hub of a play: status and event streams, the id source, the equipment stream and the
// player's data record. Only the part the player's craft, weapons and shells rely on.
class GameController : public engine::Component {
public:
    // The controller of the open scenes, or null.
    static GameController* Instance();

    engine::Observable<GameStatus> StreamStatus() const { return _StreamStatus.AsObservable(); }
    engine::Observable<GameEvent> StreamEvent() const { return _StreamEvent.AsObservable(); }
    engine::Observable<EquipData> StreamEquip() const { return _StreamEquip.AsObservable(); }

    void SendStatus(GameStatus s) { _StreamStatus.OnNext(s); }
    void SendEvent(GameEvent e) { _StreamEvent.OnNext(e); }
    void SendEquip(const EquipData& e) { _StreamEquip.OnNext(e); }

    // A new id on every read.
    int Id() { return ++_Id; }

    const std::shared_ptr<const App::DataPlayer>& DataPlayer() const { return _DataPlayer; }
    void SetDataPlayer(std::shared_ptr<const App::DataPlayer> d) { _DataPlayer = std::move(d); }

private:
    engine::Subject<GameStatus> _StreamStatus;
    engine::Subject<GameEvent> _StreamEvent;
    engine::Subject<EquipData> _StreamEquip;
    std::shared_ptr<const App::DataPlayer> _DataPlayer;
    int _Id = 0;
};

}  // namespace App
