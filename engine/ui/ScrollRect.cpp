/*
 * Scrolls a content rectangle within a view and arranges children in a grid. Pointer handlers
 * place the content from where the drag began, while LateUpdate samples the drag speed and, after
 * release, uses it for inertia or springs the content back. Both rely on CalculateOffset, which
 * compares content and view bounds in viewport space. The grid keeps no layout results: each pass
 * derives columns, rows and positions from the current children and rectangle, and writes just the
 * values that differ.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Damps a pull past the edge so that it approaches viewSize without reaching it: 100 over in a
// view of 1000 gives (1 - 1 / 1.055) * 1000, about 52. The sign follows the input.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.f;
    return (1.f - 1.f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.f)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// Critically damped spring step; e approximates exp(-x), so large time steps stay stable. The
// velocity is carried from call to call by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from either side; snapping there prevents
    // oscillation and zeroes the velocity.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.f;
    }
    return out;
}

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    auto* v = viewport();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    auto* c = content_.get();
    auto* v = viewport();
    if (!c || !v) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Affine2 toView = v->worldToLocal();
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (auto& w : corners) {
        Vec2 p = toView.Apply(w.xy());
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view is padded out to it, around the content's pivot.
    Bounds view = ViewBounds();
    // A view of 100 and content of 60 leave an excess of 40. With pivot y 1 it all goes below, so
    // short content rests at the top; with 0.5 it is split 20 and 20.
    Vec2 pv = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = At(view.size(), a) - At(b.size(), a);
        if (excess > 0) {
            At(b.min, a) -= excess * At(pv, a);
            At(b.max, a) += excess * (1.f - At(pv, a));
        }
    }
    return b;
}

// Returns the correction that makes the content cover the view again after moving by delta. For a
// view 0..100 and content 10..160 the lower edge has a gap, so the result is -10. As the content
// bounds are at least the view's size, a gap opens on one side at a time; locked axes yield 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), cb = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
        float mn = At(cb.min, a) + At(delta, a), mx = At(cb.max, a) + At(delta, a);
        float maxOffset = At(view.max, a) - mx;
        float minOffset = At(view.min, a) - mn;
        if (maxOffset > 0.001f) At(offset, a) = maxOffset;
        else if (minOffset < -0.001f) At(offset, a) = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    auto* c = content_.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    // Listeners hear about real movement only, not about a position that locked axes reduced to
    // the current one.
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged_.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    auto* v = viewport();
    pointerStart_ = v->worldToLocal().Apply(e.position);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    auto* v = viewport();
    Vec2 local = v->worldToLocal().Apply(e.position);
    // Measured from the drag's start rather than the last event, so the rubber-band damping below
    // does not accumulate.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    // The offset has just put the content back on the edge; subtracting its damped value lets it
    // out again part of the way. An offset of -100 in a view of 1000 ends about 52 past the edge.
    if (movement_ == MovementType::Elastic) {
        Bounds view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Makes the first LateUpdate after re-enabling record a position before any speed is computed
    // from it.
    havePrev_ = false;
}

void ScrollRect::LateUpdate() {
    auto* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            // Outside the edge the spring replaces inertia on that axis, starting from the current
            // velocity, with elasticity_ as its smoothing time.
            if (movement_ == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                float smooth = elasticity_;
                At(position, a) = SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, smooth, dt);
                if (std::fabs(speed) < 1.f) speed = 0.f;
                At(velocity_, a) = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, independent of frame rate:
                // at 0.135, 1000 falls to 135.
                At(velocity_, a) *= std::pow(deceleration_, dt);
                if (std::fabs(At(velocity_, a)) < 1.f) At(velocity_, a) = 0.f;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0.f;
            }
        }
        if (movement_ == MovementType::Clamped) {
            Vec2 o = CalculateOffset(position - c->anchoredPosition());
            position += o;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0 && havePrev_) {
        Vec2 nv = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending evens out jumpy pointer input: a 0.02 s frame takes 20% of the new speed, and
        // frames of 0.1 s or more take all of it.
        velocity_ = Vec2::Lerp(velocity_, nv, std::min(1.f, dt * 10.f));
    }
    prevPosition_ = c->anchoredPosition();
    havePrev_ = true;
}

// For a view 0..100 and content -50..150 the span is 100 and the result 0.5. A span near zero is
// handled apart to avoid dividing by it.
float ScrollRect::Normalized(int a) const {
    Bounds view = ViewBounds(), cb = ContentBounds();
    float span = At(cb.size(), a) - At(view.size(), a);
    if (span <= 0.001f) return At(view.min, a) > At(cb.min, a) ? 1.f : 0.f;
    return (At(view.min, a) - At(cb.min, a)) / span;
}

void ScrollRect::SetNormalized(float v, int a) {
    auto* c = content_.get();
    if (!c) return;
    Bounds view = ViewBounds(), cb = ContentBounds();
    float hidden = At(cb.size(), a) - At(view.size(), a);
    // Inverts Normalized: with those bounds v = 1 wants the content's minimum at -100, a delta of
    // -50. v is not clamped, so values outside 0..1 put the content past an edge.
    float contentMin = At(view.min, a) - v * hidden;
    float delta = contentMin - At(cb.min, a);
    Vec2 p = c->anchoredPosition();
    At(p, a) += delta;
    if (std::fabs(delta) > 0.01f) {
        c->SetAnchoredPosition(p);
        velocity_ = {};
        onValueChanged_.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }

// --- GridLayoutGroup ---

std::vector<RectTransform*> GridLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto* t : transform()->children()) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (rt && rt->gameObject()->activeSelf() && !rt->gameObject()->IsDestroyed()) out.push_back(rt);
    }
    return out;
}

int GridLayoutGroup::columns(int n) const {
    if (n <= 0) return 0;
    int cols;
    if (constraint_ == Constraint::FixedColumnCount) {
        cols = count_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Rounds up, so the row count acts as a limit: 4 children with 3 rows give 2 columns, and
        // rows() then yields 2.
        cols = (n + count_ - 1) / count_;
    } else {
        auto* rt = dynamic_cast<RectTransform*>(transform());
        float width = rt ? rt->rect().width : 0.f;
        // One spacing is added because n columns have n - 1 gaps: width 320, cells of 100 and
        // spacing 10 give 330 / 110 = 3. The small term keeps an exact fit from rounding down.
        cols = cell_.x + spacing_.x <= 0 ? 1
                                          : int(std::floor((width - padding_.left - padding_.right + spacing_.x + 0.001f) /
                                                           (cell_.x + spacing_.x)));
    }
    return std::clamp(cols, 1, n);
}

int GridLayoutGroup::rows(int n) const {
    int c = columns(n);
    return c > 0 ? (n + c - 1) / c : 0;
}

float GridLayoutGroup::preferredHeight() const {
    int n = int(Children().size());
    int r = rows(n);
    return padding_.top + padding_.bottom + (r > 0 ? cell_.y * float(r) + spacing_.y * float(r - 1) : 0.f);
}

float GridLayoutGroup::preferredWidth() const {
    int n = int(Children().size());
    int c = columns(n);
    return padding_.left + padding_.right + (c > 0 ? cell_.x * float(c) + spacing_.x * float(c - 1) : 0.f);
}

void GridLayoutGroup::SetLayout() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    auto kids = Children();
    int n = int(kids.size());
    if (n == 0) return;
    int cols = columns(n), rowCount = rows(n);
    Rect r = rt->rect();
    float needW = cell_.x * float(cols) + spacing_.x * float(cols - 1);
    float needH = cell_.y * float(rowCount) + spacing_.y * float(rowCount - 1);
    // The alignment is read as row * 3 + column, so 5 gives ax 1 and ay 0.5, the shares of free
    // space put before the block.
    float ax = float(int(align_) % 3) * 0.5f, ay = float(int(align_) / 3) * 0.5f;
    float startX = padding_.left + (r.width - needW - padding_.left - padding_.right) * ax;
    float startY = padding_.top + (r.height - needH - padding_.top - padding_.bottom) * ay;
    for (int i = 0; i < n; ++i) {
        RectTransform* c = kids[std::size_t(i)];
        int cx = i % cols, cy = i / cols;
        float x = startX + (cell_.x + spacing_.x) * float(cx);
        float y = startY + (cell_.y + spacing_.y) * float(cy);  // from the top
        // Top-left anchors make positions count from that corner, hence the negated y below. The
        // comparisons spare unchanged children a full Change pass every frame.
        if (c->anchorMin() != Vec2{0, 1} || c->anchorMax() != Vec2{0, 1}) c->SetAnchors({0, 1}, {0, 1});
        if (c->sizeDelta() != cell_) c->SetSizeDelta(cell_);
        Vec2 pv = c->pivot();
        Vec2 ap{x + cell_.x * pv.x, -y - cell_.y * (1.f - pv.y)};
        if (c->anchoredPosition() != ap) c->SetAnchoredPosition(ap);
    }
}

}  // namespace engine
