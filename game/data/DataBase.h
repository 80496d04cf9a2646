#pragma once

#include <string>

namespace App {

// Plain 2-D and 3-D vectors for authored data and parameters (x, y, z in world units).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Base of every authored data asset: a named record.
struct DataBase {
    std::string Name;
};

}  // namespace App
