#include "game/ui/PopupSystem.h"

#include "engine/core/World.h"

namespace Core::UI {

PopupSystem* PopupSystem::Instance() { return engine::FindObjectOfType<PopupSystem>(true); }

PopupParamPtr PopupSystem::Show(const std::string& name, PopupParamPtr param) {
    if (!param) param = std::make_shared<PopupParam>();
    _StreamPopup.OnNext(PopupRequest{name, param});
    return param;
}

}  // namespace Core::UI
