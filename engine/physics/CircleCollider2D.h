/*
 * Holds a circle collider's local radius; its outline is a single circle, grown by the transform's
 * larger axis scale.
 */
#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float r);
    int BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const override;

private:
    float radius_;
};

}  // namespace engine
