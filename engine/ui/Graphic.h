#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

// What a UI graphic gets to emit its triangles: the draw list and the inherited alpha.
struct UIDrawContext {
    DrawList& list;
    float alpha = 1.f;  // product of the canvas groups above
    // Rectangle of the innermost mask (reference pixels, y up); width < 0: none. Graphics wholly
    // outside it are skipped.
    engine::Rect cull{0, 0, -1, -1};
    // Reference pixels (bottom-left origin, y up) to draw-list pixels (top-left origin).
    static Vec2 ToDraw(Vec2 p);
    // A quad with local corners bottom-left, top-left, top-right, bottom-right and normalised UVs
    // (top-left texture origin) in the same order, placed through `m`.
    void Quad(Texture* tex, const Affine2& m, const Vec2 local[4], const Vec2 uv[4], Color c);
    void Rect(Texture* tex, const Affine2& m, engine::Rect local, engine::Rect uv, Color c);
};

// Base of everything a canvas draws. The drawn colour is color() times the transition tint
// (set by selectables) times the canvas groups' alpha.
class Graphic : public UIBehaviour {
public:
    Graphic() : UIBehaviour(kGraphic) {}
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // Tint towards `target` over `duration` seconds (0: at once), as selectables' transitions do.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tint() const;
    Color drawColor(float groupAlpha) const;

    // Hit test in screen space (reference pixels); the default is the rectangle.
    virtual bool Raycast(Vec2 screenPoint) const;
    virtual void Populate(UIDrawContext& ctx) = 0;

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;

private:
    Color tintFrom_ = Color::White(), tintTo_ = Color::White();
    double tintStart_ = 0.0;
    float tintDuration_ = 0.f;
    bool tintUnscaled_ = true;
};

// A sprite (or a plain colour without one) in the rectangle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial 360: 0 bottom, 1 right, 2 top, 3 left.
    enum class Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = mathf::Clamp01(v); }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    // Border scale of sliced images (1: the sprite's border pixels are reference pixels).
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float v) { ppuMultiplier_ = v > 0.01f ? v : 0.01f; }
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();

    // The local rectangle actually covered (smaller than the rect when preserving the aspect).
    engine::Rect drawRect() const;
    void Populate(UIDrawContext& ctx) override;

private:
    SpritePtr sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.f;
};

}  // namespace engine
