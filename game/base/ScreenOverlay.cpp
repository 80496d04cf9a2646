/*
 * Draws sprites as single textured quads in the overlay pass. Both public functions only work out
 * a target rectangle and leave the texture mapping to SpriteQuad. A missing texture or white
 * sprite results in nothing being drawn.
 */
#include "game/base/ScreenOverlay.h"

#include "engine/platform/Platform.h"

namespace Utility {

namespace {

void SpriteQuad(engine::DrawList& list, const engine::Sprite& sp, float x0, float y0, float x1, float y1,
                engine::Color color) {
    engine::Texture* tex = sp.texture.get();
    // An empty texture would make the divisions below divide by zero.
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
    const float tw = float(tex->width()), th = float(tex->height());
    // Turns the sprite's pixel rectangle into 0 to 1 texture coordinates: x 64 and width 64 in a
    // texture 256 wide give u from 0.25 to 0.5.
    const float u0 = sp.rect.x / tw, u1 = (sp.rect.x + sp.rect.width) / tw;
    const float v0 = sp.rect.y / th, v1 = (sp.rect.y + sp.rect.height) / th;
    // Corners run from (x0, y0) by way of (x1, y0); uv must keep the same order or the picture is
    // twisted.
    const engine::Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const engine::Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    list.Quad(tex, p, uv, color);
}

}  // namespace

void DrawScreenRect(engine::DrawList& list, engine::Color color) {
    auto white = engine::SpriteLibrary::White();
    if (!white) return;
    const float w = float(engine::Platform::screenWidth()), h = float(engine::Platform::screenHeight());
    SpriteQuad(list, *white, 0.f, 0.f, w, h, color);
}

void DrawSpriteAt(engine::DrawList& list, const engine::Sprite& sprite, engine::Vec2 centre, engine::Color color) {
    const float hw = sprite.rect.width * 0.5f, hh = sprite.rect.height * 0.5f;
    SpriteQuad(list, sprite, centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh, color);
}

}  // namespace Utility
