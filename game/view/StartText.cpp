/*
 * Shows a prompt and starts play on a press. WaitTap makes the group visible and puts an action in
 * _Update that waits for the press, sends the Play status and triggers the end animation.
 * LateUpdate then hides the group once the animator reaches its "Play" state.
 */
#include "game/view/StartText.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/data/DataGame.h"
#include "game/flow/GameController.h"

namespace App::View {

namespace S = Core::UI::Services;

void StartText::Start() {
    Utility::ActionBase::Start();
    if (!_CanvasGroup) _CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_Animator) _Animator = GetComponent<engine::Animator>();
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 0.f);
    ShowText();
    S::OnLanguageChanged().Subscribe([this](const engine::Unit&) { ShowText(); }).AddTo(this);
    if (auto* gc = GameController::Instance()) {
        gc->StreamEvent()
            .Where([](const GameEvent& e) { return e == GameEvent::WaitTap; })
            .Subscribe([this](const GameEvent&) { OnWaitTap(); })
            .AddTo(this);
    }
}

void StartText::ShowText() {
    const std::string text = _VariableName.empty() ? std::string() : S::GetText(_VariableName);
    // Splits at the first space: "TAP TO START" gives "TAP" and "TO START". Without a space,
    // substr up to npos puts the whole text on the left and the right label is emptied.
    const auto space = text.find(' ');
    Core::UI::SetLabel(_TextLeft.get(), text.substr(0, space));
    Core::UI::SetLabel(_TextRight.get(), space == std::string::npos ? std::string() : text.substr(space + 1));
}

void StartText::OnWaitTap() {
    Core::UI::SetGroupAlpha(_CanvasGroup.get(), 1.f);
    if (_Animator) _Animator->SetEnabled(true);
    waiting_ = true;
    // Drops a hide still pending from the previous prompt, which would otherwise blank this one.
    ending_ = false;
    _Update = [this] {
        if (!engine::Input::GetMouseButtonDown(0)) return;
        waiting_ = false;
        SetNothing();
        if (auto* gc = GameController::Instance()) gc->SendStatus(GameStatus::Play);
        if (_Animator) _Animator->SetTrigger("IsEnd");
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
        // Stays off until OnWaitTap enables it for the next prompt.
        if (a) a->SetEnabled(false);
    }
}

}  // namespace App::View
