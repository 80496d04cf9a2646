/*
 * Checks the whole asset tree by loading it. CheckAllAssets lists the JSON files folder by folder,
 * picks a registered type for each data file and lets the Resources loaders append their problems
 * to one shared list. The named cross-checks run last, over the same list, which is then reduced
 * to unique lines and sorted into the report.
 */
#include "engine/assets/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace engine {

namespace {

// The map is built on first use, so a check can be added during static initialisation. Its key
// order is also the order in which RunAll calls the checks.
std::map<std::string, AssetChecks::Check>& Checks() {
    static std::map<std::string, AssetChecks::Check> c;
    return c;
}

}  // namespace

std::vector<std::string> ListJson(const std::string& folder, bool recursive) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    fs::path base = fs::path(Resources::Root()) / folder;
    std::error_code ec;
    // A missing folder gives an empty list, not an error or an exception.
    if (!fs::is_directory(base, ec)) return out;
    auto add = [&](const fs::directory_entry& e) {
        if (!e.is_regular_file() || e.path().extension() != ".json") return;
        // The path loses the base folder and the extension: templates/Enemy/Drone.json listed from
        // "templates" becomes "Enemy/Drone".
        fs::path rel = fs::relative(e.path(), base, ec);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    };
    if (recursive) {
        for (auto& e : fs::recursive_directory_iterator(base, fs::directory_options::skip_permission_denied, ec)) add(e);
    } else {
        for (auto& e : fs::directory_iterator(base, ec)) add(e);
    }
    // Directory iteration has no defined order; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

const TypeInfo* DataTypeFor(const std::string& path) {
    auto slash = path.rfind('/');
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    // A type named like the file wins over folder matches. For "Enemy/Drone" the name looked up is
    // "Drone".
    if (auto* t = Registry::Find(stem); t && t->kind == TypeInfo::Kind::Data) return t;
    for (auto* t : Registry::All(TypeInfo::Kind::Data))
        for (auto& f : t->folders)
            if (path.rfind(f, 0) == 0) return t;
    return nullptr;
}

}  // namespace

void AssetChecks::Add(const std::string& name, Check fn) { Checks()[name] = std::move(fn); }

std::vector<std::string> AssetChecks::Names() {
    std::vector<std::string> n;
    for (auto& [k, v] : Checks()) n.push_back(k);
    return n;
}

void AssetChecks::Clear() { Checks().clear(); }

void AssetChecks::RunAll(AssetCheckContext& ctx) {
    for (auto& [name, fn] : Checks()) {
        // A check that throws becomes an error entry, so the checks after it still run.
        try {
            fn(ctx);
        } catch (const std::exception& e) {
            ctx.Error("", "", "check \"" + name + "\" failed: " + e.what());
        }
    }
}

AssetCheckReport CheckAllAssets() {
    AssetCheckReport report;
    Resources::ClearCache();
    AssetErrors all;
    for (auto& path : ListJson("data", true)) {
        if (const TypeInfo* t = DataTypeFor(path)) {
            ++report.dataFiles;
            Resources::LoadDataOf(t, path, &all);
        } else {
            ++report.untypedData;
            report.untypedFiles.push_back("data/" + path + ".json");
            // The parsed value is dropped; the call only matters for the errors it appends.
            Resources::ReadJson("data", path, all);
        }
    }
    // Data types whose files live in a folder of their own ("anim").
    for (auto* t : Registry::All(TypeInfo::Kind::Data)) {
        // The first loop has already covered the files under "data".
        if (t->home == "data") continue;
        for (auto& path : ListJson(t->home, true)) {
            ++report.dataFiles;
            Resources::LoadDataOf(t, path, &all);
        }
    }
    for (auto& path : ListJson("templates", true)) {
        ++report.templates;
        Resources::LoadTemplate(path, &all);
    }
    for (auto& name : ListJson("scenes", false)) {
        ++report.scenes;
        Resources::LoadScene(name, &all);
    }
    AssetCheckContext ctx{all};
    AssetChecks::RunAll(ctx);
    // A broken data asset is also reported by every file that refers to it: keep each line once.
    std::set<std::string> seen;
    // The text of an error is its identity: insert reports true only for the first copy.
    for (auto& e : all)
        if (seen.insert(e.ToString()).second) report.errors.push_back(e);
    // Grouped by file; within a file in the order found.
    std::stable_sort(report.errors.begin(), report.errors.end(),
                     [](const AssetError& a, const AssetError& b) { return a.file < b.file; });
    return report;
}

}  // namespace engine
