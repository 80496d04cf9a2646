/*
 * Keeps the list of enabled renderables and turns a sprite into textured quads for the frame's
 * draw list. Objects join the list with a fresh serial when enabled and leave it when disabled.
 * Emit lays quads out in the sprite's local space, pairs their corners with fractions of the
 * sprite's rect, and sends each corner through the transform and then the camera into top-down
 * pixels. Tiled or scrolling sprites give a quad for each tile piece, sliced ones up to nine, the
 * rest a single quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists however early something is
// enabled.
std::vector<Renderable*>& Renderables() {
    static std::vector<Renderable*> v;
    return v;
}
std::uint64_t g_serial = 0;
}  // namespace

Vec2 DrawContext::ToPixels(Vec2 w) const {
    Vec3 s = camera.WorldToScreenPoint({w.x, w.y, 0.f});
    // Screen y grows upward and draw-list y downward: screen y 0 becomes kReferenceHeight.
    return {s.x, kReferenceHeight - s.y};
}

// The view is 2 * orthographicSize units high: a rect 1000 pixels high with size 5 gives 100
// pixels per unit.
float DrawContext::pixelsPerWorldUnit() const { return camera.pixelRect().height / (2.f * camera.orthographicSize()); }

void Renderable::OnEnable() {
    // Enabling again gives a new, higher serial and a place at the end of the list.
    serial_ = ++g_serial;
    Renderables().push_back(this);
}

void Renderable::OnDisable() {
    auto& v = Renderables();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Renderable*>& Renderable::All() { return Renderables(); }

Material& SpriteRenderer::GetMaterial() {
    if (!material_) material_ = std::make_shared<Material>();
    return *material_;
}

Vec2 SpriteRenderer::drawnSize() const {
    if (drawMode_ != DrawMode::Simple) return size_;
    return sprite_ ? sprite_->worldSize() : Vec2{};
}

Rect SpriteRenderer::Bounds() const {
    Vec2 sz = drawnSize();
    Vec3 s = transform()->lossyScale();
    // The full diagonal reaches the farthest corner at any rotation, for a pivot anywhere within
    // the sprite. A drawn size of 3 by 4 gives r = 5 and a 10 by 10 rect.
    float r = std::sqrt(sz.x * sz.x * s.x * s.x + sz.y * sz.y * s.y * s.y);
    Vec3 p = transform()->position();
    return {p.x - r, p.y - r, 2 * r, 2 * r};
}

void SpriteRenderer::Emit(DrawContext& ctx) {
    if (!sprite_ || !sprite_->texture || color_.a <= 0.f) return;
    const Sprite& sp = *sprite_;
    Texture* tex = sp.texture.get();
    const Affine2& m = transform()->localToWorld();
    float tw = float(tex->width()), th = float(tex->height());
    Vec2 sz = drawnSize();
    Vec2 origin{-sp.pivot.x * sz.x, -sp.pivot.y * sz.y};
    Color c = color_;
    BlendMode blend = BlendMode::Alpha;
    float offX = 0.f, offY = 0.f;
    if (material_) {
        if (material_->kind() == Material::Kind::Additive) blend = BlendMode::Additive;
        if (material_->kind() == Material::Kind::ScrollTexture) {
            // Two texture offsets in tiles, added (a layer's own drift and its scroll).
            offX = material_->GetFloat("_OffsetX") + material_->GetFloat("_ScrollX");
            offY = material_->GetFloat("_OffsetY") + material_->GetFloat("_ScrollY");
            c.a *= material_->GetFloat("_Alpha", 1.f);
        }
    }

    // One quad in local space [x0,x1]x[y0,y1] with texture fractions [u0,u1]x[v0,v1] of the rect.
    auto quad = [&](float x0, float y0, float x1, float y1, float fu0, float fv0, float fu1, float fv1,
                    bool mirrorX = false) {
        // Tile splits round to a hair outside [0, 1]; back-ends reject such coordinates.
        fu0 = mathf::Clamp01(fu0); fu1 = mathf::Clamp01(fu1);
        fv0 = mathf::Clamp01(fv0); fv1 = mathf::Clamp01(fv1);
        // Flip and mirror cancel: a mirrored column of a flipped sprite shows the picture
        // unflipped.
        if (flipX_ != mirrorX) { fu0 = 1.f - fu0; fu1 = 1.f - fu1; }
        if (flipY_) { fv0 = 1.f - fv0; fv1 = 1.f - fv1; }
        auto U = [&](float f) { return (sp.rect.x + f * sp.rect.width) / tw; };
        // Texture rows run top-down; fraction 0 is the bottom of the rect.
        auto V = [&](float f) { return (sp.rect.y + (1.f - f) * sp.rect.height) / th; };
        Vec2 p[4] = {ctx.ToPixels(m.Apply({x0, y1})), ctx.ToPixels(m.Apply({x1, y1})), ctx.ToPixels(m.Apply({x1, y0})),
                     ctx.ToPixels(m.Apply({x0, y0}))};
        Vec2 uv[4] = {{U(fu0), V(fv1)}, {U(fu1), V(fv1)}, {U(fu1), V(fv0)}, {U(fu0), V(fv0)}};
        ctx.list.Quad(tex, p, uv, c, blend);
    };

    Vec2 tile = sp.worldSize();
    // A scrolling material is tiled in any draw mode and takes precedence over slicing. The tile
    // size must be positive because it is divided by below.
    if ((drawMode_ == DrawMode::Tiled || (material_ && material_->kind() == Material::Kind::ScrollTexture)) &&
        tile.x > 0 && tile.y > 0) {
        // Split into tiles so the pattern repeats (and scrolls) without texture wrapping.
        auto frac = [](float v) { return v - std::floor(v); };
        float startU = frac(offX), startV = frac(offY);
        // Counts quads and bounds both loops, so a huge size over a tiny tile stops at 4096 quads.
        int guard = 0;
        for (float y = 0.f; y < sz.y - 1e-5f && guard < 4096;) {
            float fv = frac(startV + y / tile.y);
            // A piece ends at its tile's edge or at the edge of the area. With tile height 1,
            // start 0.25 and size 2 the pieces are 0.75, 1 and 0.25 high.
            float hy = std::min((1.f - fv) * tile.y, sz.y - y);
            for (float x = 0.f; x < sz.x - 1e-5f && guard < 4096; ++guard) {
                float fu = frac(startU + x / tile.x);
                float hx = std::min((1.f - fu) * tile.x, sz.x - x);
                // Mirrored tiling: every other column is flipped, so any picture joins its neighbours.
                bool mirror = mirrorTilesX_ && (long long)std::floor(offX + (x + 0.5f * hx) / tile.x) % 2 != 0;
                // The column behind mirror is counted from the unwrapped offX, so a column keeps
                // its orientation while it scrolls. It is taken at the piece's middle, away from
                // rounding at the edges, and != 0 also catches the remainder -1 of negative odd
                // columns.
                quad(origin.x + x, origin.y + y, origin.x + x + hx, origin.y + y + hy, fu, fv, fu + hx / tile.x,
                     fv + hy / tile.y, mirror);
                x += hx;
            }
            y += hy;
        }
        return;
    }
    if (drawMode_ == DrawMode::Sliced && sp.hasBorder()) {
        // Nine-slice: corners keep their size, edges and centre stretch.
        float ppu = sp.pixelsPerUnit;
        // Borders are in texture pixels, ordered left, bottom, right, top. A border of 50 at 100
        // pixels per unit splits a width of 4 at 0.5 and 3.5; on a rect 200 pixels wide the
        // matching fractions are 0.25 and 0.75.
        float bx[4] = {0, sp.border[0] / ppu, sz.x - sp.border[2] / ppu, sz.x};
        float by[4] = {0, sp.border[1] / ppu, sz.y - sp.border[3] / ppu, sz.y};
        float fu[4] = {0, sp.border[0] / sp.rect.width, 1.f - sp.border[2] / sp.rect.width, 1};
        float fv[4] = {0, sp.border[1] / sp.rect.height, 1.f - sp.border[3] / sp.rect.height, 1};
        // Cells without positive extent are skipped, as happens where a border is zero.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (bx[i + 1] > bx[i] && by[j + 1] > by[j])
                    quad(origin.x + bx[i], origin.y + by[j], origin.x + bx[i + 1], origin.y + by[j + 1], fu[i], fv[j],
                         fu[i + 1], fv[j + 1]);
        return;
    }
    quad(origin.x, origin.y, origin.x + sz.x, origin.y + sz.y, 0.f, 0.f, 1.f, 1.f);
}

}  // namespace engine
