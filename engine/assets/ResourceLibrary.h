#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Resources.h"

namespace engine {

// One kind of file resource by resource path: ROOT/<path><ext> for the first of the kind's
// extensions that exists, made by the kind's loader and cached (a failure is cached too, as null,
// and reported once on standard error). Sprites and audio clips each keep one.
template <class T>
class ResourceLibrary {
public:
    using Ptr = std::shared_ptr<T>;
    // Makes the resource from `file` (the path on disk); null, with its own error line, on failure.
    using Loader = std::function<Ptr(const std::string& path, const std::string& file)>;

    // `kind` names the resource in error lines ("sprite"); `folder` is its folder of the asset root.
    ResourceLibrary(std::string kind, std::string folder, std::vector<std::string> extensions, Loader loader)
        : kind_(std::move(kind)), folder_(std::move(folder)), exts_(std::move(extensions)), load_(std::move(loader)) {}

    Ptr Get(const std::string& path) {
        if (auto it = cache_.find(path); it != cache_.end()) return it->second;
        Ptr made;
        if (std::string bad = Resources::CheckPath(path); !bad.empty()) {
            std::fprintf(stderr, "engine: %s path \"%s\": %s\n", kind_.c_str(), path.c_str(), bad.c_str());
        } else if (std::string file = Find(path); file.empty()) {
            std::fprintf(stderr, "engine: %s \"%s\" not found under %s\n", kind_.c_str(), path.c_str(), Root().c_str());
        } else {
            made = load_(path, file);
        }
        cache_[path] = made;
        return made;
    }

    // The folder the paths are relative to; empty (the default): the kind's folder under the
    // resource root. Setting it drops the cache.
    void SetRoot(std::string root) {
        root_ = std::move(root);
        cache_.clear();
    }
    std::string Root() const { return root_.empty() ? Resources::Root() + "/" + folder_ : root_; }
    void Clear() { cache_.clear(); }

    // Every resource loaded and cached (nulls skipped).
    template <class F> void ForEachLoaded(F&& fn) const {
        for (auto& [path, res] : cache_)
            if (res) fn(*res);
    }

private:
    std::string Find(const std::string& path) const {
        std::string base = Root() + "/" + path;
        for (auto& ext : exts_)
            if (Resources::Probe(base + ext) != Resources::FileKind::None) return base + ext;
        return {};
    }

    std::string kind_, folder_;
    std::vector<std::string> exts_;
    Loader load_;
    std::string root_;
    std::map<std::string, Ptr> cache_;
};

}  // namespace engine
