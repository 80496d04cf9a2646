/*
 * Collects quads and triangles into shared vertex and index arrays and splits them into batches
 * wherever texture, blend mode or clip changes. Only the last batch is extended, so drawing the
 * batches in sequence keeps the order of the calls. The clip on top of the stack is stored in the
 * batch when geometry is added.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {
std::uint8_t ToByte(float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

DrawList::Batch& DrawList::BatchFor(Texture* tex, BlendMode blend, int) {
    // Width -1 marks a batch without a clip.
    Rect clip = clips_.empty() ? Rect{0, 0, -1, -1} : clips_.back();
    if (!batches.empty()) {
        Batch& b = batches.back();
        if (b.texture == tex && b.blend == blend && b.clip == clip) return b;
    }
    batches.push_back({tex, blend, std::uint32_t(indices.size()), 0, clip});
    return batches.back();
}

void DrawList::Quad(Texture* tex, const Vec2 p[4], const Vec2 uv[4], Color c, BlendMode blend) {
    Batch& b = BatchFor(tex, blend, 6);
    int base = int(vertices.size());
    std::uint8_t r = ToByte(c.r), g = ToByte(c.g), bl = ToByte(c.b), a = ToByte(c.a);
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i].x, p[i].y, r, g, bl, a, uv[i].x, uv[i].y});
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i : idx) indices.push_back(base + i);
    b.indexCount += 6;
}

void DrawList::Triangles(Texture* tex, const DrawVertex* v, int vcount, const int* idx, int icount, BlendMode blend) {
    Batch& b = BatchFor(tex, blend, icount);
    // Incoming indices count from the caller's own first vertex, so they are shifted by the
    // vertices already stored.
    int base = int(vertices.size());
    vertices.insert(vertices.end(), v, v + vcount);
    for (int i = 0; i < icount; ++i) indices.push_back(base + idx[i]);
    b.indexCount += std::uint32_t(icount);
}

void DrawList::PushClip(Rect r) {
    if (!clips_.empty()) {
        Rect o = clips_.back();
        float x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        float x1 = std::min(o.xMax(), r.xMax()), y1 = std::min(o.yMax(), r.yMax());
        // Clips that do not overlap give a width or height of 0, not less, because a negative
        // width means no clip.
        r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
    clips_.push_back(r);
}

void DrawList::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void DrawList::ScaleAlpha(std::size_t firstVertex, float factor) {
    if (factor >= 1.f) return;
    const float f = std::max(factor, 0.f);
    for (std::size_t i = firstVertex; i < vertices.size(); ++i)
        vertices[i].a = std::uint8_t(float(vertices[i].a) * f + 0.5f);
}

}  // namespace engine
