#pragma once

#include <string>

#include "engine/core/Math.h"

namespace App {

// Authored data and parameters use the engine vectors (x, y, z in world units).
using engine::Vec2;
using engine::Vec3;

// Base of every authored data asset: a named record.
struct DataBase {
    std::string Name;
};

}  // namespace App
