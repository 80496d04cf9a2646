#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace Utility {

// Full-screen drawing helpers over the 1080 x 1920 reference picture (top-left origin).
void DrawScreenRect(engine::DrawList& list, engine::Color color);
// `sprite` at its pixel size, centred on `centre` (reference pixels, top-left origin).
void DrawSpriteAt(engine::DrawList& list, const engine::Sprite& sprite, engine::Vec2 centre, engine::Color color);

}  // namespace Utility
