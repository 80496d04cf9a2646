#pragma once
#include "engine/physics/Collider2D.h"
#include "game/action/ActionEventBase.h"

namespace App::Action {

// Fades the object out, then stops every enemy component on it and below and makes it
// intangible; it stays so until its owner starts it again.
class ActionEventDisappear : public ActionEventBase {
public:
    void Awake() override;

    float _Sec = 1.0f;
    engine::Ref<engine::Collider2D> _Collider;

protected:
    void ActionStart() override;
    void OnEvent() override;
};

}  // namespace App::Action
