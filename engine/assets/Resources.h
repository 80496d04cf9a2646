#pragma once
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/Registry.h"

namespace engine {

struct TemplateAsset;

// Authored content by resource path: slash-separated, relative to a folder of the asset root,
// without extension ("Weapon/UnitWeaponNormal" -> ROOT/templates/Weapon/UnitWeaponNormal.json,
// "DataGame" -> ROOT/data/DataGame.json). Loaded assets are cached and shared read-only; a failed
// load is cached too (its errors are reported once).
class Resources {
public:
    // The asset root; setting it drops every cached asset. Empty: DefaultRoot().
    static void SetRoot(std::string dir);
    static const std::string& Root();
    // The asset folder of the running program: FindRoot(the executable's folder).
    static std::string DefaultRoot();
    // The first folder that exists of: EXE_DIR/assets (a build tree, or a copied game), the data
    // folder of the install prefix seen from EXE_DIR (bin/../share/orbitvolley), the data folder of
    // the prefix the program was configured for. EXE_DIR/assets when there is none.
    static std::string FindRoot(const std::string& exeDir);

    // "" when the path is acceptable, else why not (empty, absolute, "..", backslash, extension).
    static std::string CheckPath(const std::string& path);
    // The file a resource path names: ROOT/folder/path + ext.
    static std::string FilePath(const std::string& folder, const std::string& path, const std::string& ext = ".json");
    static bool Exists(const std::string& folder, const std::string& path, const std::string& ext = ".json");
    // What is at `fullPath` (links followed): nothing, a regular file, or something else. While a
    // tree loads, a folder asked about a second file is listed once and answers for all its files
    // (a tree names many sprites and sounds of few folders); otherwise the file system is asked.
    enum class FileKind { None, Regular, Other };
    static FileKind Probe(const std::string& fullPath);

    // Reads and parses ROOT/folder/path.json; null with an error (file, problem) when missing or malformed.
    static std::optional<Json> ReadJson(const std::string& folder, const std::string& path, AssetErrors& errors);
    // The same read on a worker thread: the path is checked and the read counted now, the file is
    // read and parsed there, and `then(json, errors)` runs there on what ReadJson would have given.
    template <class F> static auto ReadJsonAhead(const std::string& folder, const std::string& path, F then)
        -> std::future<std::invoke_result_t<F&, std::optional<Json>, AssetErrors>> {
        AssetErrors errors;
        std::string file, rel;
        const bool ok = BeginRead(folder, path, file, rel, errors);
        return std::async(std::launch::async, [ok, file = std::move(file), rel = std::move(rel),
                                               errors = std::move(errors), then = std::move(then)]() mutable {
            std::optional<Json> json;
            if (ok) json = ReadJsonFile(file, rel, errors);
            return then(std::move(json), std::move(errors));
        });
    }

    // A data asset (assets/data/PATH.json) of a registered data type; null on error.
    template <class T> static std::shared_ptr<const T> LoadData(const std::string& path, AssetErrors* errors = nullptr) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        const TypeInfo* info = Registry::Find(typeid(T));
        auto d = LoadDataOf(info, path, errors);
        return std::static_pointer_cast<const T>(d);
    }
    static std::shared_ptr<const DataAsset> LoadDataOf(const TypeInfo* info, const std::string& path,
                                                       AssetErrors* errors = nullptr);

    // A template (assets/templates/PATH.json) or scene (assets/scenes/NAME.json); null on error.
    static std::shared_ptr<const TemplateAsset> LoadTemplate(const std::string& path, AssetErrors* errors = nullptr);
    static std::shared_ptr<const TemplateAsset> LoadScene(const std::string& name, AssetErrors* errors = nullptr);

    static void ClearCache();
    // Number of files read from disk since start (tests check caching with it).
    static int FileReadCount();

    // Where errors go when the caller passes no error list (default: one line each on stderr).
    static void SetErrorReporter(std::function<void(const AssetError&)> fn);
    static void Report(const AssetErrors& errors);

private:
    // Checks the path and counts the read; false (with an error) for a path it refuses.
    static bool BeginRead(const std::string& folder, const std::string& path, std::string& file, std::string& rel,
                          AssetErrors& errors);
};

// Sets the asset root (kept as it is when empty) and installs the scene loader
// (SceneManager::LoadScene("Boot") builds assets/scenes/Boot.json). engine::InitAssets
// (engine/Engine.h) also registers the engine's components.
void InitAssetRoot(const std::string& root = "");

}  // namespace engine
