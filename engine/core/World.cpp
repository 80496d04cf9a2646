#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_map>

#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct SceneRequest {
    enum Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
};

struct WorldState {
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent;           // objects that survive replacing loads
    Scene* active = nullptr;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> owned;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<Object*> pendingDestroy;
    std::vector<SceneRequest> sceneRequests;
    std::vector<Component*> behaviours;  // cached scene-order list of behaviours
    bool behavioursDirty = true;
    int batchDepth = 0;
    std::map<std::string, SceneManager::SceneBuilder> builders;
    std::function<bool(Scene&)> loader;
    std::function<bool(const std::string&)> probe;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> loadedListeners;
    int nextListenerId = 1;
};

WorldState& S() {
    static WorldState s;
    return s;
}

std::vector<std::function<void()>>& ResetListeners() {
    static std::vector<std::function<void()>> v;
    return v;
}

void CollectBehaviours(GameObject* g, std::vector<Component*>& out) {
    for (auto& c : g->components())
        if (c->IsBehaviour() && !c->IsDestroyed()) out.push_back(c.get());
    for (auto* child : g->transform()->children()) CollectBehaviours(child->gameObject(), out);
}

const std::vector<Component*>& Behaviours() {
    auto& s = S();
    if (s.behavioursDirty) {
        s.behaviours.clear();
        for (auto& sc : s.scenes)
            for (auto* r : sc->rootObjects()) CollectBehaviours(r, s.behaviours);
        if (s.persistent)
            for (auto* r : s.persistent->rootObjects()) CollectBehaviours(r, s.behaviours);
        s.behavioursDirty = false;
    }
    return s.behaviours;
}

// Awake and OnEnable for every component of the active part of the tree that still needs them.
void WakeTree(GameObject* g) {
    if (!g->activeInHierarchy() || g->IsDestroyed()) return;
    // Components may be added during these calls; iterate by index.
    for (std::size_t i = 0; i < g->components().size(); ++i) {
        Component* c = g->components()[i].get();
        if (c->IsDestroyed()) continue;
        if (!c->HasAwoken()) {
            World::ComponentAdded(c);  // delivers Awake/OnEnable
        } else if (c->IsBehaviour() && c->enabled() && g->activeInHierarchy()) {
            World::ComponentEnabledChanged(c);
        }
        if (!g->activeInHierarchy()) return;
    }
    auto children = g->transform()->children();
    for (auto* child : children)
        if (!child->IsDestroyed()) WakeTree(child->gameObject());
}

void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
    out.push_back(g);
    for (auto* child : g->transform()->children()) CollectSubtree(child->gameObject(), out);
}

void ForEachIn(Scene* sc, const std::function<bool(GameObject*)>& fn, bool includeInactive, bool& stop);

void Visit(GameObject* g, const std::function<bool(GameObject*)>& fn, bool includeInactive, bool& stop) {
    if (stop || g->IsDestroyed() || g->IsDestroyPending()) return;
    if (!includeInactive && !g->activeInHierarchy()) return;
    if (fn(g)) { stop = true; return; }
    // By index: look-ups run every frame and must not copy the child lists.
    const auto& children = g->transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        Visit(children[i]->gameObject(), fn, includeInactive, stop);
        if (stop) return;
    }
}

void ForEachIn(Scene* sc, const std::function<bool(GameObject*)>& fn, bool includeInactive, bool& stop) {
    const auto& roots = sc->rootObjects();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        Visit(roots[i], fn, includeInactive, stop);
        if (stop) return;
    }
}

Scene* BuildScene(const std::string& name, LoadSceneMode mode) {
    auto& s = S();
    s.scenes.push_back(std::make_unique<Scene>(name));
    Scene* raw = s.scenes.back().get();
    Scene* previousActive = s.active;
    s.active = raw;  // objects created by the builder go to the new scene
    World::BeginBatch();
    bool ok = false;
    if (auto it = s.builders.find(name); it != s.builders.end()) ok = it->second(*raw);
    else if (s.loader) ok = s.loader(*raw);
    World::EndBatch(nullptr);
    if (mode == LoadSceneMode::Additive && previousActive) s.active = previousActive;
    if (!ok) {
        // An unknown or broken scene is not left open half-built.
        std::fprintf(stderr, "engine: scene \"%s\" could not be loaded\n", name.c_str());
        s.active = previousActive;
        World::UnloadSceneNow(raw);
        return nullptr;
    }
    for (auto* r : std::vector<GameObject*>(raw->rootObjects())) WakeTree(r);
    auto listeners = s.loadedListeners;
    for (auto& [id, fn] : listeners) fn(*raw, mode);
    return raw;
}

}  // namespace

void World::UnloadSceneNow(Scene* sc) {
    auto& s = S();
    auto roots = sc->rootObjects();
    for (auto* r : roots) World::DestroyImmediate(r);
    sc->loaded_ = false;
    for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it) {
        if (it->get() == sc) {
            s.scenes.erase(it);
            break;
        }
    }
    if (s.active == sc) s.active = s.scenes.empty() ? nullptr : s.scenes.front().get();
    s.behavioursDirty = true;
}

void World::AddResetListener(std::function<void()> fn) { ResetListeners().push_back(std::move(fn)); }

void World::Reset() {
    auto& s = S();
    for (auto& fn : ResetListeners()) fn();
    // Destroy every object, scene by scene.
    std::vector<Scene*> all;
    for (auto& sc : s.scenes) all.push_back(sc.get());
    for (auto* sc : all) World::UnloadSceneNow(sc);
    if (s.persistent) {
        auto roots = s.persistent->rootObjects();
        for (auto* r : roots) DestroyImmediate(r);
    }
    s.owned.clear();
    s.graveyard.clear();
    s.pendingDestroy.clear();
    s.sceneRequests.clear();
    s.behaviours.clear();
    s.behavioursDirty = true;
    s.batchDepth = 0;
    s.scenes.clear();
    s.persistent.reset();
    s.active = nullptr;
    s.builders.clear();
    s.loadedListeners.clear();
    Scheduler::Reset();
    Time::Reset();
}

Scene* World::PersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return s.persistent.get();
}

int World::SceneOrder(const Scene* scene) {
    auto& s = S();
    for (std::size_t i = 0; i < s.scenes.size(); ++i)
        if (s.scenes[i].get() == scene) return int(i);
    return int(s.scenes.size());
}

std::vector<Scene*> World::Scenes() {
    std::vector<Scene*> out;
    for (auto& sc : S().scenes) out.push_back(sc.get());
    return out;
}

Scene* World::ActiveSceneForNewObjects() {
    auto& s = S();
    if (!s.active) {
        s.scenes.push_back(std::make_unique<Scene>("Untitled"));
        s.active = s.scenes.back().get();
    }
    return s.active;
}

void World::BeginBatch() { ++S().batchDepth; }
bool World::InBatch() { return S().batchDepth > 0; }
void World::EndBatch(GameObject* root) {
    auto& s = S();
    if (s.batchDepth > 0) --s.batchDepth;
    if (s.batchDepth == 0 && root) WakeTree(root);
}

void World::Register(std::unique_ptr<GameObject> go, Transform* parent, Scene* scene) {
    auto& s = S();
    GameObject* raw = go.get();
    s.owned.emplace(raw, std::move(go));
    if (parent) {
        raw->transform_->parent_ = parent;
        parent->children_.push_back(raw->transform_);
        raw->scene_ = parent->gameObject()->scene_;
    } else {
        AttachRoot(raw, scene ? scene : ActiveSceneForNewObjects());
    }
    raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    s.behavioursDirty = true;
}

void World::DetachRoot(GameObject* go) {
    if (!go->scene_) return;
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
}

void World::AttachRoot(GameObject* go, Scene* scene) {
    scene->roots_.push_back(go);
    MoveToScene(go, scene);
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    std::vector<GameObject*> sub;
    CollectSubtree(root, sub);
    for (auto* g : sub) g->scene_ = scene;
    S().behavioursDirty = true;
}

void World::HierarchyChanged() { S().behavioursDirty = true; }

void World::ComponentAdded(Component* c) {
    auto& s = S();
    s.behavioursDirty = true;
    GameObject* g = c->gameObject();
    if (s.batchDepth > 0 || !g->activeInHierarchy() || c->IsDestroyed()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->IsBehaviour() && c->enabled_ && !c->enableCalled_ && g->activeInHierarchy() && !c->IsDestroyed()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void World::ComponentEnabledChanged(Component* c) {
    GameObject* g = c->gameObject();
    if (!c->awoken_ || c->IsDestroyed()) return;
    bool shouldBeEnabled = c->enabled_ && g->activeInHierarchy();
    if (shouldBeEnabled && !c->enableCalled_) {
        c->enableCalled_ = true;
        c->OnEnable();
    } else if (!shouldBeEnabled && c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
}

void World::RefreshActive(GameObject* go) {
    if (go->IsDestroyed()) return;
    Transform* parent = go->transform_->parent_;
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return;
    S().behavioursDirty = true;
    if (now) {
        // Set the flags of the newly active subtree first, then deliver callbacks.
        std::function<void(GameObject*)> mark = [&](GameObject* g) {
            g->activeInHierarchy_ = g->activeSelf_ && (!g->transform_->parent_ ||
                                                       g->transform_->parent_->gameObject()->activeInHierarchy_);
            if (!g->activeInHierarchy_) return;
            for (auto* child : g->transform_->children_) mark(child->gameObject());
        };
        mark(go);
        if (S().batchDepth == 0) WakeTree(go);
    } else {
        std::vector<GameObject*> sub;
        std::function<void(GameObject*)> collect = [&](GameObject* g) {
            if (!g->activeInHierarchy_) return;
            sub.push_back(g);
            for (auto* child : g->transform_->children_) collect(child->gameObject());
        };
        collect(go);
        for (auto* g : sub) g->activeInHierarchy_ = false;
        for (auto* g : sub) {
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                c->StopAllRoutines();
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->OnDisable();
                }
            }
        }
    }
}

void World::Destroy(Object* obj) {
    if (!obj || obj->IsDestroyed() || obj->destroyPending_) return;
    if (dynamic_cast<Transform*>(obj)) {
        std::fprintf(stderr, "engine: a Transform cannot be destroyed on its own\n");
        return;
    }
    obj->destroyPending_ = true;
    S().pendingDestroy.push_back(obj);
}

void World::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    c->StopAllRoutines();
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->HasAwoken()) c->OnDestroy();
    c->RunDestroyCallbacks();
    c->MarkDestroyed();
}

void World::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    auto& s = S();
    s.behavioursDirty = true;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Disable the active part first, then destroy every object of the subtree.
        if (go->activeInHierarchy_) {
            go->activeSelf_ = false;
            go->activeInHierarchy_ = true;  // make RefreshActive see the change
            RefreshActive(go);
        }
        std::vector<GameObject*> sub;
        CollectSubtree(go, sub);
        for (auto* g : sub) {
            for (std::size_t i = 0; i < g->components_.size(); ++i) World::DestroyComponentNow(g->components_[i].get());
            g->RunDestroyCallbacks();
            g->MarkDestroyed();
        }
        // Unlink from the hierarchy.
        if (Transform* p = go->transform_->parent_) {
            auto& ch = p->children_;
            ch.erase(std::remove(ch.begin(), ch.end(), go->transform_), ch.end());
            go->transform_->parent_ = nullptr;
        } else {
            DetachRoot(go);
        }
        // Memory is released at the end of the frame so raw pointers stay valid until then.
        for (auto* g : sub) {
            auto it = s.owned.find(g);
            if (it != s.owned.end()) {
                s.graveyard.push_back(std::move(it->second));
                s.owned.erase(it);
            }
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) return;
        World::DestroyComponentNow(c);
        GameObject* g = c->gameObject();
        auto& comps = g->components_;
        for (auto it = comps.begin(); it != comps.end(); ++it) {
            if (it->get() == c) {
                s.graveyard.push_back(std::move(*it));
                comps.erase(it);
                break;
            }
        }
    }
}

void World::FlushDestroys() {
    auto& s = S();
    while (!s.pendingDestroy.empty()) {
        auto batch = std::move(s.pendingDestroy);
        s.pendingDestroy.clear();
        for (auto* o : batch) {
            // A pending object may already be gone with its parent; its memory is still parked.
            if (!o->IsDestroyed()) DestroyImmediate(o);
        }
    }
}

void World::ReleaseGraveyard() {
    auto& s = S();
    if (!s.graveyard.empty()) {
        // Deferred destroys of objects that went meanwhile (with their parent or their scene)
        // must not outlive the memory released here.
        s.pendingDestroy.erase(std::remove_if(s.pendingDestroy.begin(), s.pendingDestroy.end(),
                                              [](Object* o) { return o->IsDestroyed(); }),
                               s.pendingDestroy.end());
        auto dead = std::move(s.graveyard);
        s.graveyard.clear();
        s.behavioursDirty = true;
        dead.clear();
    }
}

namespace {
// Snapshot of the behaviour list for one frame step; reused so steady frames allocate nothing.
const std::vector<Component*>& Snapshot() {
    static std::vector<Component*> snap;
    snap.assign(Behaviours().begin(), Behaviours().end());
    return snap;
}
}  // namespace

void World::RunStarts() {
    // Components that were live before this frame started; Start may create more (next frame).
    std::vector<Component*> pending;
    for (auto* c : Behaviours())
        if (!c->IsDestroyed() && !c->started_ && c->awoken_) pending.push_back(c);
    // Scene order, except that a higher execution order starts later.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    for (auto* c : pending) {
        if (c->IsDestroyed() || c->started_) continue;
        if (!c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates() {
    const auto& list = Snapshot();
    for (auto* c : list) {
        if (c->IsDestroyed() || !c->started_ || !c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
        c->Update();
    }
}

void World::RunLateUpdates() {
    const auto& list = Snapshot();
    for (auto* c : list) {
        if (c->IsDestroyed() || !c->started_ || !c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
        c->LateUpdate();
    }
}

void World::SendApplicationPause(bool paused) {
    auto list = Behaviours();
    for (auto* c : list)
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    auto list = Behaviours();
    for (auto* c : list)
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void World::ForEachObjectUntil(const std::function<bool(GameObject*)>& fn, bool includeInactive) {
    auto& s = S();
    bool stop = false;
    for (std::size_t i = 0; i < s.scenes.size(); ++i) {
        ForEachIn(s.scenes[i].get(), fn, includeInactive, stop);
        if (stop) return;
    }
    if (s.persistent) ForEachIn(s.persistent.get(), fn, includeInactive, stop);
}

void World::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) {
    ForEachObjectUntil([&](GameObject* g) { fn(g); return false; }, includeInactive);
}

std::size_t World::ObjectCount() { return S().owned.size(); }

void World::ProcessSceneRequests() {
    auto& s = S();
    while (!s.sceneRequests.empty()) {
        auto reqs = std::move(s.sceneRequests);
        s.sceneRequests.clear();
        for (auto& r : reqs) {
            if (r.kind == SceneRequest::Load) SceneManager::LoadSceneNow(r.name, r.mode);
            else if (auto* sc = SceneManager::GetSceneByName(r.name)) World::UnloadSceneNow(sc);
        }
    }
}

// ---- SceneManager ----

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    S().sceneRequests.push_back({SceneRequest::Load, name, mode});
}

void SceneManager::UnloadScene(const std::string& name) {
    S().sceneRequests.push_back({SceneRequest::Unload, name, LoadSceneMode::Additive});
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    auto& s = S();
    if (mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& sc : s.scenes) old.push_back(sc.get());
        for (auto* sc : old) World::UnloadSceneNow(sc);
        s.active = nullptr;
    }
    return BuildScene(name, mode);
}

Scene* SceneManager::GetActiveScene() { return S().active; }
void SceneManager::SetActiveScene(Scene* scene) {
    if (scene) S().active = scene;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& sc : S().scenes)
        if (sc->name() == name) return sc.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() { return World::Scenes(); }
int SceneManager::sceneCount() { return int(S().scenes.size()); }

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    S().builders[name] = std::move(builder);
}

void SceneManager::SetSceneLoader(std::function<bool(Scene&)> loader, std::function<bool(const std::string&)> probe) {
    S().loader = std::move(loader);
    S().probe = std::move(probe);
}

bool SceneManager::Exists(const std::string& name) {
    auto& s = S();
    if (s.builders.count(name)) return true;
    if (!s.loader) return false;
    return !s.probe || s.probe(name);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn) {
    int id = S().nextListenerId++;
    S().loadedListeners[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { S().loadedListeners.erase(id); }

void DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    // Only roots move; a child's root is moved with it.
    Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    GameObject* root = t->gameObject();
    Scene* p = World::PersistentScene();
    if (root->scene() == p) return;
    World::DetachRoot(root);
    World::AttachRoot(root, p);
}

}  // namespace engine
