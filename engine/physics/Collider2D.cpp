/*
 * Builds the outlines of circle, box and capsule colliders from at most three convex pieces and
 * answers bounds and point tests from them. Those queries rebuild the pieces from the current
 * transform on each call, while IsTouching asks the physics world about its last update. Setters
 * that change a shape raise the geometry version, which tells the world to rebuild the shapes it
 * keeps.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

bool InsideQuad(const Vec2 v[4], Vec2 p) {
    // Convex quad of either winding: the point is on the same side of every edge.
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = v[i], b = v[(i + 1) % 4];
        float cr = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cr > 0.f) ++pos;
        else if (cr < 0.f) ++neg;
    }
    // A zero cross product counts for neither side, so a point on an edge is inside.
    return pos == 0 || neg == 0;
}

ColliderPrimitive Quad(const Affine2& m, Vec2 c, Vec2 half) {
    ColliderPrimitive p;
    p.kind = ColliderPrimitive::Kind::Quad;
    // The corners go round the box in order, since InsideQuad takes neighbours in the array as
    // edges. A mirroring transform reverses the winding, which that test allows.
    p.v[0] = m.Apply({c.x - half.x, c.y - half.y});
    p.v[1] = m.Apply({c.x + half.x, c.y - half.y});
    p.v[2] = m.Apply({c.x + half.x, c.y + half.y});
    p.v[3] = m.Apply({c.x - half.x, c.y + half.y});
    p.center = m.Apply(c);
    return p;
}

ColliderPrimitive Circle(const Affine2& m, Vec2 c, float r, float scale) {
    ColliderPrimitive p;
    p.kind = ColliderPrimitive::Kind::Circle;
    p.center = m.Apply(c);
    p.radius = r * scale;
    return p;
}

}  // namespace

Collider2D::~Collider2D() {
    // Has to come first: unregistering sets lastSlot_, which the check below reads.
    Unregister();
    // The memory goes now: pending exits must no longer hand this collider over.
    if (lastSlot_ >= 0) PhysicsWorld::Instance().Forget(this);
}

void Collider2D::Unregister() {
    // slot_ is back at -1 after the first call, so the destroy callback and the destructor can
    // both come through here.
    if (slot_ >= 0) PhysicsWorld::Instance().Unregister(this);
}

void Collider2D::Awake() {
    PhysicsWorld::Instance().Register(this);
    AddDestroyCallback([this] { Unregister(); });
}

void Collider2D::SetOffset(Vec2 o) {
    // An unchanged value keeps the version, so the world does not rebuild its shapes for nothing.
    if (o == offset_) return;
    offset_ = o;
    GeometryChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::takesPart() const {
    if (!isActiveAndEnabled()) return false;
    Rigidbody2D* rb = attachedRigidbody();
    return !rb || rb->simulated();
}

float Collider2D::MaxScale(const Affine2& m) {
    // The longer of the two transformed axes: a scale of (2, 3) gives 3. Circles stay circles
    // under uneven scale, sized by the larger one.
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

Bounds2D Collider2D::bounds() const {
    Bounds2D b;
    if (!gameObject()) return b;
    const Affine2& m = transform()->localToWorld();
    ColliderPrimitive prims[3];
    int n = BuildPrimitives(m, prims);
    // An empty outline, such as a zero radius, gives a box of no size at the offset point instead
    // of the infinite start values below.
    if (n == 0) {
        b.min = b.max = m.Apply(offset_);
        return b;
    }
    b.min = {INFINITY, INFINITY};
    b.max = {-INFINITY, -INFINITY};
    for (int i = 0; i < n; ++i) {
        const auto& p = prims[i];
        if (p.kind == ColliderPrimitive::Kind::Circle) {
            b.min = {std::min(b.min.x, p.center.x - p.radius), std::min(b.min.y, p.center.y - p.radius)};
            b.max = {std::max(b.max.x, p.center.x + p.radius), std::max(b.max.y, p.center.y + p.radius)};
        } else {
            for (const Vec2& v : p.v) {
                b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y)};
                b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y)};
            }
        }
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!gameObject()) return false;
    ColliderPrimitive prims[3];
    int n = BuildPrimitives(transform()->localToWorld(), prims);
    for (int i = 0; i < n; ++i) {
        const auto& p = prims[i];
        if (p.kind == ColliderPrimitive::Kind::Circle) {
            if ((point - p.center).SqrLength() <= p.radius * p.radius) return true;
        } else if (InsideQuad(p.v, point)) {
            return true;
        }
    }
    return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return other && PhysicsWorld::Instance().IsTouching(this, other);
}

// --- circle

void CircleCollider2D::SetRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    GeometryChanged();
}

int CircleCollider2D::BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const {
    float r = radius_ * MaxScale(m);
    // Written as a negation so that NaN is rejected too.
    if (!(r > 0.f) || !std::isfinite(r)) return 0;
    // Takes the unscaled radius, because Circle multiplies by the scale itself.
    out[0] = Circle(m, offset(), radius_, MaxScale(m));
    return 1;
}

// --- box

void BoxCollider2D::SetSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    GeometryChanged();
}

int BoxCollider2D::BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const {
    Vec2 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    // Only the size is checked, not the transform: a zero scale still gives a flat quad, which the
    // physics world drops when it builds its shapes.
    if (!(half.x > 0.f && half.y > 0.f) || !std::isfinite(half.x) || !std::isfinite(half.y)) return 0;
    out[0] = Quad(m, offset(), half);
    return 1;
}

// --- capsule

void CapsuleCollider2D::SetSize(Vec2 s) {
    if (s == size_) return;
    size_ = s;
    GeometryChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
    if (d == direction_) return;
    direction_ = d;
    GeometryChanged();
}

int CapsuleCollider2D::BuildPrimitives(const Affine2& m, ColliderPrimitive out[3]) const {
    float w = std::fabs(size_.x), h = std::fabs(size_.y);
    if (!(w > 0.f && h > 0.f) || !std::isfinite(w) || !std::isfinite(h)) return 0;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    float r = across * 0.5f;
    // Size (0.5, 1) upright gives r = 0.25 and seg = 0.25: caps centred 0.25 above and below the
    // offset, joined by a quad of half size (0.25, 0.25).
    float seg = along * 0.5f - r;  // half length of the straight part
    float s = MaxScale(m);
    Vec2 c = offset();
    // Size (2, 1) upright gives r = 1 and seg = -0.5, so one circle of radius 1 remains, taller
    // than the box.
    if (seg <= 1e-6f) {
        out[0] = Circle(m, c, r, s);
        return 1;
    }
    Vec2 axis = vertical ? Vec2{0.f, seg} : Vec2{seg, 0.f};
    out[0] = Circle(m, c + axis, r, s);
    out[1] = Circle(m, c - axis, r, s);
    out[2] = Quad(m, c, vertical ? Vec2{r, seg} : Vec2{seg, r});
    return 3;
}

}  // namespace engine
