#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Registry.h"
#include "engine/core/Math.h"

namespace engine {

class Scene;
struct TemplateAsset;

// One object of a template or scene tree, as read (and validated) from its file.
struct TemplateNode {
    struct ComponentEntry {
        const TypeInfo* type = nullptr;
        bool enabled = true;
        Json fields;           // the component's JSON object ("type"/"enabled" included)
        std::string jsonPath;  // "/children/0/components/1"
        // The instance the check read the fields into (no object, no lifecycle), and the field
        // each key was read with: building copies what needs no second read.
        std::shared_ptr<const Component> checked;
        FieldPlan plan;
    };

    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};  // Euler degrees
    Vec3 scale{1.f, 1.f, 1.f};
    std::vector<ComponentEntry> components;
    std::vector<std::unique_ptr<TemplateNode>> children;

    // A node with "template": the nested template is built here; the keys given on this node
    // override its root's, its components and children are added to it.
    std::shared_ptr<const TemplateAsset> instanceOf;
    // "deferred": true with "template" on an object below another or at a scene's root: the nested
    // template is read and built later, by BuildDeferred, at its place among its siblings.
    bool deferred = false;
    std::string deferredPath;
    bool setName = false, setTag = false, setLayer = false, setActive = false;
    bool setPosition = false, setRotation = false, setScale = false;

    const TemplateNode* parent = nullptr;
    const TemplateAsset* asset = nullptr;
    std::string jsonPath;  // "" for the root, "/children/2" ...

    // The child named `name` (first match), or null.
    const TemplateNode* Child(const std::string& childName) const;
    // Node at a slash-separated path of child names from this node ("" or "." is this node).
    const TemplateNode* FindPath(const std::string& path) const;
    // Slash-separated path from the tree root (scene roots included by name).
    std::string PathFromRoot() const;
};

// A loaded template (assets/templates/PATH.json) or scene (assets/scenes/NAME.json).
// A scene's root node is nameless; its children are the scene's root objects.
struct TemplateAsset {
    std::string path;  // resource path ("Weapon/UnitWeaponNormal", "Boot")
    std::string file;  // file relative to the asset root ("templates/Weapon/UnitWeaponNormal.json")
    bool isScene = false;
    TemplateNode root;
};

// Reads a template or scene from parsed JSON, validating every key and field; null on error.
// The components keep their parts of `json` (pass it moved to avoid a copy).
std::shared_ptr<const TemplateAsset> ParseTemplate(Json json, const std::string& path, const std::string& file,
                                                   bool isScene, AssetErrors& errors);

// Builds a new object tree from a template, under `parent` (or at the root of the active scene).
// The tree is built inside World::BeginBatch/EndBatch: Awake runs once every object of the tree and
// its internal references exist. Returns null (and reports the errors) when the template is bad.
GameObject* Instantiate(const TemplateRef& ref, Transform* parent = nullptr, AssetErrors* errors = nullptr);
GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr, AssetErrors* errors = nullptr);
GameObject* Instantiate(const char* templatePath, Transform* parent = nullptr, AssetErrors* errors = nullptr);
// Same, placed at a world position (set before Awake).
GameObject* Instantiate(const TemplateRef& ref, Vec3 worldPosition, Transform* parent = nullptr);
// Clones a live object: rebuilds it (and its children) from the template node it was made from;
// changes made at run time are not copied. Null (with an error) for an object not made from a template.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, AssetErrors* errors = nullptr);
// Builds a subtree from a node of a loaded asset (the handle keeps the asset alive).
GameObject* InstantiateNode(const std::shared_ptr<const TemplateNode>& node, Transform* parent, Scene* scene = nullptr,
                            AssetErrors* errors = nullptr);

// Builds the deferred parts of the trees built so far, in the order they were met: each at its
// place among its siblings, then their Awake, then the WhenDeferredBuilt calls, then their Start.
// A part whose parent (or scene) is gone is dropped; a template that cannot be loaded is reported. The frame
// loop calls it after each frame's starts; who needs a part at once (a screen request) calls it
// first. Does nothing inside a batch (a tree being built). Returns the number of parts built.
int BuildDeferred();
// True while a deferred part waits to be built.
bool HasDeferred();
// Calls `fn` once the parts waiting now are built (before their Start), or at once when none
// waits; never when `owner` is gone by then.
void WhenDeferredBuilt(const Component* owner, std::function<void()> fn);
// Adds the frame hook that runs BuildDeferred after the starts (once per process).
void InstallDeferredBuilds();

// Builds the root objects of a scene file (assets/scenes/NAME.json) into `scene`; false on error.
bool BuildSceneFromAsset(Scene& scene, AssetErrors* errors = nullptr);

}  // namespace engine
