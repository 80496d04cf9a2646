#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
struct TemplateNode;

// One problem found in an authored file: which file (relative to the asset root, e.g.
// "templates/Enemy/Drone.json"), where in it (a JSON pointer, "/children/2/components/0/_Speed";
// empty for the whole file) and what is wrong.
struct AssetError {
    std::string file;
    std::string path;
    std::string message;
    // "file: path: message" (the path part is left out when empty).
    std::string ToString() const;
};
using AssetErrors = std::vector<AssetError>;


// A reference to an object inside the tree being read ("#Body/Gun"), resolved once the whole
// tree exists. `bind` stores the target into the field (empty while only validating);
// `isA` tells whether a component is of the referenced type (null for a GameObject reference).
struct PendingRef {
    std::string file;
    std::string jsonPath;
    std::string refPath;
    std::string typeName;
    const TemplateNode* from = nullptr;
    std::function<void(Object*)> bind;
    std::function<bool(const Component*)> isA;
};

// State while reading JSON values into objects: where we are (for errors) and what to fix up later.
struct ReadContext {
    std::string file;
    std::string path;
    AssetErrors* errors = nullptr;
    // Internal object references met while reading; resolved by the caller after the tree is read.
    std::vector<PendingRef>* refs = nullptr;
    // True while building live objects (references get bound), false while only validating.
    bool building = false;
    // The node whose components are being read (object references resolve in its tree).
    const TemplateNode* node = nullptr;
    // The save file's rules: unknown keys are skipped, a null string, list or record keeps its default.
    bool lenient = false;
    // While a template is checked: where a setter field keeps the value it read, for the builds.
    std::shared_ptr<const void>* keep = nullptr;

    // Records an error at the current path; always returns false.
    bool Error(std::string message);
    bool ErrorAt(const std::string& subPath, std::string message);

    // Appends a key or an index to the path for the lifetime of the scope.
    class Scope {
    public:
        Scope(ReadContext& c, const std::string& key);
        Scope(ReadContext& c, std::size_t index);
        ~Scope() { ctx_.path.resize(len_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& ctx_;
        std::size_t len_;
    };
};

// Escapes a key for a JSON pointer ("~" -> "~0", "/" -> "~1").
std::string JsonPointerEscape(const std::string& key);

}  // namespace engine
