#pragma once
#include <string>
#include <utility>

#include "game/base/Singleton.h"
#include "engine/rx/Rx.h"
#include "game/ui/PopupParam.h"

namespace Core::UI {

// One screen request: the screen's type name and the parameter that came with it.
struct PopupRequest {
    std::string name;
    PopupParamPtr param;
};

// Carries screen requests by name to the screens waiting in the scene. Publishes each request
// synchronously to the screens present at that moment and keeps nothing.
// The UI manager derives from it and takes its singleton slot.
class PopupSystem : public Core::Singleton<PopupSystem> {
public:
    // Publishes (name, param); an empty param is replaced by a new one. The returned parameter
    // may still be given callbacks after the screen has opened.
    PopupParamPtr Show(const std::string& name, PopupParamPtr param = nullptr);
    engine::Observable<PopupRequest> StreamPopup() const { return _StreamPopup.AsObservable(); }

    // The back key (Esc) presses the close (or cancel) button of the open screen on top.
    void Update() override;
    // Presses it now; false when no open screen has a close button a finger could reach.
    static bool PressBack();

protected:
    engine::Subject<PopupRequest> _StreamPopup;
};

}  // namespace Core::UI
