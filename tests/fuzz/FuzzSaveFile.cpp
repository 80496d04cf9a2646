// The save file bytes: decipher, unwrap and read the tree, as a start-up load does.
#include <cstdint>
#include <exception>
#include <span>

#include "game/data/DataAppSettings.h"
#include "game/save/SaveDataJson.h"
#include "game/save/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const App::DataAppSettings settings;
    try {
        const std::string json = Core::SaveFile::Decode(std::span(data, size), settings.SaveKey, settings.SaveIV);
        const auto tree = App::SaveDataJson::FromJson(json);
        (void)App::SaveDataJson::ToJson(tree);
    } catch (const std::exception&) {
    }
    return 0;
}
