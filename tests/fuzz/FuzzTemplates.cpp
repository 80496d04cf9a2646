// Templates and scenes: parse an object tree (as a template and as a scene) against the real assets.
#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "game/GameRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::InitAssets();
        App::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    engine::AssetErrors errors;
    auto json = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "templates/Fuzz.json", errors);
    if (!json) return 0;
    (void)engine::ParseTemplate(*json, "Fuzz", "templates/Fuzz.json", false, errors);
    (void)engine::ParseTemplate(*json, "Fuzz", "scenes/Fuzz.json", true, errors);
    return 0;
}
