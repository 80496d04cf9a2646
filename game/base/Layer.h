#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Names of the render and physics layers and their masks.
class Layer {
public:
    static constexpr const char* Default = "Default";
    static constexpr const char* Ground = "Ground";
    static constexpr const char* Body = "Body";
    static constexpr const char* Attack = "Attack";
    static constexpr const char* Water = "Water";
    static constexpr const char* Outline = "Outline";
    static constexpr const char* VsGround = "VsGround";
    static constexpr const char* UI = "UI";
    static constexpr const char* Currency = "Currency";
    static constexpr const char* Preview = "Preview";
    static constexpr const char* IgnoreRaycast = "Ignore Raycast";
    static constexpr const char* TransparentFX = "TransparentFX";
    static constexpr const char* Ragdoll = "Ragdoll";

    // The layer number of a name; -1 for a name that is not in the table.
    static int Number(std::string_view name);
    // 1 << Number(name); 0 for an unknown name.
    static std::int32_t Mask(std::string_view name);
    static std::int32_t Inverse(std::string_view name);
    // Complement of the OR of the masks (an empty list gives all bits set).
    static std::int32_t Inverse(std::initializer_list<std::string_view> names);
    // Inverse(name) with bit 31 cleared.
    static std::int32_t Exclusive(std::string_view name);
    // The name of a layer number, "" when none.
    static std::string Name(int number);
};
