/*
 * Keeps the last ticket count in one shared closure, so a new count and a language change redraw
 * the label the same way.
 */
#include "game/view/GachaTicket.h"

#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

void GachaTicket::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    engine::Ref<engine::Text> ref(label);
    // Held by shared pointer because both subscriptions outlive Start; while it is negative a
    // language change leaves the label alone.
    auto count = std::make_shared<int>(-1);  // none yet
    auto show = [ref, count] {
        if (ref && *count >= 0) Core::UI::SetLabel(ref.get(), " " + std::to_string(*count) + Core::UI::Services::GetText("Text_Gacha_Ticket_Unit"));
    };
    Core::UI::Services::OnGachaTicket()
        .Subscribe([count, show](const int& n) {
            *count = n;
            show();
        })
        .AddTo(this);
    Core::UI::Services::OnLanguageChanged().Subscribe([show](const engine::Unit&) { show(); }).AddTo(this);
}

}  // namespace App::View
