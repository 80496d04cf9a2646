#pragma once

#include <string>

#include "engine/assets/Refs.h"
#include "engine/core/Math.h"

namespace App {

// Authored data and parameters use the engine vectors (x, y, z in world units).
using engine::Vec2;
using engine::Vec3;

// Base of the weapon and craft tables: a named data asset.
struct DataBase : engine::DataAsset {
    std::string Name;
};

}  // namespace App
