#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

// Pixels loaded from an image file. The back-end attaches its own handle (a GPU texture);
// without a window only the size is kept.
class Texture {
public:
    Texture(int w, int h, SDL_Surface* surface, std::string source);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& source() const { return source_; }
    SDL_Surface* surface() const { return surface_; }  // may be null (released after upload)
    void ReleaseSurface();

    void* native = nullptr;                 // back-end handle
    void (*destroyNative)(void*) = nullptr;  // frees `native`

private:
    int width_, height_;
    SDL_Surface* surface_;
    std::string source_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
