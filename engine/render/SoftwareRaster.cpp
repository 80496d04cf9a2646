/*
 * Draws triangles on the CPU, pixel by pixel. RasterizeDrawList clears the picture, then for each
 * batch finds the texture's pixels and the clip in whole pixels and passes its triangles to
 * FillTriangle. That tests pixel centres with Edge and Owns, interpolates colour and texture
 * position, reads a texel with Sample and writes through Blend. There is no depth test: later
 * triangles cover earlier ones, so list order is draw order.
 */
#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/render/ImageCodec.h"

namespace engine {

namespace {

// Clamps first, as the cast could not hold a value past 255, then rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128.
std::uint8_t ToByte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Twice the signed area of the triangle a, b, p: (0,0), (4,0), (0,4) gives 16, and swapping two
// corners flips the sign. Zero means p lies on the line through a and b.
float Edge(float ax, float ay, float bx, float by, float px, float py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

struct Texel {
    float r, g, b, a;
};

Texel Sample(const Bitmap* pixels, float u, float v) {
    if (!pixels || pixels->empty()) return {1.f, 1.f, 1.f, 1.f};
    const Bitmap& px = *pixels;
    // The clamp keeps the far edge inside: with width 8, u = 1 gives 8 and becomes 7. Positions
    // outside 0 to 1 repeat the border texel.
    int x = std::clamp(int(std::floor(u * float(px.width))), 0, px.width - 1);
    int y = std::clamp(int(std::floor(v * float(px.height))), 0, px.height - 1);
    const std::uint8_t* p = px.at(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Blend(std::uint8_t* dst, Texel s, BlendMode mode) {
    float dr = dst[0] / 255.f, dg = dst[1] / 255.f, db = dst[2] / 255.f, da = dst[3] / 255.f;
    // Adds light and leaves the target's alpha as it was.
    if (mode == BlendMode::Additive) {
        dst[0] = ToByte(dr + s.r * s.a);
        dst[1] = ToByte(dg + s.g * s.a);
        dst[2] = ToByte(db + s.b * s.a);
        return;
    }
    // Colour is weighted by the source alpha as it is written, so half-opaque red over transparent
    // black stores (128, 0, 0, 128).
    float k = 1.f - s.a;
    dst[0] = ToByte(s.r * s.a + dr * k);
    dst[1] = ToByte(s.g * s.a + dg * k);
    dst[2] = ToByte(s.b * s.a + db * k);
    dst[3] = ToByte(s.a + da * k);
}

// A pixel centre exactly on an edge belongs to one side only: the rule is antisymmetric in the
// edge's direction, so of two triangles sharing the edge exactly one fills it.
bool Owns(float e, const DrawVertex& from, const DrawVertex& to) {
    if (e != 0.f) return e > 0.f;
    float dx = to.x - from.x, dy = to.y - from.y;
    // With corners ordered for a positive area this gives a triangle its right and bottom edges on
    // screen. Where two quads meet at x = 2.5, the centre of pixel 2 goes to the left one.
    return dy > 0.f || (dy == 0.f && dx < 0.f);
}

void FillTriangle(const DrawVertex& a, const DrawVertex& b0, const DrawVertex& c0, const Bitmap* tex,
                  BlendMode mode, int x0, int y0, int x1, int y1, Bitmap& out) {
    float area = Edge(a.x, a.y, b0.x, b0.y, c0.x, c0.y);
    // Skips collapsed triangles, whose area would be a divisor near zero below.
    if (std::fabs(area) < 1e-6f) return;
    // Either winding: order the corners so the area is positive.
    const DrawVertex& b = area > 0.f ? b0 : c0;
    const DrawVertex& c = area > 0.f ? c0 : b0;
    area = std::fabs(area);
    int minX = std::max(x0, int(std::floor(std::min({a.x, b.x, c.x}))));
    // x1 and y1 are exclusive limits, hence the - 1.
    int maxX = std::min(x1 - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
    int minY = std::max(y0, int(std::floor(std::min({a.y, b.y, c.y}))));
    int maxY = std::min(y1 - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = minY; y <= maxY; ++y) {
        float py = float(y) + 0.5f;
        for (int x = minX; x <= maxX; ++x) {
            float px = float(x) + 0.5f;
            // Each edge value belongs to the corner opposite that edge, so e0 weighs a. Together
            // they add up to the area, and the weights to 1.
            float e0 = Edge(b.x, b.y, c.x, c.y, px, py);
            float e1 = Edge(c.x, c.y, a.x, a.y, px, py);
            float e2 = Edge(a.x, a.y, b.x, b.y, px, py);
            if (!Owns(e0, b, c) || !Owns(e1, c, a) || !Owns(e2, a, b)) continue;
            float w0 = e0 / area, w1 = e1 / area, w2 = e2 / area;  // barycentric weights
            Texel t = Sample(tex, w0 * a.u + w1 * b.u + w2 * c.u, w0 * a.v + w1 * b.v + w2 * c.v);
            Texel s{t.r * (w0 * a.r + w1 * b.r + w2 * c.r) / 255.f, t.g * (w0 * a.g + w1 * b.g + w2 * c.g) / 255.f,
                    t.b * (w0 * a.b + w1 * b.b + w2 * c.b) / 255.f, t.a * (w0 * a.a + w1 * b.a + w2 * c.a) / 255.f};
            if (s.a <= 0.f) continue;
            Blend(out.at(x, y), s, mode);
        }
    }
}

}  // namespace

void RasterizeDrawList(const DrawList& list, Color clear, Bitmap& out) {
    std::uint8_t fill[4] = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    // Plain overwrite, not a blend, so the clear colour's alpha ends up in the picture.
    for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) out.rgba[i + std::size_t(k)] = fill[k];
    // Sprites hold no pixels: each is decoded from its file once for this picture.
    std::map<const Texture*, Bitmap> decoded;
    for (const auto& batch : list.batches) {
        const Bitmap* pixels = batch.texture ? &batch.texture->pixels() : nullptr;
        if (batch.texture && batch.texture->decodedOnDemand()) {
            // The entry is made even when decoding fails, so later batches with the same texture
            // neither retry nor repeat the error; while its bitmap is empty they are skipped.
            auto [it, fresh] = decoded.try_emplace(batch.texture);
            if (fresh && ImageCodec::current()) {
                std::string error;
                if (!ImageCodec::current()->DecodeSized(batch.texture->source(), batch.texture->width(),
                                                        batch.texture->height(), it->second, error))
                    std::fprintf(stderr, "engine: sprite %s cannot be decoded: %s\n", batch.texture->source().c_str(),
                                 error.c_str());
            }
            if (it->second.empty()) continue;
            pixels = &it->second;
        }
        int x0 = 0, y0 = 0, x1 = out.width, y1 = out.height;
        if (batch.clip.width >= 0) {
            // Edges round to the nearest pixel: a clip from 2.4 to 5.6 covers pixels 2 to 5. Clips
            // that share an edge round it alike, leaving no gap or overlap. One of zero width
            // comes out empty and is skipped.
            x0 = std::max(x0, int(std::floor(batch.clip.x + 0.5f)));
            y0 = std::max(y0, int(std::floor(batch.clip.y + 0.5f)));
            x1 = std::min(x1, int(std::floor(batch.clip.xMax() + 0.5f)));
            y1 = std::min(y1, int(std::floor(batch.clip.yMax() + 0.5f)));
        }
        if (x0 >= x1 || y0 >= y1) continue;
        // Caps the range at the indices that exist; the loop then drops an incomplete last
        // triangle, so 7 indices from 0 draw the triangles at 0 and 3.
        std::uint32_t end = std::min<std::uint32_t>(batch.firstIndex + batch.indexCount, std::uint32_t(list.indices.size()));
        for (std::uint32_t i = batch.firstIndex; i + 2 < end; i += 3) {
            int ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
            int n = int(list.vertices.size());
            if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
            FillTriangle(list.vertices[std::size_t(ia)], list.vertices[std::size_t(ib)], list.vertices[std::size_t(ic)],
                         pixels, batch.blend, x0, y0, x1, y1, out);
        }
    }
}

}  // namespace engine
