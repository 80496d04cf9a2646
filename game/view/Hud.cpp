/*
 * Connects the widgets of the play screen to the streams of the game controller. Each widget
 * subscribes in Start, ties the subscription to itself, and from then on only reacts: number
 * labels to amounts, the others to a status or an event. Balloon is the exception, as it is driven
 * by events sent to its object. Widgets that animate keep a tween handle or cancel by target,
 * because a new trigger can arrive while the last animation is still running.
 */
#include "game/view/Hud.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

namespace S = Core::UI::Services;

// Shared by the three number labels. A label assigned beforehand is kept; otherwise the one on the
// same object is used.
template <class Stream>
static void BindNumber(engine::Component* owner, engine::Ref<engine::Text>& text, const Stream& stream) {
    if (!text) text = owner->GetComponent<engine::Text>();
    // The callback holds a reference to the owner's own field, not a copy. This is valid because
    // AddTo ends the subscription together with the owner.
    stream.Subscribe([&text](const CustomInteger& v) { Core::UI::SetLabel(text.get(), v.ToUnit(false, false)); })
        .AddTo(owner);
}

void Score::Start() {
    if (auto* gc = S::Controller()) BindNumber(this, _Text, gc->StreamScore());
}
void Coin::Start() {
    if (auto* gc = S::Controller()) BindNumber(this, _Text, gc->StreamCoin());
}
void TotalCoin::Start() {
    if (auto* gc = S::Controller()) BindNumber(this, _Text, gc->StreamTotalCoin());
}

// ---- StartText

void StartText::Start() {
    Utility::ActionBase::Start();
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_Animator) _Animator = GetComponent<engine::Animator>();
    // The prompt stays invisible until WaitTap arrives.
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
    const std::string text = _VariableName.empty() ? std::string() : S::GetText(_VariableName);
    const auto space = text.find(' ');
    // The text is split at its first space: "Tap to start" gives "Tap" and "to start". With no
    // space, find returns npos, so the left label takes the whole text and the right one is
    // emptied.
    Core::UI::SetLabel(_TextLeft.get(), text.substr(0, space));
    Core::UI::SetLabel(_TextRight.get(), space == std::string::npos ? std::string() : text.substr(space + 1));
    if (auto* gc = S::Controller()) {
        gc->StreamEvent()
            .Where([](const GameEvent& e) { return e == GameEvent::WaitTap; })
            .Subscribe([this](const GameEvent&) { OnWaitTap(); })
            .AddTo(this);
    }
}

// Arms the prompt: from here the update function polls for a press, and the first one starts the
// play. The alpha and the animator are set again each time because LateUpdate switches both off
// after the previous prompt.
void StartText::OnWaitTap() {
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 1.f);
    if (_Animator) _Animator->SetEnabled(true);
    waiting_ = true;
    // A prompt shown again before the last one finished ending must not be hidden by LateUpdate.
    ending_ = false;
    _Update = [this] {
        if (!engine::Input::GetMouseButtonDown(0)) return;
        waiting_ = false;
        SetNothing();
        if (auto* gc = S::Controller()) gc->SendStatus(GameStatus::Play);
        if (_Animator) _Animator->SetTrigger("IsEnd");
        // Hands over to LateUpdate, which waits for the animator before hiding the prompt.
        ending_ = true;
    };
}

void StartText::LateUpdate() {
    if (!ending_) return;
    engine::Animator* a = _Animator.get();
    // Without an animator the prompt simply disappears.
    if (!a || Core::UI::AnimatorStateIs(a, "Play")) {
        ending_ = false;
        Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
        // The animator is stopped once the prompt is hidden, and OnWaitTap enables it again.
        if (a) a->SetEnabled(false);
    }
}

// ---- BossGauge

void BossGauge::Start() {
    auto* gc = S::Controller();
    if (!gc) return;
    gc->StreamStatus()
        .Where([](const GameStatus& s) { return s == GameStatus::Init; })
        .Subscribe([this](const GameStatus&) {
            slide_.Cancel();
            // Cleared by hand because the cancelled slide may not reach its completion, and a flag
            // left set would block the vitality updates below.
            sliding_ = false;
            Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
            Core::UI::SetSliderValue(_Slider.get(), 0.f);
        })
        .AddTo(this);
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::StageBoss; })
        .Subscribe([this](const GameEvent&) {
            Core::UI::SetGroupAlpha(_CanvasGroup.get(), 1.f);
            engine::Slider* s = _Slider.get();
            Core::UI::SetSliderValue(s, 0.f);
            slide_.Cancel();
            // Set for the length of the slide, so that vitality values do not fight with the tween
            // over the slider.
            sliding_ = true;
            slide_ = engine::Tweens::Value(this, 0.f, 1.f, _SlideSec, [s](float v) { Core::UI::SetSliderValue(s, v); })
                         .OnComplete([this] { sliding_ = false; });
        })
        .AddTo(this);
    gc->StreamBossVitality()
        .Subscribe([this](const float& v) {
            // Values that arrive during the slide are dropped; the gauge follows the first one
            // that comes after it.
            if (!sliding_) Core::UI::SetSliderValue(_Slider.get(), v);
        })
        .AddTo(this);
}

// ---- CanvasHud

void CanvasHud::Start() {
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
    auto* gc = S::Controller();
    if (!gc) return;
    gc->StreamStatus()
        .Subscribe([this](const GameStatus& s) {
            engine::CanvasGroup* cg = _CanvasGroup.get();
            if (!cg) return;
            if (s == GameStatus::Init) {
                // A fade still running from the last GameOver would pull the alpha back down after
                // it is set to 1.
                fade_.Cancel();
                Core::UI::SetGroupAlpha(cg, 1.f);
            } else if (s == GameStatus::GameOver) {
                fade_.Cancel();
                // Starts from the current alpha, so a canvas that is already partly faded does not
                // jump.
                fade_ = engine::Tweens::Alpha(
                    cg, [cg] { return Core::UI::GroupAlpha(cg); }, [cg](float a) { Core::UI::SetGroupAlpha(cg, a); }, 0.f,
                    0.5f);
            }
        })
        .AddTo(this);
}

// ---- DamageScreen, DamageShake

void DamageScreen::Start() {
    if (!_Animator) _Animator = GetComponent<engine::Animator>();
    auto* gc = S::Controller();
    if (!gc) return;
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::Death; })
        .Subscribe([this](const GameEvent&) {
            if (_Animator) _Animator->SetTrigger("IsPlay");
        })
        .AddTo(this);
}

void DamageShake::Start() {
    auto* rt = GetComponent<engine::RectTransform>();
    // The resting position is read once, before any shake can move the element.
    if (rt) position_ = rt->anchoredPosition();
    auto* gc = S::Controller();
    if (!gc || !rt) return;
    gc->StreamEvent()
        .Where([](const GameEvent& e) { return e == GameEvent::Death; })
        .Subscribe([this, rt](const GameEvent&) {
            // A second death during a shake stops the first one and returns the element to rest.
            // Without both steps the new shake would start from a displaced position.
            engine::Tweens::Cancel(rt);
            rt->SetAnchoredPosition(position_);
            engine::Tweens::MoveAnchored(
                rt, [rt] { return rt->anchoredPosition(); }, [rt](engine::Vec2 v) { rt->SetAnchoredPosition(v); },
                position_ + _Amout, _Sec)
                .SetEase(engine::Ease::Shake)
                .SetLoops(_Loop);
        })
        .AddTo(this);
}

// ---- Balloon

void Balloon::Awake() {
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
}

// Stops whichever fade is running, in or out, and marks the balloon as idle with -1.
void Balloon::Cancel() {
    tween_.Cancel();
    _UniqueId = -1;
}

// A new event restarts the whole sequence. The fade in begins at the current alpha, so a balloon
// that is already visible stays up instead of blinking. From clear, the default times add up to
// 0.3 + 2 + 0.3 = 2.6 seconds.
void Balloon::OnReceiveEvent() {
    engine::CanvasGroup* cg = _CanvasGroup.get();
    if (!cg) return;
    Cancel();
    // One counter serves all balloons, so each run gets its own id; the first is 1048577.
    static int nextId = 1 << 20;
    _UniqueId = ++nextId;
    auto get = [cg] { return Core::UI::GroupAlpha(cg); };
    auto set = [cg](float a) { Core::UI::SetGroupAlpha(cg, a); };
    tween_ = engine::Tweens::Alpha(cg, get, set, 1.f, _AlphaSec).SetId(_UniqueId).OnComplete([this, cg, get, set] {
        // The handle is replaced by that of the fade out, so Cancel still reaches the sequence in
        // its second half.
        tween_ = engine::Tweens::Alpha(cg, get, set, 0.f, _AlphaSec)
                     .SetId(_UniqueId)
                     .SetDelay(_ShowSec)
                     .OnComplete([this] { _UniqueId = -1; });
    });
}

// Clears the alpha as well, so a balloon disabled halfway does not reappear when its object is
// enabled again.
void Balloon::OnDisable() {
    Cancel();
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
}

}  // namespace App::View
