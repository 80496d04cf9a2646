/*
 * Implements the engine's image codec interface; the size asked of DecodeSized is used for SVG
 * files and ignored for other formats.
 */
#pragma once
#include "engine/render/ImageCodec.h"

namespace engine {

// PNG and SVG through SDL_image.
class SdlImageCodec : public ImageCodec {
public:
    bool Decode(const std::string& file, Bitmap& out, std::string& error) override;
    bool DecodeSized(const std::string& file, int width, int height, Bitmap& out, std::string& error) override;
    bool WritePng(const Bitmap& image, const std::string& file, std::string& error) override;
};

}  // namespace engine
