/*
 * Defines the values that describe the play cycle, game events and UI events, with one ToString
 * overload for each enum. A new enumerator also needs its case there, or it prints as "Unknown".
 */
#pragma once

namespace App {

// The play cycle: Init -> Play -> GameOver -> Retry -> Init.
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

enum class UIEvent { Result = 0, Present = 1, ShowGacha = 2, HideGacha = 3, ResultEventEnd = 4, ReturnResult = 5 };

const char* ToString(GameStatus status);
const char* ToString(GameEvent event);
const char* ToString(UIEvent event);

}  // namespace App
