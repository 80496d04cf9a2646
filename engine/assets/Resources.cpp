/*
 * Maps resource paths to files under one root folder, and loads data assets and template or scene
 * trees from JSON, caching failures as well as successes. A load looks in the cache first, then
 * among the loads in progress to catch cycles, and only then reads, parses and stores. BeginRead
 * is the gate for reads: it refuses bad paths and counts the rest. The state sits in one
 * ResourcesState reached through S(). While an outermost tree load runs, it lends Probe a map of
 * folder listings, which ends with that load. Errors go to the caller's list if there is one, else
 * through Report.
 */
#include "engine/assets/Resources.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/assets/JsonFile.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"

// Install layout, from the build configuration: the data folder as seen from the program's folder,
// and the data folder of the configured prefix.
#ifndef OV_DATADIR_FROM_BINDIR
#define OV_DATADIR_FROM_BINDIR "../share/orbitvolley"
#endif
#ifndef OV_INSTALL_DATADIR
#define OV_INSTALL_DATADIR "/usr/local/share/orbitvolley"
#endif

namespace engine {

namespace {

namespace fs = std::filesystem;

// The outcome of one finished load. A failure has a null asset and at least one error, kept so
// that a later caller with an error list can be told the same reasons.
struct DataEntry {
    std::shared_ptr<const DataAsset> asset;
    AssetErrors errors;
};
struct TemplateEntry {
    std::shared_ptr<const TemplateAsset> asset;
    AssetErrors errors;
};

struct ResourcesState {
    // DefaultRoot must not go through S(): it runs while the static in S() is still being
    // constructed.
    std::string root = Resources::DefaultRoot();
    std::map<std::string, DataEntry> data;            // "Type|path"
    std::map<std::string, TemplateEntry> templates;   // "templates/path" or "scenes/name"
    // Keys of the loads now on the call stack; a load that finds its own key here was reached from
    // itself.
    std::set<std::string> dataInProgress;
    std::set<std::string> treesInProgress;
    // Counts each path BeginRead accepts, before the file is opened, so a missing file counts too.
    // ClearCache leaves it alone.
    int fileReads = 0;
    std::function<void(const AssetError&)> reporter;
    // While a tree loads: what Probe learnt of each folder so far.
    struct Folder {
        bool listed = false;  // `entries` holds the whole folder, else only the names asked
        bool unlistable = false;  // it exists but cannot be listed: each name is asked alone
        std::map<std::string, Resources::FileKind, std::less<>> entries;
    };
    // Points at a local of the outermost LoadTree call, and is null outside tree loads, when Probe
    // asks the file system each time.
    std::map<std::string, Folder, std::less<>>* folders = nullptr;
};

// Built on first use, so static initialisers of other sources can already call Resources.
ResourcesState& S() {
    static ResourcesState s;
    return s;
}

// A caller that passes a list takes over the reporting: the errors are appended to what it holds
// and the reporter hears nothing.
void Deliver(const AssetErrors& found, AssetErrors* errors) {
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    else Resources::Report(found);
}

// Gives the root-free name used in error messages: "templates", "Weapon/A" and ".json" become
// "templates/Weapon/A.json".
std::string Relative(const std::string& folder, const std::string& path, const std::string& ext) {
    std::string out;
    out.reserve(folder.size() + 1 + path.size() + ext.size());
    out.append(folder).append(1, '/').append(path).append(ext);
    return out;
}

}  // namespace

std::string Resources::FindRoot(const std::string& exeDir) {
    const fs::path dir = exeDir.empty() ? fs::path(".") : fs::path(exeDir);
    // With the program in /opt/game/bin and the default setting, the second candidate normalises
    // to /opt/game/share/orbitvolley. An empty exeDir searches from the current directory.
    const fs::path candidates[] = {dir / "assets", dir / OV_DATADIR_FROM_BINDIR, fs::path(OV_INSTALL_DATADIR)};
    for (const auto& c : candidates) {
        // The error_code form makes a candidate that cannot be examined count as absent instead of
        // throwing.
        std::error_code ec;
        if (fs::is_directory(c, ec)) return c.lexically_normal().string();
    }
    return candidates[0].lexically_normal().string();
}

// The search runs once per process. If the link to the executable cannot be read, FindRoot gets an
// empty string and falls back to the current directory.
std::string Resources::DefaultRoot() {
    static const std::string root = [] {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return FindRoot(ec ? std::string() : exe.parent_path().string());
    }();
    return root;
}

// The cache has to go because its keys do not contain the root: the same path under another root
// is another file.
void Resources::SetRoot(std::string dir) {
    auto& s = S();
    s.root = dir.empty() ? DefaultRoot() : std::move(dir);
    ClearCache();
}

const std::string& Resources::Root() { return S().root; }

// Only the cache's share of the assets is dropped; those already handed out live on with their
// holders. The root, the reporter and the read count stay.
void Resources::ClearCache() {
    auto& s = S();
    s.data.clear();
    s.templates.clear();
    s.dataInProgress.clear();
    s.treesInProgress.clear();
}

int Resources::FileReadCount() { return S().fileReads; }

std::string Resources::CheckPath(const std::string& path) {
    if (path.empty()) return "empty resource path";
    if (path.front() == '/') return "resource path \"" + path + "\" is absolute";
    if (path.find('\\') != std::string::npos) return "resource path \"" + path + "\" contains a backslash";
    if (path.find('\0') != std::string::npos) return "resource path contains a NUL character";
    std::size_t start = 0;
    // The test is <= so that a trailing slash is caught: for "a/" the second round starts at 2,
    // the size, and finds an empty segment.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view seg = std::string_view(path).substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..")
            return "resource path \"" + path + "\" has an empty, \".\" or \"..\" segment";
        start = end + 1;
    }
    // Without this, "DataGame.json" would be looked up as "DataGame.json.json". The comparison is
    // case-sensitive.
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
        return "resource path \"" + path + "\" must not carry the extension";
    return "";
}

// Joins without checking anything, so the path should have passed CheckPath first. The 2 in the
// reserve is for the two slashes.
std::string Resources::FilePath(const std::string& folder, const std::string& path, const std::string& ext) {
    const std::string& root = S().root;
    std::string out;
    out.reserve(root.size() + 2 + folder.size() + path.size() + ext.size());
    out.append(root).append(1, '/').append(folder).append(1, '/').append(path).append(ext);
    return out;
}

namespace {

// A status of type none is what a failed query gives, so it counts as absent, like not_found. A
// folder or a device is Other.
Resources::FileKind KindOf(const fs::file_status& st) {
    if (st.type() == fs::file_type::regular) return Resources::FileKind::Regular;
    if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::none) return Resources::FileKind::None;
    return Resources::FileKind::Other;
}

Resources::FileKind StatKind(const std::string& fullPath) {
    std::error_code ec;
    return KindOf(fs::status(fullPath, ec));
}

// The entries of `dir` by name; links and entries of unknown type are resolved with a stat of their
// own. A missing folder lists nothing; null for one that exists but cannot be listed (its files may
// still be reachable).
std::optional<std::map<std::string, Resources::FileKind, std::less<>>> ListFolder(const std::string& dir) {
    std::map<std::string, Resources::FileKind, std::less<>> out;
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        // ENOTDIR means that a part of the path is a file, so nothing can lie below it and an
        // empty listing is the true answer.
        if (errno == ENOENT || errno == ENOTDIR) return out;
        return std::nullopt;
    }
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        Resources::FileKind kind;
        switch (e->d_type) {
            case DT_REG: kind = Resources::FileKind::Regular; break;
            case DT_LNK:
            case DT_UNKNOWN: kind = StatKind(dir + "/" + e->d_name); break;
            default: kind = Resources::FileKind::Other; break;
        }
        out.emplace(std::string(name), kind);
    }
    ::closedir(d);
    return out;
}

}  // namespace

Resources::FileKind Resources::Probe(const std::string& fullPath) {
    auto* folders = S().folders;
    const std::size_t slash = fullPath.rfind('/');
    // Without a lent map, or when the path does not split into a folder and a name (no slash, only
    // a leading one, or a trailing one), there is nothing to remember the answer under.
    if (!folders || slash == std::string::npos || slash == 0 || slash + 1 == fullPath.size()) return StatKind(fullPath);
    const std::string_view dir = std::string_view(fullPath).substr(0, slash);
    const std::string_view name = std::string_view(fullPath).substr(slash + 1);
    auto it = folders->find(dir);
    if (it == folders->end()) it = folders->emplace(std::string(dir), ResourcesState::Folder{}).first;
    auto& folder = it->second;
    if (!folder.listed) {
        // A name asked before is answered from memory and does not count as the folder's second
        // file. Answers hold until the outermost tree load ends, so files created meanwhile may go
        // unseen.
        if (auto known = folder.entries.find(name); known != folder.entries.end()) return known->second;
        // The first file of a folder is looked up alone; a second one lists the folder (unless it
        // cannot be listed: then each file is looked up alone).
        auto listing = folder.entries.empty() || folder.unlistable ? std::nullopt : ListFolder(std::string(dir));
        if (!listing) {
            // Two cases arrive here. On a folder's first question entries is still empty, so the
            // flag stays false and the next new name tries a listing. Otherwise a listing has
            // failed, now or earlier, and the flag keeps it from being tried again.
            folder.unlistable = !folder.entries.empty();
            return folder.entries.emplace(std::string(name), StatKind(fullPath)).first->second;
        }
        folder.entries = std::move(*listing);
        folder.listed = true;
    }
    const auto entry = folder.entries.find(name);
    // After a full listing a missing name proves that the file does not exist, so no stat is
    // needed.
    return entry == folder.entries.end() ? FileKind::None : entry->second;
}

// Only a regular file counts, so a folder of that name gives false. A refused path gives false
// with no reason; call CheckPath first where the reason matters.
bool Resources::Exists(const std::string& folder, const std::string& path, const std::string& ext) {
    if (!CheckPath(path).empty()) return false;
    return Probe(FilePath(folder, path, ext)) == FileKind::Regular;
}

// Fills rel even for a refused path, because the error names it. ReadJsonAhead calls this before
// starting its worker, so the root and the counter are used on the calling thread.
bool Resources::BeginRead(const std::string& folder, const std::string& path, std::string& file, std::string& rel,
                          AssetErrors& errors) {
    rel = Relative(folder, path, ".json");
    if (std::string bad = CheckPath(path); !bad.empty()) {
        errors.push_back({rel, "", bad});
        return false;
    }
    ++S().fileReads;
    file = FilePath(folder, path, ".json");
    return true;
}

std::optional<Json> Resources::ReadJson(const std::string& folder, const std::string& path, AssetErrors& errors) {
    std::string file, rel;
    if (!BeginRead(folder, path, file, rel, errors)) return std::nullopt;
    return ReadJsonFile(file, rel, errors);
}

std::shared_ptr<const DataAsset> Resources::LoadDataOf(const TypeInfo* info, const std::string& path,
                                                       AssetErrors* errors) {
    auto& s = S();
    // An unregistered type has no home folder, so "data" stands in to give the error a file name.
    const std::string rel = Relative(info ? info->home : "data", path, ".json");
    if (!info || info->kind != TypeInfo::Kind::Data || !info->makeData) {
        Deliver({{rel, "", "data type is not registered (Registry::Data)"}}, errors);
        return nullptr;
    }
    // The type is part of the key because one path can be loaded as two data types, each with its
    // own object.
    const std::string key = info->name + "|" + path;
    if (auto it = s.data.find(key); it != s.data.end()) {
        // A cached failure is repeated only to a caller with a list. Without one it is silent,
        // since the load that failed has already delivered its errors.
        if (!it->second.asset && errors) errors->insert(errors->end(), it->second.errors.begin(), it->second.errors.end());
        return it->second.asset;
    }
    // Not cached here: the outer load of the same key is still running and will store the entry
    // itself.
    if (s.dataInProgress.count(key)) {
        Deliver({{rel, "", "data asset refers back to itself"}}, errors);
        return nullptr;
    }
    s.dataInProgress.insert(key);
    AssetErrors found;
    std::shared_ptr<DataAsset> asset;
    if (auto json = ReadJson(info->home, path, found)) {
        asset = info->makeData();
        ReadContext ctx;
        ctx.file = rel;
        ctx.errors = &found;
        // OnLoaded sees only complete assets. The list is tested as well as the result, so an
        // asset with a recorded error is dropped even if ReadFields returns true.
        if (ReadFields(*info, asset.get(), *json, ctx) && found.empty()) asset->OnLoaded();
        else asset.reset();
    }
    s.dataInProgress.erase(key);
    // Keeps the promise that a null entry has at least one error to show.
    if (found.empty() && !asset) found.push_back({rel, "", "could not be loaded"});
    auto& entry = s.data[key];
    entry.asset = asset;
    entry.errors = found;
    if (!asset) Deliver(found, errors);
    return asset;
}

namespace {

std::shared_ptr<const TemplateAsset> LoadTree(const std::string& folder, const std::string& path, bool isScene,
                                              AssetErrors* errors) {
    auto& s = S();
    // Looked up through a kept buffer: a tree already loaded costs no new string.
    thread_local std::string lookup;
    lookup.assign(folder).append("/").append(path);
    if (auto it = s.templates.find(lookup); it != s.templates.end()) {
        if (!it->second.asset && errors)
            errors->insert(errors->end(), it->second.errors.begin(), it->second.errors.end());
        return it->second.asset;
    }
    // A copy is needed because nested templates come back into LoadTree during parsing and
    // overwrite the buffer.
    const std::string key = lookup;
    const std::string rel = Relative(folder, path, ".json");
    // If A nests B and B nests A, the inner request for A ends here with null; B then fails, and
    // so does A, and both are cached as failures.
    if (s.treesInProgress.count(key)) {
        Deliver({{rel, "", "template contains itself through nested templates"}}, errors);
        return nullptr;
    }
    // The outermost load of a tree keeps what it learns of the folders until it ends.
    std::remove_pointer_t<decltype(s.folders)> folders;
    // Clears the lent pointer on each way out, exceptions included. Being declared after the map,
    // it is destroyed first, so the pointer never outlives what it points to.
    struct Active {
        bool on;
        ~Active() {
            if (on) S().folders = nullptr;
        }
    } active{s.treesInProgress.empty()};
    // Whether this load is outermost must be settled before its own key goes into the set, or none
    // would qualify.
    if (active.on) s.folders = &folders;
    s.treesInProgress.insert(key);
    AssetErrors found;
    std::shared_ptr<const TemplateAsset> asset;
    if (auto json = Resources::ReadJson(folder, path, found)) asset = ParseTemplate(std::move(*json), path, rel, isScene, found);
    s.treesInProgress.erase(key);
    if (!asset && found.empty()) found.push_back({rel, "", "could not be loaded"});
    auto& entry = s.templates[key];
    entry.asset = asset;
    entry.errors = found;
    if (!asset) Deliver(found, errors);
    return asset;
}

}  // namespace

// The folder is part of the cache key, so a template and a scene of the same name do not collide.
std::shared_ptr<const TemplateAsset> Resources::LoadTemplate(const std::string& path, AssetErrors* errors) {
    return LoadTree("templates", path, false, errors);
}

std::shared_ptr<const TemplateAsset> Resources::LoadScene(const std::string& name, AssetErrors* errors) {
    return LoadTree("scenes", name, true, errors);
}

// An empty function brings back the lines on standard error.
void Resources::SetErrorReporter(std::function<void(const AssetError&)> fn) { S().reporter = std::move(fn); }

void Resources::Report(const AssetErrors& errors) {
    for (auto& e : errors) {
        if (S().reporter) S().reporter(e);
        else std::fprintf(stderr, "engine: asset error: %s\n", e.ToString().c_str());
    }
}

// ---- helpers used by the field readers ----

namespace detail {

// Looks for the file without parsing it, so a malformed template still passes here.
bool CheckTemplateExists(const std::string& path, ReadContext& ctx) {
    if (std::string bad = Resources::CheckPath(path); !bad.empty()) return ctx.Error(bad);
    if (!Resources::Exists("templates", path))
        return ctx.Error("missing template \"" + path + "\" (templates/" + path + ".json)");
    return true;
}

std::shared_ptr<const DataAsset> LoadDataForField(const TypeInfo& info, const std::string& path, ReadContext& ctx) {
    if (std::string bad = Resources::CheckPath(path); !bad.empty()) {
        ctx.Error(bad);
        return nullptr;
    }
    // During a build this lookup is skipped and LoadDataOf decides alone, so a cached asset costs
    // no disk access.
    if (!ctx.building && !Resources::Exists(info.home, path)) {
        ctx.Error("missing data asset \"" + path + "\" (" + info.home + "/" + path + ".json)");
        return nullptr;
    }
    // A list of its own keeps the errors from the reporter; they are then put ahead of this
    // field's error, cause before consequence.
    AssetErrors sub;
    auto d = Resources::LoadDataOf(&info, path, &sub);
    if (!d) {
        if (ctx.errors) ctx.errors->insert(ctx.errors->end(), sub.begin(), sub.end());
        ctx.Error("data asset \"" + path + "\" (" + info.name + ") could not be loaded");
    }
    return d;
}

bool CheckAssetFile(const char* kind, const char* folder, const std::vector<std::string>& exts,
                    const std::function<bool(const std::string&)>& exists, const std::string& path, ReadContext& ctx) {
    if (std::string bad = Resources::CheckPath(path); !bad.empty()) return ctx.Error(bad);
    // A given `exists` replaces the file lookup entirely; the extensions then serve only the
    // message.
    if (exists) {
        if (exists(path)) return true;
    } else {
        for (auto& ext : exts)
            if (Resources::Exists(folder, path, ext)) return true;
    }
    // With ".png" and ".jpg" the message ends in "folder/path.png|.jpg".
    std::string tried;
    for (auto& ext : exts) tried += (tried.empty() ? "" : "|") + ext;
    return ctx.Error(std::string("missing ") + kind + " \"" + path + "\" (" + folder + "/" + path + tried + ")");
}

}  // namespace detail

// Can be called again: an empty root keeps the current one and its cache, and the deferred build
// hooks install themselves once. Scenes are loaded without an error list, so their errors go to
// Report.
void InitAssetRoot(const std::string& root) {
    if (!root.empty()) Resources::SetRoot(root);
    InstallDeferredBuilds();
    SceneManager::SetSceneLoader([](Scene& scene) { return BuildSceneFromAsset(scene); },
                                 [](const std::string& name) {
                                     return Resources::CheckPath(name).empty() && Resources::Exists("scenes", name);
                                 });
}

}  // namespace engine
