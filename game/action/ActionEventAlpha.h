#pragma once
#include "game/action/ActionEventBase.h"

namespace App::Action {

// Fades the object's sprites to `_Alpha` over `_Sec` (each volley starts a new fade from where it is).
class ActionEventAlpha : public ActionEventBase {
public:
    float _Alpha = 0.0f;
    float _Sec = 1.0f;

protected:
    void OnEvent() override { Fade(_Alpha, _Sec); }
};

}  // namespace App::Action
