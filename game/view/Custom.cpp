/*
 * Wires each button of the hub to a named popup at Start, and disables those whose screen cannot
 * be found.
 */
#include "game/view/Custom.h"

#include "engine/core/World.h"
#include "game/ui/PopupSystem.h"
#include "game/ui/UiExtension.h"

namespace App::View {

static bool ScreenExists(const std::string& name) {
    for (auto* ui : engine::FindObjectsOfType<Core::UI::UIBase>(true))
        if (ui->TypeName() == name) return true;
    return false;
}

void Custom::Start() {
    for (std::size_t i = 0; i < _Buttons.size(); ++i) {
        engine::Button* b = _Buttons[i].get();
        if (!b) continue;
        // Buttons and screen names pair up by index; a button past the end of the names gets an
        // empty one and is disabled.
        const std::string name = i < _Screens.size() ? _Screens[i] : std::string();
        const bool available = !name.empty() && ScreenExists(name);
        Core::UI::SetButtonInteractable(b, available);
        if (!available) continue;
        Core::UI::OnClickAsObservable(b)
            .ThrottleFirst(0.1)
            .Where([this](const engine::Unit&) { return IsShow() && !IsTransition(); })
            .Subscribe([name](const engine::Unit&) {
                if (auto* popup = Core::UI::PopupSystem::Instance()) popup->Show(name);
            })
            .AddTo(this);
    }
}

}  // namespace App::View
