#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"

namespace engine {

// Passed to content cross-checks (dangling keys between tables and the like).
struct AssetCheckContext {
    AssetErrors& errors;
    void Error(std::string file, std::string path, std::string message) {
        errors.push_back({std::move(file), std::move(path), std::move(message)});
    }
};

// Named cross-checks that run after every file has been loaded. Game code adds its own from its
// registration function; adding a name again replaces that check.
class AssetChecks {
public:
    using Check = std::function<void(AssetCheckContext&)>;
    static void Add(const std::string& name, Check fn);
    static std::vector<std::string> Names();
    static void Clear();
    static void RunAll(AssetCheckContext& ctx);
};

struct AssetCheckReport {
    AssetErrors errors;     // each problem once, grouped by file
    int dataFiles = 0;      // data files checked against their type
    int untypedData = 0;    // data files only checked for JSON syntax (no registered type)
    int templates = 0;
    int scenes = 0;
    std::vector<std::string> untypedFiles;
};

// Resource paths (relative, without ".json") of every JSON file under Resources::Root()/folder, sorted.
std::vector<std::string> ListJson(const std::string& folder, bool recursive);

// Loads every data asset, template and scene under the current asset root (Resources::Root()),
// then runs the registered cross-checks. Clears the resource cache first.
// A data file is checked as the registered data type named like the file ("data/DataGame.json" ->
// "DataGame") or as the type whose Folder() holds it; other data files are checked for syntax only.
AssetCheckReport CheckAllAssets();

}  // namespace engine
