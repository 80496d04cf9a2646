// savetool: decode a save file to JSON, or encode JSON into a save file the game reads.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "game/data/DataAppSettings.h"
#include "game/data/DataRegistration.h"
#include "game/save/SaveDataJson.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveFileIo.h"

namespace {

// A failure whose text is ready for the user: main prints it after "savetool: " and exits with 1.
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// ResolveCipher returns one only when both strings are exactly 16 bytes long.
struct Cipher {
    std::string key;
    std::string iv;
};

// The settings asset: the given file, else the one under the asset root.
App::DataAppSettings LoadSettings(const std::string& settingsPath) {
    App::RegisterDataComponents();
    engine::AssetErrors errors;
    App::DataAppSettings settings;
    // Neither way of reading returns early on failure: problems collect in errors and control
    // falls through to the throw at the end.
    if (settingsPath.empty()) {
        if (auto asset = engine::Resources::LoadData<App::DataAppSettings>(App::DataAppSettings::kResourcePath, &errors))
            return *asset;
    } else if (auto doc = engine::ReadJsonFile(settingsPath, settingsPath, errors)) {
        if (engine::ReadAs(settings, *doc, settingsPath, errors)) return settings;
    }
    // Only the first collected error is shown, with a general text in case none was recorded.
    throw ToolError("settings: " + (errors.empty() ? std::string("cannot be read") : errors.front().ToString()));
}

// Each option replaces its setting on its own: with --key alone, the IV still comes from the
// settings. When both are given the settings are not loaded at all, so no asset folder is needed.
// The length checks come last and so cover values from either source; an --iv of "123" fails there
// with size 3.
Cipher ResolveCipher(const std::string& settingsPath, const std::string& key, const std::string& iv) {
    Cipher cipher{key, iv};
    if (cipher.key.empty() || cipher.iv.empty()) {
        const App::DataAppSettings settings = LoadSettings(settingsPath);
        if (cipher.key.empty()) cipher.key = settings.SaveKey;
        if (cipher.iv.empty()) cipher.iv = settings.SaveIV;
    }
    if (cipher.key.size() != 16) throw ToolError("the key must be 16 characters");
    if (cipher.iv.size() != 16) throw ToolError("the IV must be 16 characters");
    return cipher;
}

std::string ReadText(const std::string& path) {
    if (path == "-") {
        return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    }
    // Binary mode keeps the bytes as stored, without newline translation on platforms that do it.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ToolError("cannot open \"" + path + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads and decrypts the file, parses the text, checks it against the save records and prints it
// indented. With raw set the record check is skipped, and text that does not parse is printed as
// it is instead of being an error.
int Decode(const std::string& file, const Cipher& cipher, bool raw) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Core::SaveFileIo::ReadAll(file);
    } catch (const std::exception& e) {
        throw ToolError(e.what());
    }
    std::string json;
    try {
        json = Core::SaveFile::Decode(bytes, cipher.key, cipher.iv);
    } catch (const std::exception& e) {
        throw ToolError("\"" + file + "\": " + e.what());
    }
    // Nested past the save limit: not parsed at all (a hostile file must not exhaust the stack).
    const int maxDepth = App::SaveDataJson::SaveJsonLimits().maxDepth;
    const bool tooDeep = engine::JsonNestingDepth(json, maxDepth) > maxDepth;
    // With exceptions turned off, parse returns a discarded value for bad JSON; text nested too
    // deep is given the same value, so the one test below handles both. The ordered type keeps the
    // keys in their stored order.
    const auto doc = tooDeep ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
                             : nlohmann::ordered_json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        if (!raw)
            throw ToolError("\"" + file + "\": the stored text is not valid JSON" +
                            (tooDeep ? std::string(" (nested too deep)") : std::string()) + " (--raw prints it)");
        std::cout << json << '\n';
        return 0;
    }
    if (!raw) {
        // The converted records are dropped, since only whether the conversion throws matters;
        // what gets printed is the parsed document itself.
        try {
            (void)App::SaveDataJson::FromJson(json);
        } catch (const std::exception& e) {
            throw ToolError("\"" + file + "\": the stored JSON does not fit the save records: " + e.what() +
                            " (--raw prints it)");
        }
    }
    // The replace handler makes dump write a replacement character for invalid UTF-8, where the
    // default handler would throw.
    std::cout << doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return 0;
}

// The file is built from the records, not from the input text, so it holds what ToJson writes for
// them. Conversion and encoding both finish before the write, so JSON that does not fit the
// records leaves an existing FILE untouched.
int Encode(const std::string& jsonPath, const std::string& file, const Cipher& cipher) {
    const std::string text = ReadText(jsonPath);
    App::SaveManager::SaveData data;
    try {
        data = App::SaveDataJson::FromJson(text);
    } catch (const std::exception& e) {
        // The input's name is put in front because the conversion is given only the text and
        // cannot name the file.
        throw ToolError("\"" + jsonPath + "\": " + e.what());
    }
    const auto bytes = Core::SaveFile::Encode(App::SaveDataJson::ToJson(data), cipher.key, cipher.iv);
    try {
        Core::SaveFileIo::WriteAtomic(file, bytes);
    } catch (const std::exception& e) {
        throw ToolError(e.what());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Decode and encode Orbit Volley save files (game.bin and its backups)."};
    // Exactly one subcommand has to be given, which lets the end of main treat "not decode" as
    // encode.
    app.require_subcommand(1);

    std::string settingsPath;
    std::string assets;
    std::string key;
    std::string iv;
    app.add_option("--assets", assets, "Asset folder whose data/DataAppSettings.json holds SaveKey and SaveIV");
    app.add_option("--settings", settingsPath, "Settings file holding SaveKey and SaveIV (instead of the asset folder's)");
    app.add_option("--key", key, "Cipher key (16 characters), instead of the settings' SaveKey");
    app.add_option("--iv", iv, "Cipher IV (16 characters), instead of the settings' SaveIV");

    // Both subcommands bind their FILE to this one variable, which works because only one of them
    // can run.
    std::string file;
    std::string jsonPath;
    bool raw = false;
    CLI::App* decode = app.add_subcommand("decode", "Print the save tree of FILE as JSON");
    // Lets the options declared on the app also follow the subcommand, as in "decode FILE --key
    // KEY"; without it they would have to come first.
    decode->fallthrough();
    decode->add_option("FILE", file, "Save file")->required();
    decode->add_flag("--raw", raw, "Print the stored text without checking it against the save records");

    CLI::App* encode = app.add_subcommand("encode", "Write the save tree of JSON (\"-\" = standard input) to FILE");
    encode->fallthrough();
    encode->add_option("JSON", jsonPath, "JSON document of the save tree")->required();
    encode->add_option("FILE", file, "Save file to write")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11's various nonzero error codes all become 2, which keeps 1 for runs that were
        // called correctly but failed.
        return app.exit(e) == 0 ? 0 : 2;  // help: 0, usage error: 2
    }

    try {
        // The root has to be set before ResolveCipher, which may load the settings asset from
        // under it.
        if (!assets.empty()) engine::Resources::SetRoot(assets);
        const Cipher cipher = ResolveCipher(settingsPath, key, iv);
        if (decode->parsed()) return Decode(file, cipher, raw);
        return Encode(jsonPath, file, cipher);
    } catch (const std::exception& e) {
        // Errors go to standard error, so standard output carries nothing but decoded JSON or help
        // text.
        std::cerr << "savetool: " << e.what() << '\n';
        return 1;
    }
}
