/*
 * Translates between layer names and numbers by a linear search of one table, and builds 32-bit
 * masks from the numbers. The other mask functions all rest on Mask, so a name missing from the
 * table adds no bit anywhere: its mask is 0 and its inverse has all bits set.
 */
#include "game/base/Layer.h"

#include <array>
#include <utility>

namespace {

// The game's layer table (the engine's 32 layers; unnamed ones stay free).
constexpr std::array<std::pair<const char*, int>, 13> kLayers{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Ground", 8},
    {"Body", 9},
    {"Attack", 10},
    {"Outline", 11},
    {"VsGround", 12},
    {"Currency", 13},
    {"Preview", 14},
    {"Ragdoll", 15},
}};

}  // namespace

int Layer::Number(std::string_view name) {
    for (const auto& [n, number] : kLayers)
        if (name == n) return number;
    return -1;
}

std::int32_t Layer::Mask(std::string_view name) {
    const int n = Number(name);
    if (n < 0) return 0;
    // Shifted as unsigned so that bit 31 would be well defined too. "UI" is layer 5, giving 32.
    return static_cast<std::int32_t>(std::uint32_t{1} << n);
}

std::int32_t Layer::Inverse(std::string_view name) { return ~Mask(name); }

std::int32_t Layer::Inverse(std::initializer_list<std::string_view> names) {
    std::int32_t mask = 0;
    for (auto n : names) mask |= Mask(n);
    return ~mask;
}

std::int32_t Layer::Exclusive(std::string_view name) {
    // For "UI" the inverse 0xFFFFFFDF becomes 0x7FFFFFDF, which is no longer negative as a signed
    // int.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Inverse(name)) & 0x7FFFFFFFu);
}

std::string Layer::Name(int number) {
    for (const auto& [n, num] : kLayers)
        if (num == number) return n;
    return {};
}
