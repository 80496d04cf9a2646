/*
 * Moves a shell by its own direction vector and mirrors that vector at the world bounds drawn in
 * by 2 units. StartAction takes the direction and radius once, then the update function reads and
 * flips them.
 */
#include "game/weapon/ShellActionReflection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/flow/GameController.h"

namespace App {

void ShellActionReflection::Start() {
    if (auto* gc = GameController::Instance()) {
        gc->StreamEvent()
            .Subscribe([this](GameEvent e) {
                if (e == GameEvent::SpecialAttack && gameObject()->activeInHierarchy()) Dead();
            })
            .AddTo(this);
    }
}

void ShellActionReflection::StartAction() {
    dir = Direction();
    auto* circle = GetComponentInChildren<engine::CircleCollider2D>(true);
    radius = circle ? circle->radius() : 0.f;
    _Update = [this] {
        auto p = transform()->position() + dir * (Speed() * engine::Time::deltaTime());
        transform()->SetPosition(p);
        if (!WorldMinPos() || !WorldMaxPos()) return;
        engine::Vec2 mn = *WorldMinPos() + engine::Vec2{2.f, 2.f};
        engine::Vec2 mx = *WorldMaxPos() - engine::Vec2{2.f, 2.f};
        // An axis flips only while the ball still heads outward, so one already past the edge is
        // not turned back every frame. With mx.x 8 and radius 1 it turns at p.x 7.
        if ((p.x + radius >= mx.x && dir.x > 0.f) || (p.x - radius <= mn.x && dir.x < 0.f)) dir.x = -dir.x;
        if ((p.y + radius >= mx.y && dir.y > 0.f) || (p.y - radius <= mn.y && dir.y < 0.f)) dir.y = -dir.y;
    };
}

}  // namespace App
