/*
 * Turns pointer positions into finite screen points, world points and collider hits, each step
 * building on the one before.
 */
#include "game/touch/TouchPick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

namespace Touch {

engine::Vec2 TouchPick::Sanitize(engine::Vec2 s) {
    // Each axis is checked alone: (NaN, 200) becomes (0, 200).
    if (!std::isfinite(s.x)) s.x = 0.f;
    if (!std::isfinite(s.y)) s.y = 0.f;
    return s;
}

engine::Vec3 TouchPick::ScreenToWorld(engine::Vec2 screen) {
    screen = Sanitize(screen);
    auto* cam = engine::Camera::main();
    if (!cam) return {screen.x, screen.y, 0.f};
    auto w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    return {w.x, w.y, 0.f};
}

std::optional<engine::Vec3> TouchPick::PickOn(const engine::GameObject* owner, engine::Vec2 screen) {
    // Without a main camera ScreenToWorld returns raw pixels, which must not be tested as world
    // coordinates.
    if (!owner || !engine::Camera::main()) return std::nullopt;
    auto w = ScreenToWorld(screen);
    // An orthographic camera looks straight down z: the ray meets the plane at this point.
    auto* hit = engine::Physics2D::OverlapPoint({w.x, w.y});
    if (!hit || hit->gameObject() != owner) return std::nullopt;
    return engine::Vec3{w.x, w.y, 0.f};
}

}  // namespace Touch
