/*
 * Appends a CSV row to a file whenever a watched play reaches GameOver. Open has to succeed first,
 * since Watch does nothing without the state it creates. Two handlers on the controller's status
 * stream then work together through that state: the one for Play notes the stage and round, and
 * the one for GameOver compares them with the save and writes the row.
 */
#include "app/EconomyReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "engine/core/World.h"
#include "game/flow/GameController.h"
#include "game/flow/StageManager.h"
#include "game/save/SaveManager.h"

namespace ov {

struct EconomyReport::State {
    std::ofstream out;
    int play = 0;
    // What the play was started on (the save moves on at a clear).
    int stage = 0;
    int round = 0;
};

const char* EconomyReport::Header() {
    return "play,stage,phase,round,cleared,score,coins_earned,balance,highest_level,weapons_owned,pulls";
}

bool EconomyReport::Open(const std::string& path) {
    auto state = std::make_shared<State>();
    state->out.open(path, std::ios::out | std::ios::trunc);
    if (!state->out) {
        std::fprintf(stderr, "orbitvolley: the economy report %s cannot be written\n", path.c_str());
        return false;
    }
    state->out << Header() << "\n";
    state->out.flush();
    // Kept only once the file is open, so a failed Open leaves state_ as it was.
    state_ = std::move(state);
    return true;
}

void EconomyReport::Watch(App::GameController& gc) {
    if (!state_) return;
    // The handlers hold the state weakly: one that runs after the report is gone finds nothing to
    // lock and returns.
    std::weak_ptr<State> weak = state_;
    App::GameController* controller = &gc;
    gc.StreamStatus()
        .Where([](const App::GameStatus& s) { return s == App::GameStatus::Play; })
        .Subscribe([weak, controller](const App::GameStatus&) {
            auto state = weak.lock();
            auto* save = App::SaveManager::Instance();
            if (!state || !save) return;
            state->stage = controller->StageIndex();
            state->round = save->Game().ProgressRound;
        })
        .AddTo(&gc);
    // Subscribed after the controller's own handler: the coins of the play are settled by then.
    gc.StreamStatus()
        .Where([](const App::GameStatus& s) { return s == App::GameStatus::GameOver; })
        .Subscribe([weak, controller](const App::GameStatus&) {
            auto state = weak.lock();
            auto* save = App::SaveManager::Instance();
            if (!state || !save) return;
            const auto& game = save->Game();
            std::uint64_t highest = 0;
            for (const auto& w : game.WeaponList) highest = std::max(highest, w.Lv);
            const auto* stages = engine::FindObjectOfType<App::StageManager>();
            // Either index moving counts: a play begun at stage 2, round 0 is cleared if the save
            // now says 3 and 0, or 0 and 1.
            const bool cleared = game.ProgressStageIndex != state->stage || game.ProgressRound != state->round;
            // Indices count from 0 and are written from 1; phase 0 means no StageManager was
            // found. The order must match Header().
            state->out << ++state->play << ',' << state->stage + 1 << ',' << (stages ? stages->_IndexPhase + 1 : 0) << ','
                       << state->round + 1 << ',' << (cleared ? 1 : 0) << ',' << controller->Score().ToString() << ','
                       << controller->Coin().ToString() << ',' << controller->TotalCoin().ToString() << ',' << highest
                       << ',' << game.WeaponList.size() << ',' << game.GachaCount << "\n";
            state->out.flush();
        })
        .AddTo(&gc);
}

}  // namespace ov
