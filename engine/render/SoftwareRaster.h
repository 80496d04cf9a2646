#pragma once
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"

namespace engine {

// Draws a draw list into `out` on the CPU: clears it to `clear`, then fills every batch's
// triangles in order, the vertex colour times the texture's pixels (nearest texel; a sprite's
// texture is decoded from its file for the call, another without pixels counts as white), alpha
// or additive blending, clipped to each batch's rect.
// Vertex positions are pixels of `out` (top-left origin). Used where there is no GPU target.
void RasterizeDrawList(const DrawList& list, Color clear, Bitmap& out);

}  // namespace engine
