/*
 * Small value types for 2-D and 3-D vectors, colours, rectangles and affine transforms, with
 * scalar helpers in mathf. Operations return new values, apart from the compound assignments,
 * which change their left side. Angles are taken in degrees and converted to radians just before
 * the trigonometric calls. The Lerp functions of the types do not clamp t, so values outside 0 to
 * 1 extrapolate.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0.f, y = 0.f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison of each float; for computed values, mathf::Approximately allows for
    // rounding.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; compare with a squared limit, such as
    // 25 for a distance of 5.
    constexpr float SqrLength() const { return x * x + y * y; }
    // A vector of length 1e-12 or less gives zero instead of a division by almost nothing, so the
    // result is not always of unit length.
    Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    // Unit vector at `degrees` counter-clockwise from +x.
    static Vec2 FromAngle(float degrees) { return {std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)}; }
};
// Lets the scalar stand on the left, as in 2.f * v; the member operator covers only v * 2.f.
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.f, y = 0.f, z = 0.f;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0.f) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? Vec3{x / l, y / l, z / l} : Vec3{}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 One() { return {1.f, 1.f, 1.f}; }
    static constexpr Vec3 Up() { return {0.f, 1.f, 0.f}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel, alpha included: white leaves the other colour unchanged, and two
    // alphas of 0.5 give 0.25. Nothing is clamped.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 0xRRGGBB or 0xRRGGBBAA given as hex digits in a string "#RRGGBB[AA]"; invalid text yields white.
    static Color FromHex(const char* hex);
    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 size() const { return {width, height}; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both. A negative width or height contains no point.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Rectangles that only touch also overlap: x from 0 to 10 and x from 10 to 20 meet at 10.
    constexpr bool Overlaps(const Rect& o) const {
        return o.xMax() >= x && o.x <= xMax() && o.yMax() >= y && o.y <= yMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2-D affine transform: | a c tx |
//                       | b d ty |
struct Affine2 {
    // The defaults form the identity. (a, b) is where the x axis goes and (c, d) where the y axis
    // goes; aggregate initialisation relies on this field order.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;
    // Scales first, then rotates, then translates. With t = (5, 0), 90 degrees and s = (2, 1), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s) {
        float cs = std::cos(degrees * kDeg2Rad), sn = std::sin(degrees * kDeg2Rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    // The right operand is applied first: (A * B).Apply(p) equals A.Apply(B.Apply(p)) up to
    // rounding, so a parent transform goes on the left of its child's.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and offsets, which must not change with the
    // position of the transform.
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2 Inverse() const {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as one with a zero scale, has no inverse; the
        // identity is returned and the caller gets no other sign of it.
        if (std::fabs(det) < 1e-20f) return {};
        float id = 1.f / det;
        Affine2 r{d * id, -b * id, -c * id, a * id, 0.f, 0.f};
        // The inverse translation is the original one sent through the inverted 2x2 part and
        // negated. For scale 2 and translation (6, 0), r.a is 0.5 and r.tx is -3, so x = 8 maps
        // back to 1.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

namespace mathf {
// The upper bound is applied last, so hi wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float LerpClamped(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// An empty range gives 0 instead of dividing by zero. A descending range works too: a = 20, b =
// 10, v = 15 gives -5 / -10 = 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
// Wraps an angle in degrees to (-180, 180].
inline float WrapAngle(float deg) {
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so one correction is
    // enough: 270 becomes -90, -190 becomes 170, and -180 becomes 180.
    deg = std::fmod(deg, 360.f);
    if (deg > 180.f) deg -= 360.f;
    if (deg <= -180.f) deg += 360.f;
    return deg;
}
inline bool Approximately(float a, float b) {
    // The tolerance is relative for magnitudes above 1 and fixed at 1e-6 below that: around 1000
    // it is about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace mathf

}  // namespace engine
