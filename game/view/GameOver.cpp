/*
 * Listens to the play's status, score, coin and event streams, and opens itself when the play
 * ends. While open, it runs tweens that count the copied score down and the coins up, then brings
 * in the decide button after a delay. The screen is left by the decide button or by a finished
 * advert, and both ways stop the tweens and show the Result popup. The stage clear event must come
 * before the GameOver status for the opening to wait until the celebration is over.
 */
#include "game/view/GameOver.h"

#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"
#include "game/sound/SoundManager.h"

namespace App::View {

namespace S = Core::UI::Services;

std::string GameOver::RatioLabel(float ratio) {
    // Shortest fixed-point form that reads back as the same float.
    char buf[64];
    // to_chars writes no terminator, so the string is built from the range up to r.ptr. A ratio of
    // 2 gives "x2" and 1.5 gives "x1.5".
    auto r = std::to_chars(buf, buf + sizeof buf, ratio, std::chars_format::fixed);
    return std::string("x") + std::string(buf, r.ptr);
}

void GameOver::Start() {
    score_ = 0;
    coin_ = 0;
    isEvent_ = false;
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStatus()
        .Subscribe([this](const GameStatus& s) {
            // A new play forgets the last clear, so the title ribbon is shown again unless this
            // play is cleared too.
            if (s == GameStatus::Init) cleared_ = false;
            // During the stage clear event the status alone does not open the screen;
            // StageClearEventFinished does it below.
            if (s == GameStatus::GameOver && !isEvent_) Open();
        })
        .AddTo(this);
    gc->StreamScore().Subscribe([this](const CustomInteger& v) { score_ = v; }).AddTo(this);
    gc->StreamCoin()
        .Subscribe([this](const CustomInteger& v) {
            // Zero is ignored, so a reset of the stream cannot wipe the amount still to be shown:
            // 0, 120, 0 leaves 120 here.
            if (v > 0) coin_ = v;
        })
        .AddTo(this);
    gc->StreamEvent()
        .Subscribe([this](const GameEvent& e) {
            if (e == GameEvent::StageClear) {
                // isEvent_ lasts only as long as the celebration, while cleared_ stays set until
                // the next Init because OnOpen reads it after the event is over.
                isEvent_ = true;
                cleared_ = true;
            } else if (e == GameEvent::StageClearEventFinished) {
                isEvent_ = false;
                Open();
            }
        })
        .AddTo(this);
    if (_DataGame) Core::UI::SetLabel(_TextAdsCoin.get(), RatioLabel(_DataGame->GameOverCoinRatio));
    if (_BtnAds) {
        // The advert button can be pressed only while a video is ready, and follows each change of
        // that state.
        S::OnVideoLoaded()
            .Subscribe([this](const bool& ready) { Core::UI::SetButtonInteractable(_BtnAds.get(), ready); })
            .AddTo(this);
        Core::UI::OnClickAsObservable(_BtnAds.get())
            .ThrottleFirst(0.1)
            .Subscribe([this](const engine::Unit&) { S::ShowVideo([this] { OnAdsReward(); }); })
            .AddTo(this);
    }
}

void GameOver::Open() { OnOpen(); }

void GameOver::OnOpen() {
    UIBase::OnOpen();
    // Counts left from an earlier opening would write to the same labels as the new ones.
    CancelTweens();
    auto* gc = GameController::Instance();
    const CustomInteger bonus = gc ? gc->BonusEnemyCoin() : CustomInteger();
    // Hidden here and shown again by the delayed call at the end of this method.
    if (_BtnDecide) _BtnDecide->gameObject()->SetActive(false);
    Core::UI::SetLabel(_TextCoin.get(), "0");
    Core::UI::SetLabel(_TextScore.get(), score_.ToUnit());
    if (_TextTitle) {
        // A cleared stage has its own celebration above the panel instead of the title ribbon.
        Core::UI::SetLabel(_TextTitle.get(), S::GetText("Text_GameOver"));
        if (engine::Transform* ribbon = _TextTitle->transform()->parent()) ribbon->gameObject()->SetActive(!cleared_);
    }
    if (_TextBonusEnemy) {
        engine::Transform* line = _TextBonusEnemy->transform()->parent();
        // The whole bonus line is hidden when there is no bonus, and its count below is not
        // started either.
        const bool show = bonus > 0;
        if (line) line->gameObject()->SetActive(show);
        if (show) Core::UI::SetLabel(_TextBonusEnemy.get(), bonus.ToUnit());
    }

    // The counts read the copies as they run: the settlement of the play publishes its coins
    // (and a raised score) after this screen has opened.
    tweens_.push_back(engine::Tweens::Value(this, 1.f, 0.f, 0.6f,
                                            [this](float v) {
                                                Core::UI::SetLabel(_TextScore.get(), (score_ * v).ToUnit());
                                            })
                          .SetDelay(1.f)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([this] { score_ = 0; }));
    if (bonus > 0) {
        tweens_.push_back(engine::Tweens::Value(this, 1.f, 0.f, 0.6f,
                                                [this](float v) {
                                                    // The bonus is asked for again on each step, and
                                                    // counts as zero if the controller has gone.
                                                    auto* c = GameController::Instance();
                                                    const CustomInteger b = c ? c->BonusEnemyCoin() : CustomInteger();
                                                    Core::UI::SetLabel(_TextBonusEnemy.get(), (b * v).ToUnit());
                                                })
                              .SetDelay(1.4f)
                              .SetEase(engine::Ease::Linear));
    }
    tweens_.push_back(engine::Tweens::Value(this, 0.f, 1.f, 1.f,
                                            [this](float v) {
                                                const std::string shown = (coin_ * v).ToUnit();
                                                // The sound follows the visible text, not the
                                                // frames: a step that leaves the formatted amount
                                                // unchanged stays silent.
                                                if (_TextCoin && shown != _TextCoin->text()) PlayCoinSe();
                                                Core::UI::SetLabel(_TextCoin.get(), shown);
                                            })
                          .SetDelay(1.f)
                          .SetEase(engine::Ease::Linear)
                          .OnComplete([this] { coin_ = 0; }));
    // Without the data asset the button comes back with no added delay.
    const float okDelay = _DataGame ? _DataGame->DelaySecGameOverOk : 0.f;
    engine::Scheduler::After(engine::OwnerToken(this), okDelay, [this] {
        // The screen may have been left through the advert before the delay ran out, so it is
        // checked again here.
        if (IsShow() && _BtnDecide) _BtnDecide->gameObject()->SetActive(true);
    });
}

void GameOver::PlayCoinSe() {
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::Coin);
}

void GameOver::CancelTweens() {
    for (auto& t : tweens_) t.Cancel(false);
    tweens_.clear();
}

// The counts are stopped before the screen is left, so none goes on changing labels or playing
// coin sounds under the result.
void GameOver::OnDecide() {
    CancelTweens();
    UIBase::OnDecide();
    if (auto* popup = Core::UI::PopupSystem::Instance()) popup->Show("Result");
}

// Runs as the callback handed to ShowVideo, which may come at any time after the click. It then
// takes the same way out as OnDecide, with the coin reward settled before the Result popup is
// shown.
void GameOver::OnAdsReward() {
    if (auto* gc = GameController::Instance()) gc->CalcGameOverAds();
    // A reward that arrives after the screen has been left grants the coins only.
    if (!IsShow()) return;
    CancelTweens();
    UIBase::OnDecide();
    if (auto* popup = Core::UI::PopupSystem::Instance()) popup->Show("Result");
}

}  // namespace App::View
