/*
 * Runs the overlay for a cleared stage. A StageClear event notes the stage and schedules Show,
 * which resets the clock, makes the group visible and springs the title in; Hide ends it, at once
 * or with a fade. Update derives the burst and confetti motion from time_ for as long as the
 * group's alpha is above zero, so the pieces keep moving through a fade although showing_ is
 * already false.
 */
#include "game/view/StageClearCelebration.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/view/StageName.h"

namespace App::View {

namespace S = Core::UI::Services;

void StageClearCelebration::Start() {
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
    // Start positions are stored in child order for RectTransform children only. Update applies
    // the same test as it counts, so entry k belongs to piece k; reordering the children would
    // break the pairing.
    if (auto* c = _Confetti.get())
        for (auto* child : c->children())
            if (auto* rt = dynamic_cast<engine::RectTransform*>(child)) confettiStart_.push_back(rt->anchoredPosition());
    auto* gc = GameController::Instance();
    if (!gc) return;
    gc->StreamStageIndex().Subscribe([this](const int& i) { index_ = i; }).AddTo(this);
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::StageClear; })
        .Subscribe([this](const GameEvent&) {
            // Copied at the event because index_ may move on to another stage during the delay.
            cleared_ = index_;
            engine::Scheduler::After(engine::OwnerToken(this), _ShowDelay, [this] { Show(); });
        })
        .AddTo(this);
    gc->StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) { Hide(true); })
        .AddTo(this);
    S::OnUIEvent()
        .Where([](const S::UiEvent& e) { return e == S::UiEvent::Result; })
        .Subscribe([this](const S::UiEvent&) { Hide(false); })
        .AddTo(this);
}

void StageClearCelebration::Show() {
    showing_ = true;
    time_ = 0.f;
    // A fade left over from the last Hide would drag the alpha back to zero.
    fade_.Cancel(false);
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 1.f);
    // cleared_ counts from 0 and the text ids from 1, so index 2 reads Text_StageName3.
    Core::UI::SetLabel(_StageName.get(), S::GetText(StageName::GetId(cleared_ + 1)));
    if (auto* title = _Title.get()) {
        title->SetLocalScale({0.3f, 0.3f, 1.f});
        pop_.Cancel(false);
        pop_ = engine::Tweens::Scale(title, {1.f, 1.f, 1.f}, 0.5f).SetEase(engine::Ease::OutBack);
    }
    if (auto* sound = SoundManager::Instance()) sound->PlaySe(SoundManager::Se::StageClear);
}

void StageClearCelebration::Hide(bool now) {
    // The flag drops as soon as hiding begins, so repeated calls, such as those from Update while
    // the scenario scene is loaded, do nothing.
    if (!showing_) return;
    showing_ = false;
    engine::CanvasGroup* group = _CanvasGroup.get();
    if (now || !group) {
        fade_.Cancel(false);
        Core::UI::SetGroupAlpha(group, 0.f);
        return;
    }
    fade_ = engine::Tweens::Value(group, group->alpha(), 0.f, 0.3f, [group](float a) { Core::UI::SetGroupAlpha(group, a); });
}

void StageClearCelebration::Update() {
    if (showing_ && engine::SceneManager::GetSceneByName("ScenarioEvent")) Hide(true);  // the ending has the screen
    engine::CanvasGroup* group = _CanvasGroup.get();
    if (!group || group->alpha() <= 0.f) return;
    time_ += engine::Time::unscaledDeltaTime();
    if (auto* burst = _Burst.get()) burst->SetLocalEulerAngles({0.f, 0.f, time_ * _SpinDegPerSec});
    auto* c = _Confetti.get();
    if (!c) return;
    std::size_t k = 0;
    for (auto* child : c->children()) {
        auto* rt = dynamic_cast<engine::RectTransform*>(child);
        if (!rt || k >= confettiStart_.size()) continue;
        const engine::Vec2 at = confettiStart_[k];
        // Each piece falls at its own pace with a sway from the top edge through the band above the
        // panel, fading out as it reaches the band's foot, and starts again at the top.
        const float speed = _FallPerSec * (0.7f + 0.1f * float(k % 5));
        // At least 1, because fmod with a divisor of 0 gives NaN.
        const float band = std::max(_FallBand, 1.f);
        // The start height is turned into a distance below the top edge. A piece with k = 0 that
        // starts at y = -100 falls at 182 px a second by default; after 2 s that is 100 + 364 =
        // 464, which wraps in a band of 420 to 44, so it sits at y = -44.
        const float d = std::fmod(-at.y + time_ * speed, band);
        const float x = at.x + 26.f * std::sin(time_ * (2.f + 0.3f * float(k % 4)) + float(k));
        rt->SetAnchoredPosition({x, -d});
        // Opaque until 90 px from the foot of the band: at d = 375 of 420, alpha is 45 / 90 = 0.5.
        if (auto* g = rt->GetComponent<engine::Graphic>()) g->SetAlpha(std::clamp((band - d) / 90.f, 0.f, 1.f));
        // Even and odd pieces turn opposite ways, at 90 to 215 degrees a second.
        rt->SetLocalEulerAngles({0.f, 0.f, time_ * (90.f + 25.f * float(k % 6)) * (k % 2 ? 1.f : -1.f)});
        ++k;
    }
}

}  // namespace App::View
