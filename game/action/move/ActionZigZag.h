#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Straight segments one after another; only the first is turned by the object's rotation.
class ActionZigZag : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;

private:
    void Step();
    // The record the running step reads (held, so a new SetData does not pull it away).
    std::shared_ptr<ActionZigZagData> _Run;
    int _Index = 0;
    int _Loop = 0;
    float _Timer = 0.0f;
    engine::Vec3 _Dir{};
    float _Speed = 0.0f;
    float _MoveSec = 0.0f;
};

}  // namespace App::Action
