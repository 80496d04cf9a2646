#pragma once
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/base/ObjectEvent.h"

namespace App {

// One scrolling background layer, on a sprite renderer with a scroll-texture material. Every frame
// it advances the material's "_OffsetX"/"_OffsetY" by `_Speed` and "_ScrollX"/"_ScrollY" by the
// scroll speed in force (`_Scroll` in play, `_ScrollSlow` from GameOver to the next Init), each
// wrapped into [0, 1]. A float sent to its object becomes the layer's "_Alpha".
class BgScroller : public engine::Component, public Utility::IRecieveEventObject {
public:
    engine::Vec2 _Speed{};
    engine::Vec2 _Scroll{};
    engine::Vec2 _ScrollSlow{};
    float _Alpha = 1.f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnRecieveEvent(const std::any& value) override;

    engine::Vec2 ScrollSpeed() const { return _ScrollSpeed; }
    const engine::MaterialPtr& Material() const { return _Mat; }

    // v + step, wrapped into [0, 1].
    static float Advance(float v, float step);

private:
    void SetAlpha(float alpha);

    engine::MaterialPtr _Mat;
    engine::Vec2 _ScrollSpeed{};
};

}  // namespace App
