#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "game/unit/UnitBase.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}

namespace App {

class Weapon;

// The player's craft: follows the finger by relative dragging inside a rectangle of the view,
// mounts the weapons at Init, blinks (untouchable) after a hit and reports the hit as Death.
class UnitPlayer : public UnitBase {
public:
    // The bubble shown around the craft while it is intangible (a special attack runs).
    engine::Ref<engine::GameObject> _Shield;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Lower bound of the area as a share of the view height above its bottom edge.
    static constexpr float kBottomViewport = 0.088541664f;
    static constexpr float kBlinkLeg = 0.1f;
    static constexpr int kBlinkLegs = 6;
    static constexpr float kFadeSec = 0.5f;

    engine::Vec3 MinPos() const { return minPos; }
    engine::Vec3 MaxPos() const { return maxPos; }
    engine::Vec3 Offset() const { return offset; }
    bool IsAction() const { return isAction; }
    bool IsReqTap() const { return isReqTap; }
    int TweenId() const { return tweenId; }

    // Drag handlers (the drag streams call them).
    void DragStart(engine::Vec3 p);
    void DragMove(engine::Vec3 p);
    // Recomputes the area from the main camera and keeps the craft inside.
    void UpdateBounds();

protected:
    void Setup() override;

private:
    void ComputeBounds();
    void SetAlpha(float a);
    void SetAnimation(bool enabled);
    void SetIntangible(bool intangible);
    void OnInit();
    void OnGameOver();
    void Contact(engine::Collider2D* other);
    static int NewTweenId();

    engine::Vec3 initPos{};
    engine::Vec3 offset{};
    engine::Vec3 minPos{};
    engine::Vec3 maxPos{};
    bool isAction = false;
    bool isReqTap = false;
    int tweenId = -1;
    bool isSetup = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Ref<engine::Component> animation;
    engine::Ref<engine::Collider2D> collider;
    engine::Ref<engine::Rigidbody2D> rigid;
};

}  // namespace App
