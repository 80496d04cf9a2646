#pragma once
#include <memory>
#include <string>

#include "engine/ui/FontFace.h"

namespace engine {

// Opens font faces with SDL_ttf (light hinting); the opener the engine installs at start-up.
std::unique_ptr<FontFace> OpenSdlFontFace(const std::string& file, int index, int pixelSize, bool embolden,
                                          std::string& error);

}  // namespace engine
