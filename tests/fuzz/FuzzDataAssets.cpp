// The data assets: the same text read as every registered data type (tables, settings, animator
// controllers), as Resources does.
#include <cstdint>
#include <string_view>

#include "engine/Engine.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "game/GameRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The function is called once per input, so a static initialiser keeps registration to a
    // single run per process.
    static const bool ready = [] {
        engine::InitAssets();
        App::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    engine::AssetErrors errors;
    auto json = engine::ParseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "data/Fuzz.json", errors);
    if (!json) return 0;
    // Each type reads into a fresh asset, so fields set for one cannot leak into the next; only
    // the error list is shared.
    for (const engine::TypeInfo* info : engine::Registry::All(engine::TypeInfo::Kind::Data)) {
        if (!info->makeData) continue;
        auto asset = info->makeData();
        engine::ReadContext ctx;
        ctx.file = "data/Fuzz.json";
        ctx.errors = &errors;
        // OnLoaded runs only when the fields were read successfully, never on a half-filled asset.
        if (engine::ReadFields(*info, asset.get(), *json, ctx)) asset->OnLoaded();
    }
    return 0;
}
