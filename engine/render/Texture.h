#pragma once
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// Pixels loaded from an image file (or drawn, as the glyph atlas). The back-end attaches its own
// handle (a GPU texture); a texture made from a size alone has no pixels.
//
// A texture of an image file (a sprite) holds no pixels: it has the file's size, and a back-end
// that shows pixels decodes the file when the texture is first drawn, at the size it is drawn.
class Texture {
public:
    Texture(Bitmap pixels, std::string source);
    Texture(int w, int h, std::string source);
    static std::shared_ptr<Texture> OfFile(int w, int h, std::string file);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& source() const { return source_; }
    // The pixels; empty when the texture has none or they were released after upload.
    const Bitmap& pixels() const { return pixels_; }
    // Changing the pixels: call Changed() after, so the back-end uploads them again.
    Bitmap& mutablePixels() { return pixels_; }
    void Changed();
    void ReleasePixels();
    // True for a texture of an image file, decoded by the back-end on demand (`source` is the file).
    bool decodedOnDemand() const { return onDemand_; }

    void* native = nullptr;                  // back-end handle
    void (*destroyNative)(void*) = nullptr;  // frees `native`

private:
    int width_, height_;
    Bitmap pixels_;
    std::string source_;
    bool onDemand_ = false;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
