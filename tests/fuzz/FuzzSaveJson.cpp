// The save document: read the tree, repair it and write it back, as load and save do.
#include <cstdint>
#include <exception>
#include <string_view>

#include "game/save/SaveDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto tree = App::SaveDataJson::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
        App::SaveManager::Repair(tree);
        (void)tree.Game.Score();
        (void)tree.Game.Coin();
        (void)App::SaveDataJson::FromJson(App::SaveDataJson::ToJson(tree));
    } catch (const std::exception&) {
    }
    return 0;
}
