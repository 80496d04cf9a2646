#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture with a pivot, measured in world units through pixelsPerUnit.
struct Sprite {
    std::string path;        // resource path, e.g. "enemy/drone"
    TexturePtr texture;
    Rect rect;               // pixels inside the texture
    Vec2 pivot{0.5f, 0.5f};  // normalised, from the bottom-left of the rect
    float pixelsPerUnit = 150.f;
    // Nine-slice borders in pixels (left, bottom, right, top); zero: no slicing.
    float border[4] = {0, 0, 0, 0};

    Vec2 pixelSize() const { return {rect.width, rect.height}; }
    Vec2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    bool hasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites by resource path: assets/sprites/<path>.svg or .png. Loaded once, from the file's header
// alone (the back-end decodes the pixels where they are drawn); missing or unreadable files give
// an error line and a null sprite (callers draw nothing).
class SpriteLibrary {
public:
    static SpritePtr Get(const std::string& path);
    // Meta (optional) next to the image: <path>.json with "pivot": [x, y], "ppu": n, "border": [l, b, r, t].
    // The sprite folder; empty (the default): "sprites" under the resource root.
    static void SetRoot(const std::string& spritesRoot);
    static std::string Root();
    // Called by the back-end to make native textures for everything loaded so far and later.
    static void SetUploader(void (*upload)(Texture&));
    // Also decode each image once as it loads, to report files that do not read (the asset check).
    static void SetDecodeToCheck(bool on);
    // A plain white sprite of the given pixel size (panels, fades, gauges).
    static SpritePtr White();
    static void Clear();
};

}  // namespace engine
