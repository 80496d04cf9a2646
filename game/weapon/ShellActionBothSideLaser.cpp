/*
 * Collects the sprite renderers below the shell, inactive ones included, as beams; the one at
 * index 1 gets an extra 180 degrees, which the base class adds to the heading.
 */
#include "game/weapon/ShellActionBothSideLaser.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace App {

void ShellActionBothSideLaser::CreateLaserData() {
    _LaserData.clear();
    auto renders = GetComponentsInChildren<engine::SpriteRenderer>(true);
    for (std::size_t i = 0; i < renders.size(); ++i) {
        auto* r = renders[i];
        float h = r->drawMode() != engine::SpriteRenderer::DrawMode::Simple ? r->size().y : r->drawnSize().y;
        _LaserData.push_back({r, h, i == 1 ? 180.f : 0.f});
    }
}

}  // namespace App
