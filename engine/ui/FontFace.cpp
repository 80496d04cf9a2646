/*
 * Keeps the process-wide face opener in a function-local static, built on first use by setter or
 * getter.
 */
#include "engine/ui/FontFace.h"

#include <utility>

namespace engine {

namespace {
FontFace::Opener& Slot() {
    static FontFace::Opener opener;
    return opener;
}
}  // namespace

void FontFace::SetOpener(Opener opener) { Slot() = std::move(opener); }
const FontFace::Opener& FontFace::opener() { return Slot(); }

}  // namespace engine
