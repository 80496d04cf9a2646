// assetcheck: loads every data asset, template and scene of an asset folder and reports each
// problem on its own line ("file: /json/path: problem"). Exit status 1 when there is any.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "demo/DemoRegistration.h"
#include "engine/Engine.h"
#include "engine/assets/AssetCheck.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "tools/assetcheck/GameContent.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks the authored content: data assets, templates and scenes."};
    std::string folder = engine::Resources::DefaultRoot();
    bool verbose = false;
    bool listChecks = false;
    app.add_option("folder", folder, "asset folder (holds data/, templates/, scenes/)");
    app.add_flag("-v,--verbose", verbose, "also list data files without a registered type");
    app.add_flag("--list-checks", listChecks, "print the registered cross-checks and exit");
    CLI11_PARSE(app, argc, argv);

    engine::InstallFileDecoders();  // sprites are decoded to check they read
    engine::SpriteLibrary::SetDecodeToCheck(true);
    engine::RegisterEngineComponents();
    assetcheck::RegisterGameContent();
    demo::RegisterDemo();  // the demo scenes ship with the game
    if (listChecks) {
        for (auto& n : engine::AssetChecks::Names()) std::printf("%s\n", n.c_str());
        return 0;
    }

    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "assetcheck: %s is not a folder\n", folder.c_str());
        return 2;
    }
    engine::Resources::SetRoot(folder);
    engine::Resources::SetErrorReporter([](const engine::AssetError&) {});  // everything is collected below
    engine::AssetCheckReport report;
    try {
        report = engine::CheckAllAssets();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetcheck: internal error: %s\n", e.what());
        return 2;
    }
    for (auto& e : report.errors) std::printf("%s\n", e.ToString().c_str());
    if (verbose)
        for (auto& f : report.untypedFiles) std::fprintf(stderr, "assetcheck: %s: no registered data type, syntax only\n", f.c_str());
    std::fprintf(stderr, "assetcheck: %d data, %d templates, %d scenes checked in %s: %zu error(s)\n",
                 report.dataFiles + report.untypedData, report.templates, report.scenes, folder.c_str(),
                 report.errors.size());
    return report.errors.empty() ? 0 : 1;
}
