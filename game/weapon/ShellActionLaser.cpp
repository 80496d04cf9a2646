/*
 * Stretches beam pictures from their base towards the edge of the screen bounds. Awake records
 * each picture with its starting height, StartAction restores that height, turns the beam and
 * starts the pulse, and Grow then runs as the update step. FinishAction stops both.
 */
#include "game/weapon/ShellActionLaser.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/weapon/ShellParentRotation.h"

namespace App {

namespace {
float DrawnHeight(const engine::SpriteRenderer& r) {
    if (r.drawMode() != engine::SpriteRenderer::DrawMode::Simple) return r.size().y;
    auto* sp = r.sprite().get();
    // Divides the scale out again: a drawn height of 3 at scale 1.5 gives 2. The lower limit
    // prevents a division by zero.
    return sp ? r.drawnSize().y / std::max(1e-6f, std::fabs(r.transform()->lossyScale().y)) : r.size().y;
}
}  // namespace

void ShellActionLaser::CreateLaserData() {
    _LaserData.clear();
    if (auto* r = GetComponentInChildren<engine::SpriteRenderer>(true)) _LaserData.push_back({r, DrawnHeight(*r), 0.f});
}

float ShellActionLaser::DistanceToLine(engine::Vec2 pos, engine::Vec2 dir, engine::Vec2 n, engine::Vec2 q) {
    float nd = n.x * dir.x + n.y * dir.y;
    if (std::fabs(nd) < 1e-9f) return std::numeric_limits<float>::infinity();
    float t = ((n.x * q.x + n.y * q.y) - (n.x * pos.x + n.y * pos.y)) / nd;
    // The absolute value makes a line behind `pos` count like one ahead, so the caller must pick
    // the right side.
    return std::sqrt(dir.x * dir.x + dir.y * dir.y) * std::fabs(t);
}

float ShellActionLaser::EdgeDistance(engine::Vec2 pos, engine::Vec2 up, engine::Vec2 dir, engine::Vec2 mn, engine::Vec2 mx) {
    // `up` chooses the side and `dir` measures the way to it. From (0, 0) with both at (0.6, 0.8)
    // and bounds of 3 and 5, the sides are 5 and 6.25 away, so the limit is 5.
    float a = DistanceToLine(pos, dir, {1.f, 0.f}, {up.x >= 0.f ? mx.x : mn.x, 0.f});
    float b = DistanceToLine(pos, dir, {0.f, 1.f}, {0.f, up.y >= 0.f ? mx.y : mn.y});
    return std::min(a, b);
}

void ShellActionLaser::StartAction() {
    auto d = Direction();
    float heading = std::atan2(d.y, d.x) * 180.f / 3.14159265358979f - 90.f;
    bool parentRotation = GetComponent<ShellParentRotation>() != nullptr;
    for (auto& ld : _LaserData) {
        auto* r = ld.Render.get();
        if (!r) continue;
        // The last flight left its grown length and perhaps a half-finished pulse, so size and
        // scale are reset before the new tween.
        r->SetSize({r->size().x, ld.InitHeight});
        auto* t = r->transform();
        t->SetLocalScale({1.f, 1.f, 1.f});
        engine::Tweens::Scale(t, ScaleSize, ScaleSec).SetLoops(-1, engine::LoopType::PingPong);
        // With a ShellParentRotation present the whole shell is turned, otherwise just the
        // picture.
        float angle = ld.AddAngle + heading;
        (parentRotation ? transform() : t)->SetLocalEulerAngles({0.f, 0.f, angle});
    }
    _Update = [this] { Grow(); };
}

void ShellActionLaser::Grow() {
    if (!WorldMinPos() || !WorldMaxPos()) return;
    auto d3 = Direction();
    engine::Vec2 dir{d3.x, d3.y};
    float dt = engine::Time::deltaTime();
    for (auto& ld : _LaserData) {
        auto* r = ld.Render.get();
        if (!r) continue;
        auto* t = r->transform();
        auto up = t->up();
        auto pos = t->position();
        float c = EdgeDistance({pos.x, pos.y}, {up.x, up.y}, dir, *WorldMinPos(), *WorldMaxPos());
        float h = r->size().y;
        // A step may pass the limit, and the next frame cuts it back: with limit 5 and a step of
        // 1, 4.5 becomes 5.5 and then 5.
        float nh = h < c ? h + Speed() * dt : c;
        r->SetSize({r->size().x, nh});
        // A collider on the beam picture follows the drawn length from the base.
        if (auto* box = r->GetComponent<engine::BoxCollider2D>()) {
            box->SetSize({box->size().x, nh});
            // The box is centred on its offset, so half the length keeps its lower end at the
            // base: length 6 with offset 3 covers 0 to 6.
            box->SetOffset({box->offset().x, nh * 0.5f});
        }
    }
}

void ShellActionLaser::FinishAction() {
    SetNothing();
    // The pulse loops without end, so it has to be cancelled here or it would go on after the
    // flight.
    for (auto& ld : _LaserData)
        if (auto* r = ld.Render.get()) engine::Tweens::Cancel(r->gameObject());
}

}  // namespace App
