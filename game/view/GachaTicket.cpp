#include "game/view/GachaTicket.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/ui/UiExtension.h"
#include "game/ui/UiServices.h"

namespace App::View {

void GachaTicket::Start() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    engine::Ref<engine::Text> ref(label);
    Core::UI::Services::OnGachaTicket()
        .Subscribe([ref](const int& n) {
            if (ref) Core::UI::SetLabel(ref.get(), " " + std::to_string(n) + Core::UI::Services::GetText("Text_Gacha_Ticket_Unit"));
        })
        .AddTo(this);
}

}  // namespace App::View
