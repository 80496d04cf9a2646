/*
 * Keeps the one installed codec in a function-local static, created on first use, and forwards
 * DecodeFile to it, or fails with a reason when none is installed.
 */
#include "engine/render/ImageCodec.h"

#include <utility>

namespace engine {

namespace {
std::shared_ptr<ImageCodec>& Slot() {
    static std::shared_ptr<ImageCodec> codec;
    return codec;
}
}  // namespace

void ImageCodec::Install(std::shared_ptr<ImageCodec> codec) { Slot() = std::move(codec); }
ImageCodec* ImageCodec::current() { return Slot().get(); }

bool ImageCodec::DecodeFile(const std::string& file, Bitmap& out, std::string& error) {
    if (!Slot()) {
        error = "no image decoder installed";
        return false;
    }
    return Slot()->Decode(file, out, error);
}

}  // namespace engine
