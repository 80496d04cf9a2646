#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

// The process-wide object world: scenes, objects, lifecycle delivery, deferred work.
class World {
public:
    // Destroys every scene and object and clears queued work (tests start from here).
    static void Reset();
    // Called by Reset (persistent across resets): modules drop their own state.
    static void AddResetListener(std::function<void()> fn);

    static void Destroy(Object* obj);
    static void DestroyImmediate(Object* obj);

    // While a batch is open, components are not awoken; closing it awakes the tree under `root`.
    static void BeginBatch();
    static void EndBatch(GameObject* root);
    static bool InBatch();

    // Frame steps (called by FrameLoop).
    static void RunStarts();
    // Starts now, in scene order, the live components under `roots` that have not started (trees
    // built after this frame's starts ran); the others wait for the next RunStarts.
    static void StartTrees(const std::vector<GameObject*>& roots);
    static void RunUpdates();
    static void RunLateUpdates();
    static void FlushDestroys();
    static void ProcessSceneRequests();
    static void ReleaseGraveyard();
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);

    // Every live object of every loaded scene, depth-first in scene order.
    static void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = false);
    static std::vector<Scene*> Scenes();
    static Scene* PersistentScene();
    // Position of a scene in load order (the persistent scene after all others).
    static int SceneOrder(const Scene* scene);

    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObjectUntil([&](GameObject* g) {
            if (auto* t = g->GetComponent<T>()) { found = t; return true; }
            return false;
        }, includeInactive);
        return found;
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        ForEachObject([&](GameObject* g) {
            for (auto* t : g->GetComponents<T>()) out.push_back(t);
        }, includeInactive);
        return out;
    }
    static void ForEachObjectUntil(const std::function<bool(GameObject*)>& fn, bool includeInactive);

    // Count of live game objects (diagnostics).
    static std::size_t ObjectCount();

    // Internal, used by GameObject / Transform / Component / SceneManager.
    static void Register(std::unique_ptr<GameObject> go, Transform* parent, Scene* scene);
    static void RefreshActive(GameObject* go);
    static void ComponentAdded(Component* c);
    static void ComponentEnabledChanged(Component* c);
    // `moved` and its subtree were linked in at a new place in scene order.
    static void HierarchyChanged(GameObject* moved);
    static void Retag(GameObject* go, std::string tag);
    // The objects carrying `tag` (live or not) in scene order; null for an unknown tag.
    static const std::vector<GameObject*>* TaggedObjects(std::string_view tag);
    static void MoveToScene(GameObject* root, Scene* scene);
    static void DetachRoot(GameObject* go);
    static void AttachRoot(GameObject* go, Scene* scene);
    static Scene* ActiveSceneForNewObjects();
    static void UnloadSceneNow(Scene* sc);
    static void DestroyComponentNow(Component* c);

private:
    struct Lists;
};

template <class T> T* FindObjectOfType(bool includeInactive = false) { return World::FindObjectOfType<T>(includeInactive); }
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::FindObjectsOfType<T>(includeInactive);
}
inline void Destroy(Object* obj) { World::Destroy(obj); }
inline void DestroyImmediate(Object* obj) { World::DestroyImmediate(obj); }

}  // namespace engine
