#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"

namespace engine {

class GameObject;
class Transform;
class Sprite;
class AudioClip;
struct AssetError;

// Base of JSON data assets (assets/data/NAME.json). Loaded once by resource path and shared read-only.
struct DataAsset {
    virtual ~DataAsset() = default;
    // Called once after every field has been read (build look-up tables here).
    virtual void OnLoaded() {}
};

// A resource path shared by every copy: copying a reference (as each template build does for
// its fields) counts a reference instead of copying the text.
class SharedPath {
public:
    SharedPath() = default;
    SharedPath(std::string path) {  // NOLINT: implicit on purpose
        if (!path.empty()) text_ = MakePooled<const std::string>(std::move(path));
    }
    const std::string& str() const { return text_ ? *text_ : Empty(); }
    bool empty() const { return !text_; }
    bool operator==(const SharedPath& o) const { return text_ == o.text_ || str() == o.str(); }

private:
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<const std::string> text_;
};

// A template referenced by resource path ("Weapon/UnitWeaponNormal" -> assets/templates/Weapon/UnitWeaponNormal.json).
// Loading is lazy; the path is checked when the referring file is loaded.
class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string path) : path_(std::move(path)) {}  // NOLINT: implicit on purpose
    TemplateRef(const char* path) : path_(std::string(path ? path : "")) {}  // NOLINT
    const std::string& path() const { return path_.str(); }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const TemplateRef& o) const { return path_ == o.path_; }

    // Builds a new instance under `parent` (or at the root of the active scene); null on error.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    SharedPath path_;
};

// Where the files of a path-referenced asset kind live, for validation.
template <class T> struct AssetRefTraits;
template <> struct AssetRefTraits<Sprite> {
    static constexpr const char* kind = "sprite";
    static constexpr const char* folder = "sprites";
    static std::vector<std::string> extensions() { return {".svg", ".png"}; }
};
template <> struct AssetRefTraits<AudioClip> {
    static constexpr const char* kind = "audio clip";
    static constexpr const char* folder = "audio";
    static std::vector<std::string> extensions() { return {".ogg", ".wav", ".mp3", ".flac"}; }
};

// A sprite or clip referenced by resource path. The path is stored now; turning it into the loaded
// asset is up to a resolver the renderer or the audio module installs (`SetResolver`).
// Without a resolver `get()` is null.
template <class T> class AssetRef {
public:
    using Resolver = std::function<std::shared_ptr<T>(const std::string& path)>;
    // Tells whether `path` names an existing asset (default: a file under assets/FOLDER/ with one
    // of the kind's extensions). Used when templates are loaded.
    using Exists = std::function<bool(const std::string& path)>;

    AssetRef() = default;
    AssetRef(std::string path) : path_(std::move(path)) {}  // NOLINT: implicit on purpose
    AssetRef(const char* path) : path_(std::string(path ? path : "")) {}  // NOLINT
    const std::string& path() const { return path_.str(); }
    bool empty() const { return path_.empty(); }
    explicit operator bool() const { return !path_.empty(); }
    bool operator==(const AssetRef& o) const { return path_ == o.path_; }

    // The loaded asset (resolved on first use, then kept), or null.
    std::shared_ptr<T> get() const {
        if (!cached_ && !path_.empty() && ResolverSlot()) cached_ = ResolverSlot()(path_.str());
        return cached_;
    }

    static void SetResolver(Resolver fn) { ResolverSlot() = std::move(fn); }
    static void SetExistsCheck(Exists fn) { ExistsSlot() = std::move(fn); }
    static const Exists& ExistsCheck() { return ExistsSlot(); }

private:
    static Resolver& ResolverSlot() { static Resolver r; return r; }
    static Exists& ExistsSlot() { static Exists e; return e; }
    SharedPath path_;
    mutable std::shared_ptr<T> cached_;
};

using SpriteRef = AssetRef<Sprite>;
using ClipRef = AssetRef<AudioClip>;

}  // namespace engine
