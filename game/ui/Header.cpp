/*
 * Drives the title bar from streams: Start subscribes to titles, language changes, the ticket
 * count and UI events, and the handlers share textId_ and tickets_. The bar keeps the empty
 * HeaderTextId of UIBase, so opening it does not push a title of its own.
 */
#include "game/ui/Header.h"

#include "engine/core/GameObject.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"
#include "game/base/Types.h"

namespace App::View {

namespace S = Core::UI::Services;

void Header::OnCreate() {
    // Room for the status bar on tall screens.
    if (S::IsVerticallyLong() && _UI) {
        // A margin of 60 makes the bar 60 taller and shifts it by -30.
        const float m = S::SafeAreaMarginHeader();
        Core::UI::GrowHeight(_UI.get(), m);
        Core::UI::MoveAnchoredY(_UI.get(), -m / 2.f);
    }
}

void Header::Start() {
    S::OnHeader()
        .Subscribe([this](const std::optional<Parameter>& p) {
            if (!p) {
                OnClose();
                return;
            }
            textId_ = p->TextId;
            Core::UI::SetLabel(_TextName.get(), S::GetText(textId_));
            if (_Result) _Result->SetActive(p->Hierarchy == 0);
            // Only depth 0 opens the bar; deeper titles just replace the text.
            if (p->Hierarchy == 0) OnOpen();
        })
        .AddTo(this);
    S::OnLanguageChanged()
        .Subscribe([this](const engine::Unit&) {
            if (!textId_.empty()) Core::UI::SetLabel(_TextName.get(), S::GetText(textId_));
        })
        .AddTo(this);
    // The count is only stored here; the two balance groups switch on the next gacha event.
    S::OnGachaTicket().Subscribe([this](const int& n) { tickets_ = n; }).AddTo(this);
    S::OnUIEvent()
        .Subscribe([this](const S::UiEvent& ev) {
            const bool tickets = ev == S::UiEvent::ShowGacha && tickets_ > 0;
            if (ev != S::UiEvent::ShowGacha && ev != S::UiEvent::HideGacha) return;
            Core::UI::SetGroupAlpha(_CGTotalCoin.get(), tickets ? 0.f : 1.f);
            Core::UI::SetGroupAlpha(_CGGachaTicket.get(), tickets ? 1.f : 0.f);
        })
        .AddTo(this);
}

}  // namespace App::View
