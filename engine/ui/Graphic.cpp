/*
 * Turns UI graphics into draw-list quads and triangles. Shapes are built in the local space of the
 * RectTransform with y up, then go through its local-to-world matrix and a vertical flip into draw
 * space. Image::Populate picks the colour, sprite and target rectangle first, then branches on the
 * image type; cases that no branch handles end as one plain quad. Colour is the graphic's own
 * colour times a tint computed from the clock on each read, so fades need no per-frame update.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vec2 UIDrawContext::ToDraw(Vec2 p) { return {p.x, kReferenceHeight - p.y}; }

void UIDrawContext::Quad(Texture* tex, const Affine2& m, const Vec2 local[4], const Vec2 uv[4], Color c) {
    // DrawList quads run clockwise from the top-left: TL, TR, BR, BL.
    Vec2 p[4] = {ToDraw(m.Apply(local[1])), ToDraw(m.Apply(local[2])), ToDraw(m.Apply(local[3])), ToDraw(m.Apply(local[0]))};
    // Corners arrive as BL, TL, TR, BR, so the texture coordinates need the same rotation as the
    // positions.
    Vec2 t[4] = {uv[1], uv[2], uv[3], uv[0]};
    list.Quad(tex, p, t, c);
}

void UIDrawContext::Rect(Texture* tex, const Affine2& m, engine::Rect r, engine::Rect uv, Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 l[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    // Texture v grows downwards while local y grows upwards, so the bottom corners take uv.yMax().
    Vec2 t[4] = {{uv.x, uv.yMax()}, {uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}};
    Quad(tex, m, l, t, c);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    // Read before the other fields change, because tint() depends on them. A fade begun halfway
    // through another therefore continues from the blended colour without a jump.
    tintFrom_ = tint();
    tintTo_ = target;
    tintUnscaled_ = ignoreTimeScale;
    tintStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    tintDuration_ = std::max(0.f, duration);
}

Color Graphic::tint() const {
    // A zero duration shows the target at once and keeps the division below from dividing by zero.
    if (tintDuration_ <= 0.f) return tintTo_;
    double now = tintUnscaled_ ? Time::unscaledTime() : Time::time();
    // Subtracts in double, so a long-running clock does not lose the fraction. With start 10,
    // duration 0.5 and now 10.2, t is 0.4.
    float t = float((now - tintStart_) / double(tintDuration_));
    if (t >= 1.f) return tintTo_;
    return Color::Lerp(tintFrom_, tintTo_, mathf::Clamp01(t));
}

Color Graphic::drawColor(float groupAlpha) const {
    Color c = color_ * tint();
    c.a *= groupAlpha;
    return c;
}

bool Graphic::Raycast(Vec2 p) const {
    auto* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(p);
}

// --- Image ---

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (rt && sprite_) rt->SetSizeDelta(sprite_->pixelSize());
}

// Shrinks one side to keep the sprite's proportions, leaving the pivot point where it was. A
// 200x100 sprite in a 100x100 rectangle gets height 50, and with pivot y 0.5 it moves up by 25.
engine::Rect Image::drawRect() const {
    auto* rt = rectTransform();
    engine::Rect r = rt ? rt->rect() : engine::Rect{};
    if (preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled) && sprite_->rect.height > 0 &&
        r.height > 0) {
        float spriteRatio = sprite_->rect.width / sprite_->rect.height;
        float rectRatio = r.width / r.height;
        Vec2 pv = rt->pivot();
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            // The offset needs the old height, so it is computed before the height is replaced.
            r.y += (r.height - h) * pv.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * pv.x;
            r.width = w;
        }
    }
    return r;
}

namespace {

// Where the ray from `c` in direction `d` leaves the rectangle.
Vec2 RayToEdge(engine::Rect r, Vec2 c, Vec2 d) {
    // Keeps the nearest hit in front of `c`. From (50, 25) in a 100x50 rectangle at the origin,
    // direction (1, 0) meets the right edge at t = 50, while the left edge gives -50 and is
    // rejected.
    float best = 1e30f;
    auto consider = [&](float t) {
        // The lower limit ignores edges that `c` itself lies on, as it does for half and quarter
        // fills.
        if (t > 1e-4f && t < best) best = t;
    };
    if (std::fabs(d.x) > 1e-7f) {
        for (float x : {r.x, r.xMax()}) {
            float t = (x - c.x) / d.x;
            float y = c.y + d.y * t;
            // The slack lets a ray aimed exactly at a corner count as a hit despite rounding.
            if (y >= r.y - 1e-3f && y <= r.yMax() + 1e-3f) consider(t);
        }
    }
    if (std::fabs(d.y) > 1e-7f) {
        for (float y : {r.y, r.yMax()}) {
            float t = (y - c.y) / d.y;
            float x = c.x + d.x * t;
            if (x >= r.x - 1e-3f && x <= r.xMax() + 1e-3f) consider(t);
        }
    }
    if (best > 1e29f) return c;
    return c + d * best;
}

}  // namespace

void Image::Populate(UIDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt) return;
    Color c = drawColor(ctx.alpha);
    if (c.a <= 0.f) return;
    // With no sprite set, a white one stands in and the image becomes a plain coloured rectangle.
    SpritePtr sp = sprite_ ? sprite_ : SpriteLibrary::White();
    if (!sp || !sp->texture) return;
    Texture* tex = sp->texture.get();
    float tw = float(tex->width()), th = float(tex->height());
    engine::Rect uvAll{sp->rect.x / tw, sp->rect.y / th, sp->rect.width / tw, sp->rect.height / th};
    const Affine2& m = rt->localToWorld();
    engine::Rect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    // Sub-rectangle of the sprite given as fractions (0 = left / bottom).
    auto uvOf = [&](float fx0, float fy0, float fx1, float fy1) {
        // Fractions count from the bottom but texture y from the top, hence 1 - fy1. The bottom
        // quarter (0 to 0.25) starts at 0.75 of the sprite's height.
        return engine::Rect{uvAll.x + uvAll.width * fx0, uvAll.y + uvAll.height * (1.f - fy1), uvAll.width * (fx1 - fx0),
                            uvAll.height * (fy1 - fy0)};
    };

    // Without a border or a sprite of its own, a sliced image falls through to the plain quad at
    // the end.
    if (type_ == Type::Sliced && sprite_ && sp->hasBorder()) {
        float l = sp->border[0] * ppuMultiplier_, b = sp->border[1] * ppuMultiplier_;
        float rr = sp->border[2] * ppuMultiplier_, t = sp->border[3] * ppuMultiplier_;
        // Borders shrink together when the rectangle is smaller than they are.
        if (l + rr > r.width && l + rr > 0) { float k = r.width / (l + rr); l *= k; rr *= k; }
        // With b = t = 30 and height 40, k is 2/3 and each border becomes 20, leaving no middle
        // row.
        if (b + t > r.height && b + t > 0) { float k = r.height / (b + t); b *= k; t *= k; }
        float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
        // Uses the unscaled borders, since the multiplier changes the drawn size and not the
        // texels. A border of 10 on a sprite 100 wide cuts at 0.1.
        float fx[4] = {0, sp->border[0] / sp->rect.width, 1.f - sp->border[2] / sp->rect.width, 1};
        float fy[4] = {0, sp->border[1] / sp->rect.height, 1.f - sp->border[3] / sp->rect.height, 1};
        // Nine cells, bottom row first; ctx.Rect drops those without area.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                ctx.Rect(tex, m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, uvOf(fx[i], fy[j], fx[i + 1], fy[j + 1]), c);
        return;
    }
    if (type_ == Type::Tiled && sprite_) {
        float tx = sp->rect.width * ppuMultiplier_, ty = sp->rect.height * ppuMultiplier_;
        if (tx < 1.f || ty < 1.f) return;
        // Counts tiles over all rows and stops drawing at 10000, which bounds the work for tiny
        // tiles in a huge rectangle.
        int guard = 0;
        for (float y = r.y; y < r.yMax() - 1e-3f; y += ty)
            for (float x = r.x; x < r.xMax() - 1e-3f && guard < 10000; x += tx, ++guard) {
                // The last column and row are cut, not squeezed. Tiles 40 wide across 100 give 40,
                // 40 and 20, the last showing the left half of the sprite.
                float w = std::min(tx, r.xMax() - x), h = std::min(ty, r.yMax() - y);
                ctx.Rect(tex, m, {x, y, w, h}, uvOf(0, 0, w / tx, h / ty), c);
            }
        return;
    }
    if (type_ == Type::Filled && fillAmount_ < 1.f) {
        if (fillAmount_ <= 0.f) return;
        float f = fillAmount_;
        if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
            bool hz = fillMethod_ == FillMethod::Horizontal;
            bool fromFar = fillOrigin_ == 1;
            // The same fractions crop rectangle and texture, so the picture is revealed without
            // stretching. Filling 0.3 from the far side covers 0.7 to 1.
            float a0 = fromFar ? 1.f - f : 0.f, a1 = fromFar ? 1.f : f;
            engine::Rect part = r;
            if (hz) { part.x = r.x + r.width * a0; part.width = r.width * (a1 - a0); }
            else { part.y = r.y + r.height * a0; part.height = r.height * (a1 - a0); }
            ctx.Rect(tex, m, part, hz ? uvOf(a0, 0, a1, 1) : uvOf(0, a0, 1, a1), c);
            return;
        }
        // Radial fills: a fan from the centre (or edge midpoint, or corner) over the swept angle.
        Vec2 centre;
        float start = 0.f, sweep = 360.f;
        // Wraps any origin into 0..3, negative ones included: -1 becomes 3.
        int o = ((fillOrigin_ % 4) + 4) % 4;
        if (fillMethod_ == FillMethod::Radial360) {
            centre = r.center();
            const float dirs[4] = {-90.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
            start = dirs[o];
        } else if (fillMethod_ == FillMethod::Radial180) {
            sweep = 180.f;
            // The centre is the midpoint of an edge, and the start angle points along that edge so
            // that a clockwise half turn crosses the rectangle.
            const Vec2 cs[4] = {{r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.yMax()}, {r.xMax(), r.center().y}};
            const float st[4] = {180.f, 90.f, 0.f, -90.f};  // bottom, left, top, right
            centre = cs[o];
            start = st[o];
        } else {
            sweep = 90.f;
            // Corners run bottom-left, top-left, top-right, bottom-right. From the bottom-left
            // one, the clockwise sweep goes from 90 to 0 degrees.
            const Vec2 cs[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
            const float st[4] = {90.f, 0.f, -90.f, 180.f};
            centre = cs[o];
            start = st[o];
        }
        // Angles grow counter-clockwise, so a clockwise sweep counts down.
        float sign = -1.f;
        if (!fillClockwise_) {
            // Partial sweeps begin at the opposite end to stay inside the rectangle: 90 down to 0
            // becomes 0 up to 90. A full circle keeps its start.
            if (sweep < 360.f) start -= sweep;
            sign = 1.f;
        }
        float end = start + sign * sweep * f;
        // Boundary points at the ends and at every rectangle corner between them.
        std::vector<float> angles{start, end};
        const Vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
        for (auto& k : corners) {
            Vec2 d = k - centre;
            // A corner that coincides with the centre has no direction.
            if (d.SqrLength() < 1e-6f) continue;
            float a = std::atan2(d.y, d.x) * kRad2Deg;
            // atan2 yields -180 to 180, but a sweep can run past that, so whole-turn copies are
            // tried. For a clockwise half circle from -90 to -270, a corner at 135 matches only as
            // -225.
            for (float w : {a - 720.f, a - 360.f, a, a + 360.f, a + 720.f}) {
                float rel = (w - start) * sign;
                // Corners at either end are skipped, as `angles` already holds both ends.
                if (rel > 1e-3f && rel < sweep * f - 1e-3f) angles.push_back(w);
            }
        }
        // Orders the points along the sweep, so neighbouring fan triangles share an edge and do
        // not overlap.
        std::sort(angles.begin(), angles.end(), [&](float x, float y) { return (x - start) * sign < (y - start) * sign; });
        std::vector<DrawVertex> verts;
        std::vector<int> idx;
        auto vert = [&](Vec2 lp) {
            // Texture coordinates follow from the position in the rectangle, so the fan crops the
            // sprite without bending it.
            float fx = (lp.x - r.x) / r.width, fy = (lp.y - r.y) / r.height;
            Vec2 p = UIDrawContext::ToDraw(m.Apply(lp));
            auto byte = [](float v) { return std::uint8_t(mathf::Clamp01(v) * 255.f + 0.5f); };
            verts.push_back({p.x, p.y, byte(c.r), byte(c.g), byte(c.b), byte(c.a), uvAll.x + uvAll.width * fx,
                             uvAll.y + uvAll.height * (1.f - fy)});
        };
        vert(centre);
        for (float a : angles) vert(RayToEdge(r, centre, Vec2::FromAngle(a)));
        // Vertex 0 is the centre, shared by each triangle. Two ends and two corners make four
        // boundary points and three triangles.
        for (int i = 1; i + 1 < int(verts.size()); ++i) {
            idx.push_back(0);
            idx.push_back(i);
            idx.push_back(i + 1);
        }
        if (!idx.empty()) ctx.list.Triangles(tex, verts.data(), int(verts.size()), idx.data(), int(idx.size()), BlendMode::Alpha);
        return;
    }
    // Simple images, complete fills and the fall-through cases above all end here.
    ctx.Rect(tex, m, r, uvAll, c);
}

}  // namespace engine
