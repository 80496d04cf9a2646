/*
 * Supplies a CPU rendering default that hands the list to RasterizeDrawList and returns true.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/SoftwareRaster.h"

namespace engine {

bool RenderBackend::RenderToBitmap(const DrawList& list, Color clear, Bitmap& out) {
    RasterizeDrawList(list, clear, out);
    return true;
}

}  // namespace engine
