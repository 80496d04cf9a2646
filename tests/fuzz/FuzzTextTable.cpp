// The text table: load it from a file of these bytes and look texts up as the screens do.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "game/text/TextData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process; the process id in the name keeps fuzz workers running side by side
    // from overwriting each other's table.
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("ov_fuzz_text_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "text");
        return dir;
    }();
    {
        // The enclosing block closes the stream, so the bytes are on disk before LoadTable opens
        // the file; trunc drops the tail of a longer earlier input.
        std::ofstream out(root / "text" / "Text.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Resources::SetRoot(root.string());
    // TextData is static and outlives a run, so the previous input's table goes first.
    App::TextData::Unload();
    App::TextData::ApplyLanguage(engine::SystemLanguage::English);
    if (App::TextData::LoadTable("Text")) {
        (void)App::TextData::Get("Text_Save_Restored_Title");
        (void)App::TextData::GetScenario(1, 1, "Phase_1_Start");
        (void)App::TextData::GetTutorial(1);
        (void)App::TextData::ReplaceEnterCode(App::TextData::Get("Text_Gacha_Introduction_Comment"));
    }
    return 0;
}
