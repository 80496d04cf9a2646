#include "game/view/ScreenButton.h"

#include "engine/core/World.h"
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
            if (auto* ui = UIManager::Instance()) ui->ShowFromInspector(_NameUI);
        })
        .AddTo(this);
}

}  // namespace App::View
