#pragma once
#include "game/action/ActionData.h"
#include "game/action/move/ActionBase.h"

namespace App::Action {

// Wanders between random targets inside a rectangle in front of the generator.
class ActionZone : public ActionBase {
protected:
    void StartAction(ActionDataBase* data) override;

private:
    // The next random target inside the zone: the heading and the time to reach it.
    void Pick();
    void Step();
    engine::Vec3 _Anchor{};
    float _Angle = 0.0f, _Speed = 0.0f;
    engine::Vec2 _Size{};
    engine::Vec3 _Dir{};
    float _Sec = 0.0f;
};

}  // namespace App::Action
