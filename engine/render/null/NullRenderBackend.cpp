/*
 * Counts the frames and triangles it is handed; three indices make one triangle.
 */
#include "engine/render/null/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Present(const DrawList& list, Color) {
    lastTriangles_ = list.indices.size() / 3;
    ++frames_;
}

bool NullRenderBackend::SaveScreenshot(const std::string&) { return false; }

}  // namespace engine
