/*
 * Covers an area with triangles that leave the holes open. Emit picks the area, has BuildTriangles
 * fill tris_ and converts the points to pixels for the draw list. BuildTriangles turns each hole
 * into a convex world-space polygon with HolePolygon, cuts the area into horizontal bands at the
 * heights where an outline bends or crosses another, and fills the gaps between the holes in each
 * band. Covers answers the same question for a single point from the hole shapes themselves,
 * without the triangles.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

constexpr float kEps = 1e-6f;

// The x extent of a convex polygon on the line at height y (false when the line misses it).
bool SpanAt(const Vec2* p, std::size_t n, float y, float& lo, float& hi) {
    // Starts inverted, so lo stays above hi when no edge reaches y.
    lo = 1e30f;
    hi = -1e30f;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % n];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
        // An edge lying on the line counts with both ends; the division below would be by zero for
        // it.
        if (a.y == b.y) {
            lo = std::min({lo, a.x, b.x});
            hi = std::max({hi, a.x, b.x});
        } else {
            float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    return lo <= hi;
}

// Height at which segments ab and cd cross, if they do.
bool CrossY(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float& y) {
    Vec2 r = b - a, s = d - c;
    float den = r.x * s.y - r.y * s.x;
    // Parallel segments report no crossing. If they overlap, their end points already supply the
    // heights BuildTriangles needs.
    if (std::fabs(den) < 1e-12f) return false;
    Vec2 q = c - a;
    // t and u are the positions along ab and cd, both within 0 to 1 at a real crossing. For
    // (0,0)-(4,4) and (2,-1)-(2,5), den is 24, t and u are 0.5 and y is 2.
    float t = (q.x * s.y - q.y * s.x) / den;
    float u = (q.x * r.y - q.y * r.x) / den;
    if (t < 0.f || t > 1.f || u < 0.f || u > 1.f) return false;
    y = a.y + t * r.y;
    return true;
}

}  // namespace

int SpriteMask::AddCircleHole(Vec2 center, float radius) {
    Hole h;
    h.shape = Hole::Shape::Circle;
    h.center = center;
    h.radius = std::max(0.f, radius);
    holes_.push_back(h);
    // The index holds until a hole before it is removed: RemoveHole moves the later ones down by
    // one.
    return int(holes_.size()) - 1;
}

int SpriteMask::AddBoxHole(Vec2 center, Vec2 size, float rotation) {
    Hole h;
    h.shape = Hole::Shape::Box;
    h.center = center;
    h.size = {std::fabs(size.x), std::fabs(size.y)};
    h.rotation = rotation;
    holes_.push_back(h);
    return int(holes_.size()) - 1;
}

void SpriteMask::SetHole(int index, const Hole& h) {
    if (index >= 0 && std::size_t(index) < holes_.size()) holes_[std::size_t(index)] = h;
}

void SpriteMask::RemoveHole(int index) {
    if (index >= 0 && std::size_t(index) < holes_.size()) holes_.erase(holes_.begin() + index);
}

// Appends the outline in world space, or nothing for a hole without size. The affine transform
// keeps it convex, which SpanAt relies on to describe it by one left and one right end.
void SpriteMask::HolePolygon(const Hole& h, std::vector<Vec2>& out) const {
    const Affine2& m = transform()->localToWorld();
    if (h.shape == Hole::Shape::Circle) {
        if (h.radius <= 0.f) return;
        // Circumscribed, so the whole circle stays uncovered.
        float r = h.radius / std::cos(kPi / float(segments_));
        for (int i = 0; i < segments_; ++i) {
            float a = 2.f * kPi * float(i) / float(segments_);
            out.push_back(m.Apply(h.center + Vec2{std::cos(a) * r, std::sin(a) * r}));
        }
    } else {
        if (h.size.x <= 0.f || h.size.y <= 0.f) return;
        float c = std::cos(h.rotation * kDeg2Rad), s = std::sin(h.rotation * kDeg2Rad);
        const Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (Vec2 k : corners) {
            Vec2 v{k.x * h.size.x, k.y * h.size.y};
            out.push_back(m.Apply(h.center + Vec2{c * v.x - s * v.y, s * v.x + c * v.y}));
        }
    }
}

bool SpriteMask::Covers(Vec2 world, const Rect& a) const {
    if (!a.Contains(world)) return false;
    Vec2 local = transform()->worldToLocal().Apply(world);
    for (const Hole& h : holes_) {
        Vec2 d = local - h.center;
        // The comparisons are strict, so a point on a hole's rim counts as covered. Circles use
        // their true radius here, not the slightly larger polygon that is drawn.
        if (h.shape == Hole::Shape::Circle) {
            if (d.SqrLength() < h.radius * h.radius) return false;
        } else {
            // Turns the point back by the box's rotation to compare it with an upright box. For a
            // 4x2 box turned 90 degrees, an offset of (0, 1.5) becomes (1.5, 0), which is inside.
            float c = std::cos(-h.rotation * kDeg2Rad), s = std::sin(-h.rotation * kDeg2Rad);
            Vec2 q{c * d.x - s * d.y, s * d.x + c * d.y};
            if (std::fabs(q.x) < h.size.x * 0.5f && std::fabs(q.y) < h.size.y * 0.5f) return false;
        }
    }
    return true;
}

// The result is the member tris_, overwritten by the next call.
const std::vector<Vec2>& SpriteMask::BuildTriangles(const Rect& area) {
    tris_.clear();
    if (area.width <= 0.f || area.height <= 0.f) return tris_;
    points_.clear();
    polyStart_.clear();
    for (const Hole& h : holes_) {
        std::size_t start = points_.size();
        HolePolygon(h, points_);
        if (points_.size() - start >= 3) polyStart_.push_back(start);
        else points_.resize(start);
    }
    // A closing entry, so count works for the last polygon too: holes of 48 and 4 corners give 0,
    // 48, 52.
    polyStart_.push_back(points_.size());
    std::size_t polys = polyStart_.size() - 1;
    auto poly = [&](std::size_t i) { return points_.data() + polyStart_[i]; };
    auto count = [&](std::size_t i) { return polyStart_[i + 1] - polyStart_[i]; };

    // Heights where the picture changes: area edges, hole corners, hole edges crossing each other
    // or the area's sides. Between two of them every boundary is a straight, non-crossing line.
    float x0 = area.xMin(), x1 = area.xMax(), y0 = area.yMin(), y1 = area.yMax();
    ys_.clear();
    ys_.push_back(y0);
    ys_.push_back(y1);
    for (const Vec2& p : points_) ys_.push_back(p.y);
    for (std::size_t i = 0; i < polys; ++i) {
        const Vec2* a = poly(i);
        std::size_t na = count(i);
        for (std::size_t e = 0; e < na; ++e) {
            Vec2 p = a[e], q = a[(e + 1) % na];
            float y;
            // Needed because quad clamps x at the two ends of a band: an outline crossing the side
            // in mid-band would otherwise be replaced by a wrong slanted line. The side is
            // extended by 1 both ways so a crossing at the area's corner is not lost to rounding.
            if (CrossY(p, q, {x0, y0 - 1.f}, {x0, y1 + 1.f}, y)) ys_.push_back(y);
            if (CrossY(p, q, {x1, y0 - 1.f}, {x1, y1 + 1.f}, y)) ys_.push_back(y);
            for (std::size_t j = i + 1; j < polys; ++j) {
                const Vec2* b = poly(j);
                std::size_t nb = count(j);
                for (std::size_t f = 0; f < nb; ++f)
                    if (CrossY(p, q, b[f], b[(f + 1) % nb], y)) ys_.push_back(y);
            }
        }
    }
    std::sort(ys_.begin(), ys_.end());
    auto clampX = [&](float x) { return std::clamp(x, x0, x1); };
    auto quad = [&](float ya, float yb, float la, float ra, float lb, float rb) {
        la = clampX(la); ra = clampX(ra); lb = clampX(lb); rb = clampX(rb);
        // Dropped when both ends are closed; a piece closed at one end is a wedge and still has to
        // be drawn.
        if (ra - la <= kEps && rb - lb <= kEps) return;
        tris_.insert(tris_.end(), {{la, ya}, {ra, ya}, {rb, yb}, {la, ya}, {rb, yb}, {lb, yb}});
    };
    for (std::size_t k = 0; k + 1 < ys_.size(); ++k) {
        // Heights outside the area collapse to an empty band here and are skipped with the
        // duplicates.
        float ya = std::max(ys_[k], y0), yb = std::min(ys_[k + 1], y1);
        if (yb - ya <= kEps) continue;
        // Holes are ordered and merged by their extent at mid-height: at the band's ends outlines
        // may touch, which would leave the order unclear.
        float ym = 0.5f * (ya + yb);
        spans_.clear();
        for (std::size_t i = 0; i < polys; ++i) {
            Span s;
            float lo, hi;
            if (!SpanAt(poly(i), count(i), ym, lo, hi)) continue;
            s.mid0 = lo;
            s.mid1 = hi;
            SpanAt(poly(i), count(i), ya, s.la, s.ra);
            SpanAt(poly(i), count(i), yb, s.lb, s.rb);
            spans_.push_back(s);
        }
        std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) { return a.mid0 < b.mid0; });
        // Walk left to right through the merged holes, covering the gaps.
        float ga = x0, gb = x0, gm = x0;
        std::size_t i = 0;
        while (i < spans_.size()) {
            Span m = spans_[i++];
            while (i < spans_.size() && spans_[i].mid0 <= m.mid1) {
                // A hole lying inside the merged one does not move its right edge.
                if (spans_[i].mid1 > m.mid1) {
                    m.mid1 = spans_[i].mid1;
                    m.ra = spans_[i].ra;
                    m.rb = spans_[i].rb;
                }
                ++i;
            }
            // gm, ga and gb are the right edge of what is done so far, at the middle and at both
            // band ends. With an area from 0 to 10 and holes at 1-3, 2-5 and 7-8, the first two
            // merge and the cover is 0-1, 5-7 and 8-10. A hole wholly left of the area passes
            // neither test and changes nothing.
            if (m.mid0 > gm) quad(ya, yb, ga, m.la, gb, m.lb);
            if (m.mid1 > gm) {
                ga = m.ra;
                gb = m.rb;
                gm = m.mid1;
            }
        }
        if (gm < x1) quad(ya, yb, ga, x1, gb, x1);
    }
    return tris_;
}

void SpriteMask::Emit(DrawContext& ctx) {
    if (color_.a <= 0.f) return;
    Rect a = area_;
    if (fullScreen_) {
        Vec3 cp = ctx.camera.transform()->position();
        Vec2 h = ctx.camera.halfExtents();
        // Reaches slightly past the view so rounding leaves no open line at the picture's edge: a
        // half height of 6.4 adds 0.064 on each side.
        float margin = 0.01f * h.y;
        a = {cp.x - h.x - margin, cp.y - h.y - margin, 2 * (h.x + margin), 2 * (h.y + margin)};
    }
    BuildTriangles(a);
    if (tris_.empty()) return;
    verts_.clear();
    idx_.clear();
    auto c8 = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    std::uint8_t r = c8(color_.r), g = c8(color_.g), b = c8(color_.b), al = c8(color_.a);
    for (const Vec2& p : tris_) {
        Vec2 px = ctx.ToPixels(p);
        // Corners are not shared between triangles, so the indices simply count up.
        idx_.push_back(int(verts_.size()));
        verts_.push_back({px.x, px.y, r, g, b, al, 0.f, 0.f});
    }
    ctx.list.Triangles(nullptr, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()), BlendMode::Alpha);
}

}  // namespace engine
