#pragma once
#include "engine/core/Component.h"

namespace App {

// The craft's idle animation: the thruster flames below this object flicker in length while enabled.
class ThrusterFlicker : public engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float _Amplitude = 0.18f;  // share of the length
    float _Frequency = 14.f;   // flickers per second

private:
    float baseY = 1.f;
    bool hasBase = false;
    float phase = 0.f;
};

}  // namespace App
