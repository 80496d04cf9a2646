#pragma once
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {

// A piecewise-linear curve through (time, value) keys, kept sorted by time; clamped outside its
// first and last key. A curve without keys hands its input back (the identity).
struct AnimationCurve {
    struct Key {
        float time = 0.f;
        float value = 0.f;
    };
    std::vector<Key> keys;

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> k) : keys(k) { Sort(); }
    static AnimationCurve Constant(float v) { return {{0.f, v}}; }
    static AnimationCurve Linear(float from, float to) { return {{0.f, from}, {1.f, to}}; }
    static AnimationCurve Linear01() { return Linear(0.f, 1.f); }

    void Sort() {
        std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    }
    float Evaluate(float t) const {
        if (keys.empty()) return t;
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const Key& b = keys[i];
            if (t <= b.time) {
                const Key& a = keys[i - 1];
                float span = b.time - a.time;
                float f = span > 0.f ? (t - a.time) / span : 1.f;
                return a.value + (b.value - a.value) * f;
            }
        }
        return keys.back().value;
    }
};

}  // namespace engine
