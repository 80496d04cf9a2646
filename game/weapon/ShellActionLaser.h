#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/weapon/ShellActionBase.h"

namespace engine {
class SpriteRenderer;
}

namespace App {

// One beam: grows at Speed from the weapon to the edge of the widened play area and is cut back
// at once when that edge comes nearer; pulses in width.
class ShellActionLaser : public ShellActionBase {
public:
    struct LaserData {
        engine::Ref<engine::SpriteRenderer> Render;
        float InitHeight = 0.f;
        float AddAngle = 0.f;
    };
    static constexpr float ScaleSec = 0.05f;

    void Awake() override { CreateLaserData(); }

    // Distance from `pos` along `dir` to the line through `q` with normal `n` (infinite when parallel).
    static float DistanceToLine(engine::Vec2 pos, engine::Vec2 dir, engine::Vec2 n, engine::Vec2 q);
    // The beam length limit for a picture at `pos` heading `up`, fired along `dir`.
    static float EdgeDistance(engine::Vec2 pos, engine::Vec2 up, engine::Vec2 dir, engine::Vec2 mn, engine::Vec2 mx);

    engine::Vec3 ScaleSize{1.05f, 1.f, 1.f};
    std::vector<LaserData> _LaserData;

protected:
    // Creation hook: the beam pictures of this shell.
    virtual void CreateLaserData();
    void StartAction() override;
    void FinishAction() override;

private:
    void Grow();
};

}  // namespace App
