#include "game/scenario/ScenarioText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "engine/ui/CanvasGroup.h"
#include "game/scenario/Eventer.h"
#include "game/ui/UiExtension.h"

namespace App::Scenario {

namespace {
// Typewriter speed: characters per second.
constexpr float kCharsPerSec = 10.f;
}  // namespace

void ScenarioText::Start() {
    eventer_ = engine::FindObjectOfType<Eventer>();
    if (auto* ev = eventer_.get(); ev && ev->TextEventUnderTitle && _CanvasGroup)
        Core::UI::MoveAnchoredY(_CanvasGroup->gameObject(), -_UnderTitleOffset);
    // No empty balloon while line 0 waits: it pops in with its line.
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
    lineIndex_ = 0;
    // A finger already down belongs to an earlier touch, so its release must not count as a tap on
    // the balloon.
    ignoreRelease_ = engine::Input::GetMouseButton(0);
    // The release is polled every frame, and one made while the balloon is inactive is dropped.
    release_ = engine::rx::EveryUpdate()
                   .Where([this](const std::int64_t&) {
                       return gameObject()->activeInHierarchy() && engine::Input::GetMouseButtonUp(0);
                   })
                   .Subscribe([this](const std::int64_t&) { OnRelease(); });
    release_.AddTo(this);
    engine::Scheduler::After(engine::OwnerToken(this), 1.0, [this] { ShowLine(0); });
}

void ScenarioText::OnDestroy() { release_.Dispose(); }

void ScenarioText::ShowLine(int index) {
    auto* ev = eventer_.get();
    // Missing data and an empty list both end here, so an event without lines still closes and
    // clears itself.
    if (!ev || !ev->TextEventData || index >= static_cast<int>(ev->TextEventData->size())) {
        Close();
        return;
    }
    lineIndex_ = index;
    // The pop-in plays only for the first line; later lines just replace the text.
    if (!shown_ && _CanvasGroup) {
        _CanvasGroup->SetAlpha(1.f);
        if (auto* pop = _CanvasGroup->GetComponent<engine::Animator>()) pop->Play("Open");
    }
    shown_ = true;
    const std::string& line = (*ev->TextEventData)[static_cast<std::size_t>(index)];
    if (auto* text = _Text.get()) text->SetText(line);
    if (auto* anim = _Anim.get()) {
        // The duration grows with the length, so the speed stays the same: 25 characters take 25 /
        // 10 = 2.5 seconds. Without _Text the length is counted in bytes.
        const float chars = _Text ? static_cast<float>(_Text->characterCount()) : static_cast<float>(line.size());
        anim->Play(line, chars / kCharsPerSec);
    }
}

void ScenarioText::OnRelease() {
    if (ignoreRelease_) {
        ignoreRelease_ = false;
        return;
    }
    if (!shown_) return;  // line 0 is not up yet
    auto* anim = _Anim.get();
    if (anim && !anim->isComplete()) {
        anim->Complete();
        return;
    }
    auto* ev = eventer_.get();
    const int count = ev && ev->TextEventData ? static_cast<int>(ev->TextEventData->size()) : 0;
    if (lineIndex_ + 1 < count) ShowLine(lineIndex_ + 1);
    else Close();
}

void ScenarioText::Close() {
    // A further release restarts the fade from the current alpha.
    fade_.Cancel();
    auto done = [this] {
        // Only the balloon's own tweens: cancelling every tween would also stop the fades of
        // the screens, which then never finish opening or closing.
        engine::Tweens::Cancel(gameObject());
        for (engine::Object* part : {static_cast<engine::Object*>(_CanvasGroup.get()), static_cast<engine::Object*>(_Text.get())})
            if (part) engine::Tweens::Cancel(part);
        if (auto* ev = eventer_.get()) ev->TextEventData.reset();
        // Ends the listening, so no later tap can start another fade.
        release_.Dispose();
    };
    auto* group = _CanvasGroup.get();
    if (!group) {
        done();
        return;
    }
    fade_ = engine::Tweens::Alpha(
                group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.f, 1.f)
                .OnComplete(done);
}

}  // namespace App::Scenario
