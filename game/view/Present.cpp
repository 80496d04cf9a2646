/*
 * Offers a rewarded video on the result screen. Start finds the parts of _Present, wires the
 * streams and leaves the button hidden. The Result event slides it in if the controller grants a
 * present and a video is loaded; a click plays the video, whose callback hides the button, settles
 * the present and sends the Present event.
 */
#include "game/view/Present.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"
#include "game/view/GameOver.h"

namespace App::View {

namespace S = Core::UI::Services;

void Present::Start() {
    if (_Present) {
        group_ = _Present->GetComponent<engine::CanvasGroup>();
        button_ = _Present->GetComponent<engine::Button>();
        rect_ = _Present->GetComponent<engine::RectTransform>();
    }
    if (rect_) defaultX_ = rect_->anchoredPosition().x;
    if (button_) {
        // Passes the first click and drops those that follow closely, so a double tap asks for one
        // video.
        Core::UI::OnClickAsObservable(button_.get())
            .ThrottleFirst(0.1)
            .Subscribe([this](const engine::Unit&) {
                S::ShowVideo([this] {
                    Hide();
                    // Must come before the Present event, because Result answers that event by
                    // reading GetPresentCoin.
                    if (auto* gc = GameController::Instance()) gc->CalcPresent();
                    S::SendUIEvent(S::UiEvent::Present);
                });
                S::PlaySeDecide();
            })
            .AddTo(this);
    }
    if (auto* gc = GameController::Instance()) {
        gc->StreamStatus()
            .Where([](const GameStatus& s) { return s == GameStatus::Init; })
            .Subscribe([this](const GameStatus&) { Hide(); })
            .AddTo(this);
    }
    // Keeps the latest report, as the Result event checks it at a later moment; until one arrives,
    // no video counts as loaded.
    S::OnVideoLoaded().Subscribe([this](const bool& v) { isVideoLoaded_ = v; }).AddTo(this);
    S::OnUIEvent()
        .Where([](const S::UiEvent& e) { return e == S::UiEvent::Result; })
        .Subscribe([this](const S::UiEvent&) {
            auto* gc = GameController::Instance();
            if (gc && gc->IsPresent() && isVideoLoaded_) SlideIn();
        })
        .AddTo(this);
    Hide();
    if (_DataGame) Core::UI::SetLabel(_Text.get(), GameOver::RatioLabel(_DataGame->PresentCoinRatio));
}

// Works through alpha and interactability alone; the object stays active and keeps its position.
void Present::Hide() {
    if (group_) {
        Core::UI::SetGroupAlpha(group_.get(), 0.f);
        Core::UI::SetGroupInteractable(group_.get(), false);
    }
    if (button_) Core::UI::SetButtonInteractable(button_.get(), false);
}

void Present::SlideIn() {
    if (group_) {
        Core::UI::SetGroupAlpha(group_.get(), 1.f);
        Core::UI::SetGroupInteractable(group_.get(), true);
    }
    if (button_) Core::UI::SetButtonInteractable(button_.get(), true);
    engine::RectTransform* r = rect_.get();
    if (!r) return;
    // Ends an earlier slide so that two tweens never pull at the same rectangle.
    engine::Tweens::Cancel(r);
    const engine::Vec2 p = r->anchoredPosition();
    // Placed off to the right at once, where it waits out the delay. The target is defaultX_, not
    // the current x, so an interrupted slide cannot shift the resting place.
    r->SetAnchoredPosition({defaultX_ + AnimOffset, p.y});
    engine::Tweens::MoveAnchored(
        r, [r] { return r->anchoredPosition(); }, [r](engine::Vec2 v) { r->SetAnchoredPosition(v); },
        {defaultX_, p.y}, AnimSec)
        .SetDelay(AnimDelay)
        .SetEase(engine::Ease::OutBack);
}

}  // namespace App::View
