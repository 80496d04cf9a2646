#pragma once
#include <map>
#include <memory>
#include <string>

namespace engine {

// Named float parameters for a renderer. The kind picks how the back-end draws:
// ScrollTexture repeats the texture over the drawn area, shifts it by "_OffsetX" + "_ScrollX" and
// "_OffsetY" + "_ScrollY" (fractions of one tile; whoever owns the material advances them) and
// multiplies alpha by "_Alpha".
class Material {
public:
    enum class Kind { Default, ScrollTexture, Additive };
    Material() = default;
    explicit Material(Kind k) : kind_(k) {}

    Kind kind() const { return kind_; }
    void SetKind(Kind k) { kind_ = k; }
    float GetFloat(const std::string& name, float fallback = 0.f) const {
        auto it = floats_.find(name);
        return it == floats_.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    bool HasProperty(const std::string& name) const { return floats_.count(name) != 0; }
    const std::map<std::string, float>& floats() const { return floats_; }

private:
    Kind kind_ = Kind::Default;
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
