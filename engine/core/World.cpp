#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/core/BlockPool.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct SceneRequest {
    enum Kind { Load, Unload } kind;
    std::string name;
    LoadSceneMode mode;
};

// A per-frame list (starts, updates or late updates): the live components that take part, in
// scene order. Components join when they become live and leave when they stop; joiners wait in
// `joins` until the next run merges them in, leavers leave a hole. An entry's key is its object's
// place in scene order, then its own among the object's components.
struct ListEntry {
    std::uint64_t order;
    std::uint32_t seq;
    Component* c;
};

bool Before(const ListEntry& a, const ListEntry& b) { return a.order < b.order || (a.order == b.order && a.seq < b.seq); }

struct PhaseList {
    std::vector<ListEntry> items;    // sorted by key; a null component is a hole
    std::vector<ListEntry> joins;    // joined since the last merge, in no order
    std::vector<ListEntry> scratch;  // merge buffer
    std::vector<ListEntry> late;     // joined during a run after its cursor: still called in it
    std::vector<std::uint32_t> moved;  // items whose object was placed anew since the last merge
    std::size_t holes = 0;
    std::uint64_t numbered = 0;  // the hierarchy epoch of the last merge
    std::uint64_t keyedAt = 0;   // the full numbering the keys come from
    bool running = false;
    ListEntry cursor{};
};

enum ListId { kStarts = 0, kUpdates = 1, kLateUpdates = 2 };

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The objects that carry one tag, live or not; sorted into scene order when looked up.
struct TagList {
    std::vector<GameObject*> objects;
    std::uint64_t sortedAt = 0;  // hierarchy epoch of the last sort (0: changed since)
};

struct WorldState {
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes in load order
    std::unique_ptr<Scene> persistent;           // objects that survive replacing loads
    Scene* active = nullptr;
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>, std::hash<const GameObject*>,
                       std::equal_to<const GameObject*>,
                       BlockPoolAllocator<std::pair<const GameObject* const, std::unique_ptr<GameObject>>>>
        owned;
    std::vector<std::unique_ptr<Object>> graveyard;
    std::vector<Object*> pendingDestroy;
    // Emptied buffers handed back by the two above, so neither regrows every frame.
    std::vector<std::unique_ptr<Object>> graveyardSpare;
    std::vector<Object*> pendingSpare;
    std::vector<SceneRequest> sceneRequests;
    PhaseList lists[3];
    std::vector<Component*> startRun;  // the starts of one frame, reused
    std::vector<Component*> startSorted;
    std::vector<int> startOrders;
    std::vector<GameObject*> deactivating;  // subtrees being switched off (a stack: calls nest)
    std::vector<Transform*> waking;         // children being woken (a stack: calls nest)
    std::uint64_t hierarchyEpoch = 1;   // bumped by every change of the scene order
    std::uint64_t numberedEpoch = 0;    // the epoch the lists last read GameObject::order_ at
    std::uint64_t renumbers = 0;        // full numberings so far
    bool renumberDue = false;           // a placement found no room: number everything anew
    std::uint32_t nextSeq = 0;
    std::unordered_map<std::string, TagList, StringHash, std::equal_to<>> tags;
    int batchDepth = 0;
    std::map<std::string, SceneManager::SceneBuilder> builders;
    std::function<bool(Scene&)> loader;
    std::function<bool(const std::string&)> probe;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> loadedListeners;
    std::function<void(const std::string&)> sceneFailed;
    int nextListenerId = 1;

    WorldState() {
        // Room for a busy frame's joins, so pooled units switched on mid-play do not regrow it.
        for (auto& l : lists) {
            l.joins.reserve(256);
            l.late.reserve(64);
            l.moved.reserve(256);
        }
    }
};

WorldState& S() {
    static WorldState s;
    return s;
}

std::vector<std::function<void()>>& ResetListeners() {
    static std::vector<std::function<void()>> v;
    return v;
}

}  // namespace

// The per-frame lists, the scene order numbering and the tag index.
struct World::Lists {
    // Scene order of every object (depth first, scenes in load order, the persistent one last) is
    // kept in GameObject::order_ as keys with room between them. An object placed anew takes keys
    // for its subtree from the room between its neighbours; only when that room is too small is
    // everything numbered again, evenly spread.
    static constexpr std::uint64_t kStep = std::uint64_t(1) << 24;  // room left after a placed object

    static void Number(GameObject* g, std::uint64_t& n, std::uint64_t gap) {
        g->order_ = n += gap;
        const auto& children = g->transform()->children();
        for (std::size_t i = 0; i < children.size(); ++i) Number(children[i]->gameObject(), n, gap);
    }

    static void EnsureNumbered() {
        auto& s = S();
        if (s.numberedEpoch == s.hierarchyEpoch) return;
        if (s.renumberDue) {
            const std::uint64_t gap = (std::uint64_t(1) << 62) / (s.owned.size() + 1);
            std::uint64_t n = 0;
            for (auto& sc : s.scenes)
                for (auto* r : sc->rootObjects()) Number(r, n, gap);
            if (s.persistent)
                for (auto* r : s.persistent->rootObjects()) Number(r, n, gap);
            s.renumberDue = false;
            ++s.renumbers;
        }
        s.numberedEpoch = s.hierarchyEpoch;
    }

    // Place of `x` in `v`, searched from the back (appends are the common case).
    template <class V, class T> static std::size_t IndexOf(const V& v, const T* x) {
        for (std::size_t i = v.size(); i-- > 0;)
            if (v[i] == x) return i;
        return v.size();
    }

    static GameObject* LastOf(GameObject* g) {
        for (;;) {
            const auto& children = g->transform_->children_;
            if (children.empty()) return g;
            g = children.back()->gameObject();
        }
    }

    // Place of a scene in scene order; -1 for one that is not open.
    static int SceneAt(const Scene* sc) {
        auto& s = S();
        for (std::size_t i = 0; i < s.scenes.size(); ++i)
            if (s.scenes[i].get() == sc) return int(i);
        return sc && sc == s.persistent.get() ? int(s.scenes.size()) : -1;
    }
    static Scene* SceneNumber(int i) {
        auto& s = S();
        if (i < 0) return nullptr;
        if (std::size_t(i) < s.scenes.size()) return s.scenes[std::size_t(i)].get();
        return std::size_t(i) == s.scenes.size() ? s.persistent.get() : nullptr;
    }

    // The keys just before `g` and just after its subtree, in scene order (0 and the largest key
    // at the ends); false when `g` is not in an open scene's tree.
    static bool Neighbours(GameObject* g, std::uint64_t& lo, std::uint64_t& hi) {
        Transform* t = g->transform_;
        lo = 0;
        hi = ~std::uint64_t(0);
        bool first = true;  // still finding the key before
        while (Transform* p = t->parent_) {
            const auto& children = p->children_;
            const std::size_t i = IndexOf(children, t);
            if (i == children.size()) return false;
            if (first) {
                lo = i > 0 ? LastOf(children[i - 1]->gameObject())->order_ : p->gameObject()->order_;
                first = false;
            }
            if (i + 1 < children.size()) {
                hi = children[i + 1]->gameObject()->order_;
                return true;
            }
            t = p;
        }
        GameObject* root = t->gameObject();
        const int at = SceneAt(root->scene_);
        if (at < 0) return false;
        const auto& roots = root->scene_->roots_;
        const std::size_t i = IndexOf(roots, root);
        if (i == roots.size()) return false;
        if (first) {
            if (i > 0) {
                lo = LastOf(roots[i - 1])->order_;
            } else {
                for (int k = at - 1; k >= 0; --k)
                    if (Scene* sc = SceneNumber(k); !sc->roots_.empty()) {
                        lo = LastOf(sc->roots_.back())->order_;
                        break;
                    }
            }
        }
        if (i + 1 < roots.size()) {
            hi = roots[i + 1]->order_;
            return true;
        }
        for (int k = at + 1; Scene* sc = SceneNumber(k); ++k)
            if (!sc->roots_.empty()) {
                hi = sc->roots_.front()->order_;
                break;
            }
        return true;
    }

    static std::size_t CountSubtree(const GameObject* g) {
        std::size_t n = 1;
        for (auto* child : g->transform_->children_) n += CountSubtree(child->gameObject());
        return n;
    }

    // Keys in scene order for the subtree; list entries of its components are noted for the next merge.
    static void Rekey(GameObject* g, std::uint64_t& key, std::uint64_t step) {
        auto& s = S();
        g->order_ = key += step;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            const Component* c = g->components_[i].get();
            for (int id = 0; id < 3; ++id)
                if (c->listAt_[id] >= 0) s.lists[id].moved.push_back(std::uint32_t(c->listAt_[id]));
        }
        const auto& children = g->transform_->children_;
        for (std::size_t i = 0; i < children.size(); ++i) Rekey(children[i]->gameObject(), key, step);
    }

    // `g` and its subtree were linked in at a new place: keys for them from the room there.
    static void Place(GameObject* g) {
        auto& s = S();
        if (s.renumberDue) return;
        std::uint64_t lo, hi;
        const std::size_t n = CountSubtree(g);
        if (!Neighbours(g, lo, hi) || hi <= lo || hi - lo <= n) {
            s.renumberDue = true;
            return;
        }
        const std::uint64_t step = std::min(kStep, (hi - lo) / (n + 1));
        Rekey(g, lo, step);
    }

    static bool InSceneOrder(const GameObject* a, const GameObject* b) { return a->order_ < b->order_; }

    static ListEntry Key(Component* c) { return {c->gameObject_->order_, c->seq_, c}; }

    static void Join(PhaseList& l, Component* c, int id) {
        if (c->listAt_[id] != -1) return;
        if (Rejoin(l, c, id)) return;
        c->listAt_[id] = -2 - int(l.joins.size());
        l.joins.push_back({0, 0, c});
        // Joined during a run after its cursor (a started component switched back on): called
        // in this run, as it would have been had it stayed on.
        auto& s = S();
        if (l.running && id != kStarts && c->started_ && s.numberedEpoch == s.hierarchyEpoch && l.numbered == s.hierarchyEpoch) {
            const ListEntry k = Key(c);
            if (Before(l.cursor, k)) l.late.insert(std::upper_bound(l.late.begin(), l.late.end(), k, Before), k);
        }
    }

    // Back into the hole it left, when that is still its place: no merge or renumbering since.
    // During a run the slot is reached (or not) exactly as a late join would be, so only started
    // components of the update lists take it then.
    static bool Rejoin(PhaseList& l, Component* c, int id) {
        const int at = c->leftAt_[id];
        c->leftAt_[id] = -1;
        if (at < 0 || id == kStarts || std::size_t(at) >= l.items.size()) return false;
        if (l.running && !c->started_) return false;
        ListEntry& e = l.items[std::size_t(at)];
        if (e.c || l.numbered != S().hierarchyEpoch || e.order != c->gameObject_->order_ || e.seq != c->seq_) return false;
        e.c = c;
        --l.holes;
        c->listAt_[id] = at;
        return true;
    }

    static void Leave(PhaseList& l, Component* c, int id) {
        int at = c->listAt_[id];
        if (at >= 0) {
            l.items[std::size_t(at)].c = nullptr;
            ++l.holes;
            c->leftAt_[id] = at;
        } else if (at <= -2) {
            std::size_t j = std::size_t(-2 - at);
            ListEntry last = l.joins.back();
            l.joins[j] = last;
            last.c->listAt_[id] = -2 - int(j);
            l.joins.pop_back();
        }
        c->listAt_[id] = -1;
        if (l.running)
            for (auto& e : l.late)
                if (e.c == c) e.c = nullptr;
    }

    // Joiners in, holes out. Entries of objects placed anew since go out and in again as joiners;
    // after a full numbering everything is keyed and sorted anew.
    static void Merge(PhaseList& l, int id) {
        auto& s = S();
        if (l.numbered == s.hierarchyEpoch && l.joins.empty() && l.holes == 0) return;
        EnsureNumbered();
        l.scratch.clear();
        if (l.keyedAt != s.renumbers) {
            for (auto& e : l.items)
                if (e.c) l.scratch.push_back(Key(e.c));
            for (auto& e : l.joins) l.scratch.push_back(Key(e.c));
            std::sort(l.scratch.begin(), l.scratch.end(), Before);
            l.keyedAt = s.renumbers;
        } else {
            for (std::uint32_t at : l.moved) {
                ListEntry& e = l.items[at];
                if (!e.c || e.order == e.c->gameObject_->order_) continue;
                e.c->listAt_[id] = -2 - int(l.joins.size());
                l.joins.push_back(e);
                e.c = nullptr;
                ++l.holes;
            }
            for (auto& e : l.joins) e = Key(e.c);
            std::sort(l.joins.begin(), l.joins.end(), Before);
            std::size_t j = 0;
            for (auto& e : l.items) {
                if (!e.c) continue;
                while (j < l.joins.size() && Before(l.joins[j], e)) l.scratch.push_back(l.joins[j++]);
                l.scratch.push_back(e);
            }
            while (j < l.joins.size()) l.scratch.push_back(l.joins[j++]);
        }
        std::swap(l.items, l.scratch);
        l.moved.clear();
        l.joins.clear();
        l.holes = 0;
        l.numbered = s.hierarchyEpoch;
        for (std::size_t i = 0; i < l.items.size(); ++i) l.items[i].c->listAt_[id] = int(i);
    }

    // A behaviour became live (OnEnable is due) or stopped being live.
    static void Live(Component* c) {
        if (!c->IsBehaviour()) return;
        auto& s = S();
        if (!c->started_) Join(s.lists[kStarts], c, kStarts);
        if (!(c->lacks_ & Component::kLacksUpdate)) Join(s.lists[kUpdates], c, kUpdates);
        if (!(c->lacks_ & Component::kLacksLateUpdate)) Join(s.lists[kLateUpdates], c, kLateUpdates);
    }
    static void Unlive(Component* c) {
        auto& s = S();
        for (int id = 0; id < 3; ++id)
            if (c->listAt_[id] != -1) Leave(s.lists[id], c, id);
    }

    // One run of a per-frame call over a list, in scene order.
    template <class Call> static void Run(int id, std::uint8_t lackBit, Call call) {
        auto& l = S().lists[id];
        Merge(l, id);
        l.running = true;
        l.late.clear();
        std::size_t i = 0, j = 0;
        for (;;) {
            while (i < l.items.size() && !l.items[i].c) ++i;
            while (j < l.late.size() && !l.late[j].c) ++j;
            Component* c;
            if (i < l.items.size() && (j >= l.late.size() || Before(l.items[i], l.late[j]))) {
                c = l.items[i].c;
                l.cursor = l.items[i++];
            } else if (j < l.late.size()) {
                c = l.late[j].c;
                l.cursor = l.late[j++];
            } else {
                break;
            }
            if (c->IsDestroyed() || !c->started_ || !c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
            call(c);
            if ((c->lacks_ & lackBit) && c->listAt_[id] != -1) Leave(l, c, id);
        }
        l.running = false;
        l.late.clear();
    }

    // Starts those of `run` still due, in its order (Start may make more; they wait).
    static void StartEach(const std::vector<Component*>& run) {
        auto& l = S().lists[kStarts];
        for (std::size_t i = 0; i < run.size(); ++i) {
            Component* c = run[i];
            if (c->IsDestroyed() || c->started_) continue;
            if (!c->enabled_ || !c->gameObject()->activeInHierarchy()) continue;
            c->started_ = true;
            Leave(l, c, kStarts);
            c->Start();
        }
    }

    static void MarkActive(GameObject* g) {
        g->activeInHierarchy_ = g->activeSelf_ && (!g->transform_->parent_ || g->transform_->parent_->gameObject()->activeInHierarchy_);
        if (!g->activeInHierarchy_) return;
        for (std::size_t i = 0; i < g->transform_->children_.size(); ++i) MarkActive(g->transform_->children_[i]->gameObject());
    }
    static void CollectActive(GameObject* g, std::vector<GameObject*>& out) {
        if (!g->activeInHierarchy_) return;
        out.push_back(g);
        for (std::size_t i = 0; i < g->transform_->children_.size(); ++i) CollectActive(g->transform_->children_[i]->gameObject(), out);
    }

    static void AddTag(GameObject* go) {
        if (go->IsDestroyed() || go->tag_ == "Untagged") return;
        auto& list = S().tags[go->tag_];
        go->tagAt_ = int(list.objects.size());
        list.objects.push_back(go);
        list.sortedAt = 0;
    }
    static void RemoveTag(GameObject* go) {
        if (go->tagAt_ < 0) return;
        auto& tags = S().tags;
        auto it = tags.find(go->tag_);
        if (it != tags.end()) {
            auto& v = it->second.objects;
            std::size_t at = std::size_t(go->tagAt_);
            if (at < v.size() && v[at] == go) {
                v[at] = v.back();
                v[at]->tagAt_ = int(at);
                v.pop_back();
                it->second.sortedAt = 0;
            }
        }
        go->tagAt_ = -1;
    }
    static const std::vector<GameObject*>* Tagged(std::string_view tag) {
        auto& s = S();
        auto it = s.tags.find(tag);
        if (it == s.tags.end()) return nullptr;
        EnsureNumbered();
        TagList& list = it->second;
        if (list.sortedAt != s.hierarchyEpoch) {
            if (!std::is_sorted(list.objects.begin(), list.objects.end(), InSceneOrder)) {
                std::sort(list.objects.begin(), list.objects.end(), InSceneOrder);
                for (std::size_t i = 0; i < list.objects.size(); ++i) list.objects[i]->tagAt_ = int(i);
            }
            list.sortedAt = s.hierarchyEpoch;
        }
        return &list.objects;
    }

    static void Clear() {
        auto& s = S();
        for (auto& l : s.lists) {
            for (auto& e : l.items)
                if (e.c) e.c->listAt_[&l - s.lists] = -1;
            for (auto& e : l.joins) e.c->listAt_[&l - s.lists] = -1;
            // A fresh list that keeps the room of the old one's buffers.
            PhaseList fresh;
            for (auto buf : {&PhaseList::items, &PhaseList::joins, &PhaseList::scratch, &PhaseList::late}) {
                fresh.*buf = std::move(l.*buf);
                (fresh.*buf).clear();
            }
            fresh.moved = std::move(l.moved);
            fresh.moved.clear();
            l = std::move(fresh);
        }
        s.startRun.clear();
        for (auto& [tag, list] : s.tags)
            for (auto* go : list.objects) go->tagAt_ = -1;
        s.tags.clear();
    }
};

namespace {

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
    // A copy of the children (calls may re-parent them), on a stack shared with nested calls.
    auto& stack = S().waking;
    const std::size_t base = stack.size();
    const auto& children = g->transform()->children();
    stack.insert(stack.end(), children.begin(), children.end());
    const std::size_t end = stack.size();
    for (std::size_t i = base; i < end; ++i)
        if (!stack[i]->IsDestroyed()) WakeTree(stack[i]->gameObject());
    stack.resize(base);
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
        if (auto failed = s.sceneFailed) failed(name);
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
    Lists::Clear();
    ++s.hierarchyEpoch;
    s.renumberDue = false;
    s.nextSeq = 0;
    s.batchDepth = 0;
    s.scenes.clear();
    s.persistent.reset();
    s.active = nullptr;
    s.builders.clear();
    s.loadedListeners.clear();
    s.sceneFailed = nullptr;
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
    ++s.hierarchyEpoch;
    Lists::Place(raw);
}

void World::DetachRoot(GameObject* go) {
    if (!go->scene_) return;
    auto& roots = go->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    ++S().hierarchyEpoch;
}

void World::AttachRoot(GameObject* go, Scene* scene) {
    scene->roots_.push_back(go);
    MoveToScene(go, scene);
}

void World::MoveToScene(GameObject* root, Scene* scene) {
    auto set = [scene](auto& self, GameObject* g) -> void {
        g->scene_ = scene;
        for (auto* child : g->transform_->children_) self(self, child->gameObject());
    };
    set(set, root);
    ++S().hierarchyEpoch;
}

void World::HierarchyChanged(GameObject* moved) {
    ++S().hierarchyEpoch;
    Lists::Place(moved);
}

void World::Retag(GameObject* go, std::string tag) {
    if (go->tag_ == tag) return;
    Lists::RemoveTag(go);
    go->tag_ = std::move(tag);
    Lists::AddTag(go);
}

const std::vector<GameObject*>* World::TaggedObjects(std::string_view tag) { return Lists::Tagged(tag); }

void World::ComponentAdded(Component* c) {
    auto& s = S();
    if (!c->seq_) {
        c->seq_ = ++s.nextSeq;
        if (!c->IsBehaviour()) c->lacks_ |= Component::kLacksTriggers;
    }
    GameObject* g = c->gameObject();
    if (s.batchDepth > 0 || !g->activeInHierarchy() || c->IsDestroyed()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    if (c->IsBehaviour() && c->enabled_ && !c->enableCalled_ && g->activeInHierarchy() && !c->IsDestroyed()) {
        c->enableCalled_ = true;
        Lists::Live(c);
        c->OnEnable();
    }
}

void World::ComponentEnabledChanged(Component* c) {
    GameObject* g = c->gameObject();
    if (!c->awoken_ || c->IsDestroyed()) return;
    bool shouldBeEnabled = c->enabled_ && g->activeInHierarchy();
    if (shouldBeEnabled && !c->enableCalled_) {
        c->enableCalled_ = true;
        Lists::Live(c);
        c->OnEnable();
    } else if (!shouldBeEnabled && c->enableCalled_) {
        c->enableCalled_ = false;
        Lists::Unlive(c);
        c->OnDisable();
    }
}

void World::RefreshActive(GameObject* go) {
    if (go->IsDestroyed()) return;
    Transform* parent = go->transform_->parent_;
    bool now = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (now == go->activeInHierarchy_) return;
    if (now) {
        // Set the flags of the newly active subtree first, then deliver callbacks.
        Lists::MarkActive(go);
        if (S().batchDepth == 0) WakeTree(go);
    } else {
        // The subtree goes on a stack shared with nested calls (an OnDisable may switch off
        // more): this call's part starts at `base` and is popped at the end.
        auto& sub = S().deactivating;
        const std::size_t base = sub.size();
        Lists::CollectActive(go, sub);
        const std::size_t end = sub.size();
        for (std::size_t k = base; k < end; ++k) sub[k]->activeInHierarchy_ = false;
        for (std::size_t k = base; k < end; ++k) {
            GameObject* g = sub[k];
            for (std::size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                c->StopAllRoutines();
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    Lists::Unlive(c);
                    c->OnDisable();
                }
            }
        }
        sub.resize(base);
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
        Lists::Unlive(c);
        c->OnDisable();
    }
    Lists::Unlive(c);  // whatever OnDisable did
    if (c->HasAwoken()) c->OnDestroy();
    c->RunDestroyCallbacks();
    c->MarkDestroyed();
}

void World::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    auto& s = S();
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // Disable the active part first, then destroy every object of the subtree.
        if (go->activeInHierarchy_) {
            go->activeSelf_ = false;
            go->activeInHierarchy_ = true;  // make RefreshActive see the change
            RefreshActive(go);
        }
        // The subtree goes on a stack kept between calls (a destroy from a handler here adds its
        // own above it), read by index as that may grow it.
        static std::vector<GameObject*> stack;
        const std::size_t base = stack.size();
        CollectSubtree(go, stack);
        const std::size_t end = stack.size();
        for (std::size_t k = base; k < end; ++k) {
            GameObject* g = stack[k];
            for (std::size_t i = 0; i < g->components_.size(); ++i) World::DestroyComponentNow(g->components_[i].get());
            g->RunDestroyCallbacks();
            Lists::RemoveTag(g);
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
        for (std::size_t k = base; k < end; ++k) {
            auto it = s.owned.find(stack[k]);
            if (it != s.owned.end()) {
                s.graveyard.push_back(std::move(it->second));
                s.owned.erase(it);
            }
        }
        stack.resize(base);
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
                g->componentTypes_.erase(g->componentTypes_.begin() + (it - comps.begin()));
                comps.erase(it);
                ++g->componentsVersion_;
                break;
            }
        }
    }
}

void World::FlushDestroys() {
    auto& s = S();
    while (!s.pendingDestroy.empty()) {
        auto batch = std::move(s.pendingSpare);
        batch.clear();
        std::swap(batch, s.pendingDestroy);
        for (auto* o : batch) {
            // A pending object may already be gone with its parent; its memory is still parked.
            if (!o->IsDestroyed()) DestroyImmediate(o);
        }
        batch.clear();
        s.pendingSpare = std::move(batch);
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
        auto dead = std::move(s.graveyardSpare);
        dead.clear();
        std::swap(dead, s.graveyard);
        dead.clear();
        s.graveyardSpare = std::move(dead);
    }
}

void World::RunStarts() {
    // Components that were live before this frame started; Start may make more (next frame).
    auto& s = S();
    auto& l = s.lists[kStarts];
    Lists::Merge(l, kStarts);
    auto& run = s.startRun;
    run.clear();
    bool ordered = false;
    for (auto& e : l.items)
        if (e.c) {
            run.push_back(e.c);
            ordered |= e.c->ExecutionOrder() != 0;
        }
    // Scene order, except that a higher execution order starts later: one pass per order value
    // (there are few), into a second buffer, as stable_sort would allocate.
    if (ordered) {
        auto& orders = s.startOrders;
        orders.clear();
        for (auto* c : run)
            if (std::find(orders.begin(), orders.end(), c->ExecutionOrder()) == orders.end()) orders.push_back(c->ExecutionOrder());
        std::sort(orders.begin(), orders.end());
        auto& sorted = s.startSorted;
        sorted.clear();
        for (int o : orders)
            for (auto* c : run)
                if (c->ExecutionOrder() == o) sorted.push_back(c);
        std::swap(run, sorted);
    }
    Lists::StartEach(run);
    run.clear();
}

void World::StartTrees(const std::vector<GameObject*>& roots) {
    if (roots.empty()) return;
    auto& l = S().lists[kStarts];
    Lists::Merge(l, kStarts);
    // A list of its own: this may run inside RunStarts (a Start that builds a tree).
    std::vector<Component*> run;
    for (auto& e : l.items) {
        if (!e.c) continue;
        const Transform* t = e.c->gameObject()->transform();
        for (auto* r : roots)
            if (r && t->IsChildOf(r->transform())) {
                run.push_back(e.c);
                break;
            }
    }
    std::stable_sort(run.begin(), run.end(),
                     [](const Component* a, const Component* b) { return a->ExecutionOrder() < b->ExecutionOrder(); });
    Lists::StartEach(run);
}

void World::RunUpdates() {
    Lists::Run(kUpdates, Component::kLacksUpdate, [](Component* c) { c->Update(); });
}

void World::RunLateUpdates() {
    Lists::Run(kLateUpdates, Component::kLacksLateUpdate, [](Component* c) { c->LateUpdate(); });
}

namespace {
// Every live behaviour, in scene order.
std::vector<Component*> LiveBehaviours() {
    std::vector<Component*> out;
    World::ForEachObject([&](GameObject* g) {
        for (auto& c : g->components())
            if (c->IsBehaviour() && !c->IsDestroyed()) out.push_back(c.get());
    });
    return out;
}
}  // namespace

void World::SendApplicationPause(bool paused) {
    for (auto* c : LiveBehaviours())
        if (!c->IsDestroyed() && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    for (auto* c : LiveBehaviours())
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

void SceneManager::SetSceneFailedHandler(std::function<void(const std::string&)> fn) { S().sceneFailed = std::move(fn); }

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
    World::HierarchyChanged(root);
}

}  // namespace engine
