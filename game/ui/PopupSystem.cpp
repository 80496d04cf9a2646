#include "game/ui/PopupSystem.h"

namespace Core::UI {

PopupParamPtr PopupSystem::Show(const std::string& name, PopupParamPtr param) {
    if (!param) param = std::make_shared<PopupParam>();
    _StreamPopup.OnNext(PopupRequest{name, param});
    return param;
}

}  // namespace Core::UI
