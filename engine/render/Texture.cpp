#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::Texture(int w, int h, SDL_Surface* surface, std::string source)
    : width_(w), height_(h), surface_(surface), source_(std::move(source)) {}

Texture::~Texture() {
    if (native && destroyNative) destroyNative(native);
    ReleaseSurface();
}

void Texture::ReleaseSurface() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

}  // namespace engine
