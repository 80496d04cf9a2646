/*
 * Holds a picture's size, its pixels if any, and the back-end's handle, which is freed through the
 * function stored beside it.
 */
#include "engine/render/Texture.h"

#include <utility>

namespace engine {

// width_ and height_ are declared before pixels_, so they are read before the bitmap is moved
// away.
Texture::Texture(Bitmap pixels, std::string source)
    : width_(pixels.width), height_(pixels.height), pixels_(std::move(pixels)), source_(std::move(source)) {}

Texture::Texture(int w, int h, std::string source) : width_(w), height_(h), source_(std::move(source)) {}

std::shared_ptr<Texture> Texture::OfFile(int w, int h, std::string file) {
    auto t = std::make_shared<Texture>(w, h, std::move(file));
    t->onDemand_ = true;
    return t;
}

Texture::~Texture() {
    if (native && destroyNative) destroyNative(native);
}

void Texture::Changed() {
    if (native && destroyNative) destroyNative(native);
    native = nullptr;
}

void Texture::ReleasePixels() { pixels_ = Bitmap(); }

}  // namespace engine
