#pragma once
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

// Decodes image files (PNG, SVG) into pixels. The engine installs the SDL_image one at start-up
// (render/sdl/); without one every image is unreadable.
class ImageCodec {
public:
    virtual ~ImageCodec() = default;
    // False, with the reason in `error`, when the file cannot be read as an image.
    virtual bool Decode(const std::string& file, Bitmap& out, std::string& error) = 0;
    // Decodes at about `width` x `height` pixels where the format scales (SVG); others decode at
    // their own size.
    virtual bool DecodeSized(const std::string& file, int width, int height, Bitmap& out, std::string& error) {
        (void)width, (void)height;
        return Decode(file, out, error);
    }
    // Writes `image` as a PNG file; false, with the reason, on failure.
    virtual bool WritePng(const Bitmap& image, const std::string& file, std::string& error) = 0;

    static void Install(std::shared_ptr<ImageCodec> codec);
    static ImageCodec* current();  // null when none is installed
    // Through the installed codec (an error when there is none).
    static bool DecodeFile(const std::string& file, Bitmap& out, std::string& error);
};

}  // namespace engine
