#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in order (destroyed ones excluded once the destroy has taken effect).
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

enum class LoadSceneMode { Single, Additive };

// Scenes by name. Loads and unloads asked for during a frame take effect at its end.
class SceneManager {
public:
    // Builds the content of a scene; returns false when the scene is unknown.
    using SceneBuilder = std::function<bool(Scene&)>;

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);
    // Loads at once (outside the frame loop, or where the caller knows it is safe).
    static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    static Scene* GetActiveScene();
    static void SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static std::vector<Scene*> GetLoadedScenes();
    static int sceneCount();

    // A builder for one scene name (tests, code-made scenes); takes precedence over the loader.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    // Fallback for every other name (the asset loader reads assets/scenes/NAME.json); `probe`
    // tells whether the loader has a scene of that name without building it.
    static void SetSceneLoader(std::function<bool(Scene&)> loader,
                               std::function<bool(const std::string&)> probe = nullptr);
    // True when a scene of this name can be loaded: a builder is registered, or the loader has it
    // (without a probe, any name the loader is asked for). A broken file still fails its load.
    static bool Exists(const std::string& name);

    // Called after a scene has been built and activated.
    static int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn);
    static void RemoveSceneLoadedListener(int id);
    // Called when a scene could not be loaded (unknown, or its content is broken); null: none.
    static void SetSceneFailedHandler(std::function<void(const std::string& name)> fn);
};

// Moves a root object (and its children) to the scene that survives replacing loads.
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
