/*
 * Turns anchors, pivot and size delta into rectangles and positions relative to the parent's
 * rectangle. The stored state is these settings plus the inherited local position; the rectangle,
 * anchored position and offsets are derived on request. Setters of anchors, pivot and size run
 * through Change, which holds the anchored position steady and then shifts the descendants, whose
 * stored local positions would otherwise no longer match their anchors.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vec2 Lerp2(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// Without a RectTransform parent the empty rectangle puts the anchor reference at the origin, so
// the size equals sizeDelta and the anchored position equals the local position.
Rect RectTransform::parentRectOr() const {
    if (auto* p = parentRect()) return p->rect();
    return {0, 0, 0, 0};
}

Vec2 RectTransform::ParentSize() const { return parentRectOr().size(); }

Vec2 RectTransform::AnchorRef(Rect parent, Vec2 aMin, Vec2 aMax, Vec2 pivot) {
    Vec2 a = Lerp2(aMin, aMax, pivot);
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

Vec2 RectTransform::SizeIn(Rect parent, Vec2 aMin, Vec2 aMax, Vec2 sizeDelta) {
    return {parent.width * (aMax.x - aMin.x) + sizeDelta.x, parent.height * (aMax.y - aMin.y) + sizeDelta.y};
}

Rect RectTransform::RectIn(Rect parent) const {
    Vec2 s = SizeIn(parent, anchorMin_, anchorMax_, sizeDelta_);
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::rect() const { return RectIn(parentRectOr()); }

Vec2 RectTransform::anchoredPosition() const {
    Vec3 lp = localPosition();
    Vec2 ref = AnchorRef(parentRectOr(), anchorMin_, anchorMax_, pivot_);
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Vec2 ref = AnchorRef(parentRectOr(), anchorMin_, anchorMax_, pivot_);
    Vec3 lp = localPosition();
    if (lp.x == ref.x + v.x && lp.y == ref.y + v.y) return;
    SetLocalPosition({ref.x + v.x, ref.y + v.y, lp.z});
}

// Swaps each child's old anchor reference for the new one, which preserves its anchored position.
// If a centred parent widens from 100 to 200, the reference of a child anchored to the right edge
// goes from x 50 to 100, so it moves by 50. Recursion stops at an unchanged rectangle, such as
// that of a child with coinciding anchors.
void RectTransform::ChildrenFollow(Rect oldRect, Rect now) {
    if (now == oldRect) return;
    for (auto* c : children()) {
        auto* rc = dynamic_cast<RectTransform*>(c);
        if (!rc) continue;
        Vec2 oldRef = AnchorRef(oldRect, rc->anchorMin_, rc->anchorMax_, rc->pivot_);
        Vec2 newRef = AnchorRef(now, rc->anchorMin_, rc->anchorMax_, rc->pivot_);
        Rect childOld = rc->RectIn(oldRect);
        Vec3 lp = rc->localPosition();
        if (oldRef != newRef) rc->SetLocalPosition({lp.x - oldRef.x + newRef.x, lp.y - oldRef.y + newRef.y, lp.z});
        rc->ChildrenFollow(childOld, rc->RectIn(now));
    }
}

template <class F> void RectTransform::Change(F&& f) {
    // Own settings never move the parent's rectangle: it is measured once.
    const Rect parent = parentRectOr();
    // The anchored position and the old rectangle must be taken before f() runs, because both
    // derive from the fields it overwrites.
    const Vec3 before = localPosition();
    const Vec2 ref0 = AnchorRef(parent, anchorMin_, anchorMax_, pivot_);
    const Vec2 ap{before.x - ref0.x, before.y - ref0.y};
    const Rect old = RectIn(parent);
    f();
    Vec2 ref = AnchorRef(parent, anchorMin_, anchorMax_, pivot_);
    Vec3 lp = localPosition();
    if (lp.x != ref.x + ap.x || lp.y != ref.y + ap.y) SetLocalPosition({ref.x + ap.x, ref.y + ap.y, lp.z});
    // A pivot change alone shifts the local rectangle, so children have to follow even when the
    // size stays the same.
    ChildrenFollow(old, RectIn(parent));
}

void RectTransform::SetAnchorMin(Vec2 v) { Change([&] { anchorMin_ = v; }); }
void RectTransform::SetAnchorMax(Vec2 v) { Change([&] { anchorMax_ = v; }); }
void RectTransform::SetAnchors(Vec2 mn, Vec2 mx) { Change([&] { anchorMin_ = mn; anchorMax_ = mx; }); }
void RectTransform::SetPivot(Vec2 v) { Change([&] { pivot_ = v; }); }
void RectTransform::SetSizeDelta(Vec2 v) { Change([&] { sizeDelta_ = v; }); }

void RectTransform::Place(Vec2 anchor, Vec2 pv, Vec2 anchoredPos, Vec2 size) {
    Change([&] {
        anchorMin_ = anchorMax_ = anchor;
        pivot_ = pv;
        sizeDelta_ = size;
    });
    // Change has kept the old anchored position; the new one is applied against the anchors and
    // pivot just set.
    SetAnchoredPosition(anchoredPos);
}

Vec2 RectTransform::offsetMin() const {
    Vec2 ap = anchoredPosition();
    return {ap.x - sizeDelta_.x * pivot_.x, ap.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    Vec2 ap = anchoredPosition();
    return {ap.x + sizeDelta_.x * (1.f - pivot_.x), ap.y + sizeDelta_.y * (1.f - pivot_.y)};
}

// Keeps offsetMax fixed. With sizeDelta 100, pivot 0.5 and position 0, moving the offset from -50
// to -30 gives off 20, sizeDelta 80 and position 10, so the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 off = v - offsetMin();
    Vec2 ap = anchoredPosition();
    Change([&] { sizeDelta_ = sizeDelta_ - off; });
    SetAnchoredPosition({ap.x + off.x * (1.f - pivot_.x), ap.y + off.y * (1.f - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 off = v - offsetMax();
    Vec2 ap = anchoredPosition();
    Change([&] { sizeDelta_ = sizeDelta_ + off; });
    SetAnchoredPosition({ap.x + off.x * pivot_.x, ap.y + off.y * pivot_.y});
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(insetMin);
    SetOffsetMax({-insetMax.x, -insetMax.y});
}

// Solves the size formula for sizeDelta: size 250 in a parent 400 wide with anchors 0 to 0.5 needs
// 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 ps = ParentSize();
    Vec2 sd = sizeDelta_;
    if (axis == Axis::Horizontal) sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool horizontal = edge == Edge::Left || edge == Edge::Right;
    bool far = edge == Edge::Right || edge == Edge::Top;
    float a = far ? 1.f : 0.f;
    Vec2 mn = anchorMin_, mx = anchorMax_, sd = sizeDelta_;
    Vec2 ap = anchoredPosition();
    if (horizontal) { mn.x = mx.x = a; sd.x = size; }
    else { mn.y = mx.y = a; sd.y = size; }
    Change([&] { anchorMin_ = mn; anchorMax_ = mx; sizeDelta_ = sd; });
    float pv = horizontal ? pivot_.x : pivot_.y;
    // Inset 10, size 100 and pivot 0.5 give 60 from a near edge and -60 from a far one, where
    // inward is the negative direction.
    float pos = far ? -inset - size * (1.f - pv) : inset + size * pv;
    if (horizontal) ap.x = pos;
    else ap.y = pos;
    SetAnchoredPosition(ap);
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    const Affine2& m = localToWorld();
    float z = position().z;
    for (int i = 0; i < 4; ++i) out[i] = Vec3(m.Apply(out[i].xy()), z);
}

Rect RectTransform::worldRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x); x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y); y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vec2 p) const {
    // Testing in local space keeps the hit exact for rotated or scaled rectangles, where
    // worldRect() would be too large. Negative sizes, possible when sizeDelta outweighs the
    // stretched size, contain nothing.
    Vec2 l = localToWorld().Inverse().Apply(p);
    Rect r = rect();
    return r.width >= 0 && r.height >= 0 && r.Contains(l);
}

}  // namespace engine
