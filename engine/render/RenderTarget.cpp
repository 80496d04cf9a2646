/*
 * Owns the target's pixels and delegates PNG writing to the current codec, failing with a message
 * when none is installed.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>

#include "engine/render/ImageCodec.h"

namespace engine {

// Sizes below 1 are raised to 1.
RenderTarget::RenderTarget(int width, int height) : pixels_(std::max(1, width), std::max(1, height), 0u) {}

bool RenderTarget::SavePng(const std::string& file, std::string& error) const {
    ImageCodec* codec = ImageCodec::current();
    if (!codec) {
        error = "no image codec is installed";
        return false;
    }
    return codec->WritePng(pixels_, file, error);
}

}  // namespace engine
