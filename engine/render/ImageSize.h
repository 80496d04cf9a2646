#pragma once
#include <string>

namespace engine {

// The pixel size of an image file read from its header alone, without decoding: SVG (the root
// element's width and height, else its viewBox; units at 96 dpi) and PNG (the IHDR chunk).
// False, with the reason in `error`, when the header cannot be read.
bool ReadImageSize(const std::string& file, int& width, int& height, std::string& error);

}  // namespace engine
