#include "game/ui/PopupSystem.h"

#include "engine/assets/Template.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/ui/UIBase.h"

namespace Core::UI {

PopupParamPtr PopupSystem::Show(const std::string& name, PopupParamPtr param) {
    if (!param) param = std::make_shared<PopupParam>();
    engine::BuildDeferred();  // the screen asked for may not be built yet
    _StreamPopup.OnNext(PopupRequest{name, param});
    return param;
}

}  // namespace Core::UI

namespace Core::UI {

void PopupSystem::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) PressBack();
}

bool PopupSystem::PressBack() {
    if (UIBase::IsTransition()) return false;
    // A close button counts when it is what a tap at its centre would reach: the screen on top.
    for (auto* screen : engine::FindObjectsOfType<UIBase>()) {
        if (!screen->IsShow()) continue;
        for (const char* name : {"ButtonClose", "ButtonCancel"}) {
            engine::GameObject* go = FindInTree(screen->gameObject(), name);
            auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
            if (!button || !button->IsInteractable()) continue;
            auto* rt = dynamic_cast<engine::RectTransform*>(button->transform());
            if (!rt) continue;
            auto hits = engine::EventSystem::current().RaycastAll(rt->screenRect().center());
            if (hits.empty() || !hits.front().gameObject->transform()->IsChildOf(button->transform())) continue;
            button->Press();
            return true;
        }
    }
    return false;
}

}  // namespace Core::UI
