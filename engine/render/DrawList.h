#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode : std::uint8_t { Alpha, Additive };

struct DrawVertex {
    float x, y;                  // reference pixels, top-left origin (y down)
    std::uint8_t r, g, b, a;
    float u, v;
};

// Triangles batched by texture and blend mode, drawn in order.
class DrawList {
public:
    struct Batch {
        Texture* texture;  // null: untextured
        BlendMode blend;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        Rect clip;        // reference pixels, top-left origin; width < 0: no clip
    };

    void Clear() {
        vertices.clear();
        indices.clear();
        batches.clear();
    }
    // A quad with corners p0..p3 (clockwise from top-left) and UVs u0..u3.
    void Quad(Texture* tex, const Vec2 p[4], const Vec2 uv[4], Color c, BlendMode blend = BlendMode::Alpha);
    void Triangles(Texture* tex, const DrawVertex* v, int vcount, const int* idx, int icount, BlendMode blend);
    void PushClip(Rect r);
    void PopClip();
    // Multiplies the alpha of the vertices from `firstVertex` on by `factor` (0..1): fades what
    // was drawn since then.
    void ScaleAlpha(std::size_t firstVertex, float factor);

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;

private:
    Batch& BatchFor(Texture* tex, BlendMode blend, int newIndices);
    std::vector<Rect> clips_;
};

}  // namespace engine
