#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule inside the box `size`: round ends along `direction`. When the box is not longer
// than it is wide along that direction, the capsule is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    explicit CapsuleCollider2D(Vec2 size = {0.5f, 1.f}, CapsuleDirection2D dir = CapsuleDirection2D::Vertical)
        : size_(size), direction_(dir) {}
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    CapsuleDirection2D direction() const { return direction_; }
    void SetDirection(CapsuleDirection2D d);
    int BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const override;

private:
    Vec2 size_;
    CapsuleDirection2D direction_;
};

}  // namespace engine
