/*
 * Keeps the latest stage name, earned coins and balance from the controller's streams, and
 * animates them when the screen opens. AnimCoin runs again with the present's coins when the
 * Present event arrives. Its tweens are collected in tweens_, so that OnDecide can finish them
 * together before it sends Retry.
 */
#include "game/view/Result.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"
#include "game/sound/SoundManager.h"
#include "game/view/StageName.h"

namespace App::View {

namespace S = Core::UI::Services;

void Result::Start() {
    if (auto* gc = GameController::Instance()) {
        // The stream counts stages from 0 and GetId is asked with a number from 1, so index 0 asks
        // for 1.
        gc->StreamStageIndex()
            .Subscribe([this](const int& index) { _StageNameTextId = StageName::GetId(index + 1); })
            .AddTo(this);
        gc->StreamCoin().Subscribe([this](const CustomInteger& v) { _Coin = v; }).AddTo(this);
        gc->StreamTotalCoin().Subscribe([this](const CustomInteger& v) { _TotalCoin = v; }).AddTo(this);
    }
    S::OnUIEvent()
        .Where([](const S::UiEvent& e) { return e == S::UiEvent::Present; })
        .Subscribe([this](const S::UiEvent&) {
            auto* gc = GameController::Instance();
            AnimCoin(gc ? gc->GetPresentCoin() : CustomInteger());
        })
        .AddTo(this);
    if (_CanvasGroupCoin) {
        // The flight's starting point, saved because each flight moves the group away from it.
        auto* t = _CanvasGroupCoin->transform();
        _DefaultPosition = {t->position().x, t->position().y};
    }
}

void Result::OnOpen() {
    UIBase::OnOpen();
    _IsRetry = false;
    AnimCoin(_Coin);
    // Present waits for this event to decide whether to slide its button in.
    S::SendUIEvent(S::UiEvent::Result);
    S::ShowBanner();
    S::HideRectangle();
}

void Result::AnimCoin(const CustomInteger& add) {
    if (engine::CanvasGroup* cg = _CanvasGroupCoin.get()) {
        engine::Transform* t = cg->transform();
        Core::UI::SetGroupAlpha(cg, 1.f);
        t->SetPosition({_DefaultPosition.x, _DefaultPosition.y, t->position().z});
        tweens_.push_back(engine::Tweens::Value(cg, 1.f, 0.f, _CoinMoveSec, [cg](float a) {
                              Core::UI::SetGroupAlpha(cg, a);
                          }).SetDelay(_CoinMoveDelay));
        // Without a target the coins just fade out in place.
        if (_CoinMoveTarget) {
            const engine::Vec3 to = _CoinMoveTarget->transform()->position();
            tweens_.push_back(engine::Tweens::Move(t, {to.x, to.y, t->position().z}, _CoinMoveSec).SetDelay(_CoinMoveDelay));
        }
    }
    // The balance must already include `add`. With a balance of 1200 and 200 added, the label
    // starts at 1000, shows 1100 halfway and ends at 1200.
    const CustomInteger startCoin = _TotalCoin - add;
    Core::UI::SetLabel(_TextAddCoin.get(), add.ToUnit());
    Core::UI::SetLabel(_TextTotalCoin.get(), startCoin.ToUnit());
    // Counting begins when the flight ends: by default at 0.5 + 1 = 1.5 s, finishing at 2.5 s.
    tweens_.push_back(engine::Tweens::Value(this, 0.f, 1.f, _TotalCoinCountupSec,
                                            [this, startCoin, add](float v) {
                                                const std::string shown = (startCoin + add * v).ToUnit();
                                                // The coin sound plays only when the formatted text
                                                // changes, not on each step.
                                                if (_TextTotalCoin && shown != _TextTotalCoin->text())
                                                    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::Coin);
                                                Core::UI::SetLabel(_TextTotalCoin.get(), shown);
                                            })
                          .SetDelay(_CoinMoveDelay + _CoinMoveSec)
                          .OnComplete([this] { Core::UI::SetLabel(_TextTotalCoin.get(), _TotalCoin.ToUnit()); }));
}

void Result::CancelTweens(bool complete) {
    // The handles are moved out first, so a completion callback run by Cancel cannot disturb the
    // vector being walked.
    auto running = std::move(tweens_);
    tweens_.clear();
    for (auto& t : running) t.Cancel(complete);
}

void Result::OnDecide() {
    // Lets one decision through per opening; OnOpen clears the flag.
    if (_IsRetry) return;
    _IsRetry = true;
    CancelTweens(true);
    UIBase::OnDecide();
    if (auto* gc = GameController::Instance()) gc->SendStatus(GameStatus::Retry);
}

}  // namespace App::View
