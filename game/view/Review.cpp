#include "game/view/Review.h"

#include <algorithm>

#include "engine/core/Scheduler.h"
#include "game/base/TutorialState.h"
#include "game/data/DataSystem.h"
#include "game/flow/GameController.h"
#include "game/save/SaveManager.h"
#include "game/services/Analytics.h"
#include "game/services/Plugins.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UiServices.h"

namespace App::View {

namespace S = Core::UI::Services;

namespace {

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

void Review::Start() {
    auto* gc = GameController::Instance();
    if (!gc || !_DataSystem) return;
    const auto data = _DataSystem;
    // Where the coming play starts from. Taken when it is asked for: at Init the stage manager
    // already rewrites the saved phase with the play's first one.
    auto snapshot = [this] {
        auto* save = SaveManager::Instance();
        if (!save) return;
        round = save->Game().ProgressRound;
        stageNo = save->Game().ProgressStageNo();
        prevPhaseNo = save->Game().ProgressPhaseNo();
    };
    snapshot();
    gc->StreamStatus()
        .Subscribe([this, data, snapshot](const GameStatus& s) {
            auto* save = SaveManager::Instance();
            if (!save) return;
            const auto& game = save->Game();
            if (s == GameStatus::Retry) snapshot();
            if (s != GameStatus::GameOver) return;
            // This play went past the phase after the stage's first boss.
            if (round == 0 && Contains(data->ReviewMiddleBoss, stageNo) && phase && !phase->BossPhaseIndex.empty()) {
                const int boss1next = phase->BossPhaseIndex[0] + 2;
                if (prevPhaseNo < boss1next && boss1next <= game.ProgressPhaseNo()) isReview = true;
            }
            // The play count is raised by the settlement of this play.
            engine::Scheduler::AfterFrames(engine::OwnerToken(this), 1, [this, data] {
                auto* sv = SaveManager::Instance();
                if (sv && Contains(data->ReviewPlayCount, sv->Game().PlayCount)) isReview = true;
            });
        })
        .AddTo(this);
    gc->StreamPhaseGauge()
        .Where([](const PhaseGaugeData& d) { return d.BossPhaseIndex.size() > 1; })
        .Subscribe([this](const PhaseGaugeData& d) { phase = d; })
        .AddTo(this);
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::StageClear; })
        .Subscribe([this, data](const GameEvent&) {
            if (round == 0 && Contains(data->ReviewStageNo, stageNo)) isReview = true;
        })
        .AddTo(this);
    S::OnUIEvent()
        .Where([](const UIEvent& e) { return e == UIEvent::ResultEventEnd; })
        .Subscribe([this](const UIEvent&) {
            // Not over the tutorial's lessons (its blocker would hold the popup open): the prompt
            // waits for a result screen after them.
            if (!isReview || Tutorial::TutorialState::IsTutorial) return;
            isReview = false;
            ShowReview();
        })
        .AddTo(this);
}

void Review::ShowPopup(int type, const char* textId, std::function<void()> decide, std::function<void()> cancel,
                       std::function<void()> close) {
    auto* popup = Core::UI::PopupSystem::Instance();
    if (!popup) return;
    auto param = std::make_shared<Core::UI::PopupParam>();
    param->ArgmentObject = CommonPopup::PopupParam{static_cast<CommonPopup::PopupType>(type), textId, ""};
    if (decide) param->SetDecide(std::move(decide));
    if (cancel) param->SetCancel(std::move(cancel));
    if (close) param->SetClose(std::move(close));
    popup->Show("CommonPopup", param);
}

void Review::ShowReview() {
    auto* save = SaveManager::Instance();
    if (!save || save->Config().IsReview) return;
    // The buttons only choose; what follows runs once the popup has closed, a frame later.
    auto choice = std::make_shared<Choice>(Choice::None);
    const int single = static_cast<int>(CommonPopup::PopupType::Single);
    const int twoButtons = static_cast<int>(CommonPopup::PopupType::Double);
    ShowPopup(
        twoButtons, "Text_Review1", [choice] { *choice = Choice::Decide; },
        [choice] {
            *choice = Choice::Cancel;
            Analytics::SendEvent("Review", "Negative", 1);
        },
        [this, choice, single, twoButtons] {
            engine::Scheduler::AfterFrames(engine::OwnerToken(this), 1, [this, choice, single, twoButtons] {
                if (*choice == Choice::Decide)
                    ShowPopup(
                        twoButtons, "Text_Review2", [this] { ShowReviewNative(); },
                        [] { Analytics::SendEvent("Review", "PositiveNo", 1); }, nullptr);
                else if (*choice == Choice::Cancel)
                    ShowPopup(single, "Text_Review3", nullptr, nullptr, nullptr);
            });
        });
}

void Review::ShowReviewNative() {
    // The store page stands in for the in-app review flow; it is asked once, whatever it answers.
    Plugins::ShowReviewPage("");
    if (auto* save = SaveManager::Instance()) {
        save->Config().IsReview = true;
        save->Save();
    }
    Analytics::SendEvent("Review", "PositiveDecide", 1);
}

}  // namespace App::View
