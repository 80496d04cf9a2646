/*
 * Maps the three event and status enums to their names as text. Each function is a plain switch
 * that returns a string literal, so the result stays valid for the whole run and must not be
 * freed.
 */
#include "game/base/Types.h"

namespace App {

const char* ToString(GameStatus status) {
    switch (status) {
        case GameStatus::Init: return "Init";
        case GameStatus::Play: return "Play";
        case GameStatus::GameOver: return "GameOver";
        case GameStatus::Retry: return "Retry";
    }
    // Reached only by a value outside the enumerators, such as a cast 7. Having no default label
    // lets compilers warn when a new enumerator has no case.
    return "Unknown";
}

const char* ToString(GameEvent event) {
    switch (event) {
        case GameEvent::WaitTap: return "WaitTap";
        case GameEvent::SpecialAttack: return "SpecialAttack";
        case GameEvent::SpecialAttackFinished: return "SpecialAttackFinished";
        case GameEvent::Death: return "Death";
        case GameEvent::BossAppear: return "BossAppear";
        // The spelling matches the enumerator, so a rename has to cover both.
        case GameEvent::BossDissapear: return "BossDissapear";
        case GameEvent::StageBoss: return "StageBoss";
        case GameEvent::StageClear: return "StageClear";
        case GameEvent::ScenarioFinished: return "ScenarioFinished";
        case GameEvent::StageClearEventFinished: return "StageClearEventFinished";
        case GameEvent::TutorialFinished: return "TutorialFinished";
    }
    return "Unknown";
}

const char* ToString(UIEvent event) {
    switch (event) {
        case UIEvent::Result: return "Result";
        case UIEvent::Present: return "Present";
        case UIEvent::ShowGacha: return "ShowGacha";
        case UIEvent::HideGacha: return "HideGacha";
        case UIEvent::ResultEventEnd: return "ResultEventEnd";
        case UIEvent::ReturnResult: return "ReturnResult";
    }
    return "Unknown";
}

}  // namespace App
