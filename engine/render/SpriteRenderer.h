#pragma once
#include "engine/render/Material.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderable {
public:
    enum class DrawMode { Simple, Tiled, Sliced };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool f) { flipX_ = f; }
    void SetFlipY(bool f) { flipY_ = f; }
    DrawMode drawMode() const { return drawMode_; }
    // Tiled drawing flips every other column of tiles, so pictures that do not repeat sideways join.
    bool mirrorTilesX() const { return mirrorTilesX_; }
    void SetMirrorTilesX(bool m) { mirrorTilesX_ = m; }
    void SetDrawMode(DrawMode m) { drawMode_ = m; }
    // Drawn size in world units for Tiled and Sliced (beams grow along y from the pivot).
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }
    const MaterialPtr& material() const { return material_; }
    void SetMaterial(MaterialPtr m) { material_ = std::move(m); }
    // A material of its own (made on first use), as renderers' per-object materials are.
    Material& GetMaterial();

    // World-space size of what is drawn.
    Vec2 drawnSize() const;
    void Emit(DrawContext& ctx) override;
    Rect Bounds() const override;

private:
    SpritePtr sprite_;
    Color color_ = Color::White();
    bool flipX_ = false, flipY_ = false;
    bool mirrorTilesX_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    Vec2 size_{1.f, 1.f};
    MaterialPtr material_;
};

}  // namespace engine
