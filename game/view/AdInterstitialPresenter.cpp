/*
 * Counts result screens in the save data and shows an interstitial one second after the count
 * reaches the configured interval. Start ties the subscription to this component, and each Result
 * event then runs OnResult.
 */
#include "game/view/AdInterstitialPresenter.h"

#include "engine/core/Scheduler.h"
#include "game/ad/AdVideo.h"
#include "game/data/DataSystem.h"
#include "game/ui/UIManager.h"
#include "game/save/SaveManager.h"
#include "game/base/TutorialState.h"

namespace App::View {

void AdInterstitialPresenter::Start() {
    auto* ui = UIManager::Instance();
    if (!ui) return;
    ui->StreamEvent()
        .Where([](const UIEvent& e) { return e == UIEvent::Result; })
        .Subscribe([this](const UIEvent&) { OnResult(); })
        .AddTo(this);
}

void AdInterstitialPresenter::OnResult() {
    auto* save = SaveManager::Instance();
    if (!save) return;
    auto& count = save->Game().Ad.InterstitialCount;
    count = SaveManager::Add(count, 1);
    // Tutorial results are counted too, but they return before the interval test and the reset.
    if (Tutorial::TutorialState::IsTutorial) return;
    const int interval = _DataSystem ? _DataSystem->AdInterstitialInterval : 0;
    // With an interval of 3, results one and two stop here; the third resets the count and shows.
    if (count < interval) return;
    count = 0;
    save->Save();
    engine::Scheduler::After(engine::OwnerToken(this), 1.0, [] { Ad::AdInterstitial::Show(nullptr); });
}

}  // namespace App::View
