/*
 * Holds a box collider's size in local units; its outline is a single quad centred on the
 * collider's offset.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1.f, 1.f}) : size_(size) {}
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s);
    int BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const override;

private:
    Vec2 size_;
};

}  // namespace engine
