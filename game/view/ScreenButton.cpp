/*
 * Wires a button to open a screen by name. Start searches once for a UIBase of that type name and
 * subscribes to clicks only if it finds one, so a screen added later does not bring the button
 * back to life.
 */
#include "game/view/ScreenButton.h"

#include "engine/core/World.h"
#include "game/base/TutorialState.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UiExtension.h"

namespace App::View {

void ScreenButton::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    bool exists = false;
    for (auto* ui : engine::FindObjectsOfType<Core::UI::UIBase>(true)) exists = exists || ui->TypeName() == _NameUI;
    Core::UI::SetButtonInteractable(button, exists);
    if (!exists) return;
    Core::UI::OnClickAsObservable(button)
        .ThrottleFirst(0.1)
        .Subscribe([this](const engine::Unit&) {
            // Decided at each click, so the button follows the tutorial as it starts or ends.
            const bool tutorial = Tutorial::TutorialState::IsTutorial && !_NameUITutorial.empty();
            if (auto* ui = UIManager::Instance()) ui->ShowFromInspector(tutorial ? _NameUITutorial : _NameUI);
        })
        .AddTo(this);
}

}  // namespace App::View
