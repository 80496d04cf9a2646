#pragma once
#include "engine/core/Math.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/action/ActionEventBase.h"

namespace App::Action {

// Changes the object's circle collider (offset and/or radius); nothing restores the old values.
class ActionEventColliderCircle : public ActionEventBase {
public:
    bool _IsOffset = false;
    engine::Vec2 _Offset{};
    bool _IsRadius = false;
    float _Radius = 0.0f;

protected:
    void OnEvent() override {
        auto* c = GetComponent<engine::CircleCollider2D>();
        if (!c) return;
        if (_IsOffset) c->SetOffset(_Offset);
        if (_IsRadius) c->SetRadius(_Radius);
    }
};

}  // namespace App::Action
