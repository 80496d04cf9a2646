#pragma once

#include <string>
#include <vector>

#include "game/data/DataBase.h"

namespace App {

// How the whole weapon moves (the WeaponAction of an orbit).
enum class WeaponActionType {
    Fixed = 0,
    RotationPingPong = 1,
    Rotation = 2,
    Delay = 3,
};

struct BarrelData {
    float Angle = 0.0f;  // degrees; 0 = up, positive = clockwise toward +x
    Vec2 Offset;         // weapon units, before the weapon's Scale
};

struct OrbitData {
    std::string Name;
    WeaponActionType WeaponAction = WeaponActionType::Fixed;
    float Angle = 0.0f;  // degrees: pendulum width
    float Speed = 0.0f;  // degrees per second, or seconds of stagger per barrel for Delay
    std::vector<BarrelData> Barrel;
};

struct DataWeaponOrbit : DataBase {
    std::vector<OrbitData> Orbit;
};

}  // namespace App
