#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Rigidbody2D;

// Axis-aligned box in world space.
struct Bounds2D {
    Vec2 min{}, max{};
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return size() * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// One convex piece of a collider's outline: a circle or a quadrilateral.
struct ColliderPrimitive {
    enum class Kind { Circle, Quad } kind = Kind::Circle;
    Vec2 center{};
    float radius = 0.f;
    Vec2 v[4]{};
};

// Base of the 2-D colliders. Every collider is a trigger: it reports overlaps
// (OnTriggerEnter2D / Stay2D / Exit2D) and never pushes anything.
// `enabled` (and the object's activity) takes it in and out of contact. A collider with no
// Rigidbody2D on itself or its parents is a static collider that still follows its transform.
class Collider2D : public Component {
public:
    Collider2D() = default;
    ~Collider2D() override;
    bool IsBehaviour() const override { return false; }

    bool isTrigger() const { return true; }

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o);

    // Nearest Rigidbody2D on this object or its parents (null: a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // World-space bounding box of the outline as the transform places it now.
    Bounds2D bounds() const;
    // Whether a world point lies inside the outline.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether this collider currently overlaps `other` (as of the last physics update).
    bool IsTouching(const Collider2D* other) const;
    // Enabled, object active, and its body (if any) simulated.
    bool takesPart() const;

    // The outline in the space `m` maps local points to; returns the number of pieces (0..3).
    virtual int BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const = 0;
    std::uint32_t geometryVersion() const { return geometryVersion_; }

    void Awake() override;

protected:
    void GeometryChanged() { ++geometryVersion_; }
    static float MaxScale(const Affine2& m);

private:
    friend class PhysicsWorld;
    void Unregister();
    Vec2 offset_{};
    std::uint32_t geometryVersion_ = 1;
    int slot_ = -1;
    int lastSlot_ = -1;  // slot held until unregistered, for the pending exits that name it
};

}  // namespace engine
