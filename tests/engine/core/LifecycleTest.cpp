/*
 * Drives a simulated world frame by frame and checks the order in which components get their
 * callbacks, how long objects live, what look-ups find, and when scene loads and scheduled calls
 * take effect. Test components append short strings to one shared log; a test changes the object
 * tree, steps one or more frames and compares the log with the exact sequence expected. The log
 * has to be emptied between phases, because creating, switching and destroying objects can also
 * write to it outside a step. The last tests derive the expected sequence from a walk of the tree
 * instead of a literal list, so that they can run through hundreds of moves.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Shared by the logging components of these tests. It outlives a single test, so the fixture
// empties it in SetUp; within a test, old entries stay until the test or Frame() clears them.
std::vector<std::string> g_log;

// Writes "id:Callback" for each lifecycle call, so one vector comparison checks both which calls
// came and how they interleave between objects.
class Probe : public Component {
public:
    std::string id;
    // The default id lets AddComponent<Probe>() be used without arguments where the log does not
    // matter.
    explicit Probe(std::string i = "p") : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ":Awake"); }
    void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
    void Start() override { g_log.push_back(id + ":Start"); }
    void Update() override { g_log.push_back(id + ":Update"); }
    void LateUpdate() override { g_log.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};

// Not derived from Component, so finding it by type means casting across from the component to a
// second base instead of down one chain.
struct IFace {
    virtual ~IFace() = default;
    virtual int Value() const = 0;
};
// Component comes first and the interface second, so the IFace pointer and the Component pointer
// to one object differ. A look-up that reused the component's address without adjusting it would
// call Value() through the wrong table.
class Impl : public Component, public IFace {
public:
    int Value() const override { return 7; }
};

// Many types holding the interface at different offsets (padding before it), for look-ups that
// remember casts per type.
template <int N> struct Padding {
    // The size grows with N, from 8 bytes at N = 0 to 320 bytes at N = 39, which pushes the
    // interface after it to another offset for each type.
    char bytes[8 * (N + 1)] = {};
};
// Value() returns N, so a cast offset remembered for one type and applied to another shows up as a
// wrong number or a crash.
template <int N> class PaddedImpl : public Component, public Padding<N>, public IFace {
public:
    int Value() const override { return N; }
};

// One object per type, a probe before the implementation.
template <int... N> void MakePadded(std::vector<GameObject*>& out, std::integer_sequence<int, N...>) {
    ((out.push_back(GameObject::Create("o")), out.back()->AddComponent<Probe>("p"), out.back()->AddComponent<PaddedImpl<N>>()), ...);
}

// Base of the tests here: a world from WorldTest plus an empty log.
class LifecycleTest : public ovtest::WorldTest {
protected:
    // The log is cleared after the base set-up, so anything logged earlier, by a previous test or
    // by the set-up, cannot leak into the first comparison.
    void SetUp() override {
        WorldTest::SetUp();
        g_log.clear();
    }
    // One frame, and what it logged.
    static std::vector<std::string> Frame() {
        // Clearing first drops whatever was logged since the last frame, such as an OnEnable from
        // SetActive. Tests that check those immediate calls compare g_log directly instead.
        g_log.clear();
        Step();
        return g_log;
    }
};

}  // namespace

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>("p");
    // Awake and OnEnable run inside AddComponent itself, before any frame; Start waits for the
    // next step.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Start", "p:Update", "p:LateUpdate"}));
    g_log.clear();
    go->SetActive(false);
    Step();
    go->SetActive(true);
    // Both entries come straight from the SetActive calls. The step between them adds nothing
    // because the object is inactive, and Awake does not run a second time.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
    g_log.clear();
    Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "deferred destroy acts at the end of the frame";
    Step();
    // The object is still updated in the frame that destroys it. There is no second Start either,
    // although it was switched off and on again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndStartsNextFrame) {
    auto* parent = GameObject::Create("parent");
    // The parent is switched off before the child exists, so the child's component is added to an
    // object that has never been active in the hierarchy, and even its Awake is held back.
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("c");
    Step();
    EXPECT_TRUE(g_log.empty());
    // The child's own switch stays on; only the parent's state makes it inactive. Activating the
    // parent is therefore enough to wake it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log.front(), "c:Start");
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    auto* go = GameObject::Create("a");
    // The batch holds back the callbacks of AddComponent until EndBatch. Without it OnEnable would
    // already have run by the time SetEnabled(false) is called.
    World::BeginBatch();
    auto* p = go->AddComponent<Probe>("p");
    p->SetEnabled(false);
    World::EndBatch(go);
    // Being disabled holds back OnEnable, Start and the updates but not Awake, which depends on
    // the object being active.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Awake"}));
    g_log.clear();
    Step(2);
    EXPECT_TRUE(g_log.empty());
    p->SetEnabled(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // The flag is set before the add, so exactly one Probe is made however many frames
            // follow.
            if (!spawned) { spawned = true; gameObject()->AddComponent<Probe>("late"); }
        }
    };
    auto* go = GameObject::Create("a");
    go->AddComponent<Spawner>();
    Step();  // Spawner starts and updates, adds Probe: Awake + OnEnable only
    EXPECT_EQ(g_log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, WeakHandlesEmptyAfterDeferredDestroy) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<GameObject> rg(go);
    Ref<Probe> rp(p);
    Destroy(go);
    EXPECT_TRUE(rg) << "still there until the end of the frame";
    // Reading through the raw pointer is fine here because the object lives until the step below;
    // after that only the Ref handles may be asked.
    EXPECT_TRUE(go->IsDestroyPending());
    Step();
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateReleasesAtFrameEndAndRemovesFromHierarchy) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>("c");
    g_log.clear();
    Ref<GameObject> rc(child);
    DestroyImmediate(child);
    // Unlike Destroy, this empties the handle and runs OnDisable and OnDestroy during the call.
    // Only the release of the memory waits for the end of the frame, which is why child can still
    // be read below.
    EXPECT_FALSE(rc);
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_TRUE(child->IsDestroyed()) << "memory stays valid until the frame ends";
}

// A destroy from an OnDestroy inside another destroy: both subtrees go whole, in order, and the
// outer one still finishes its own objects after the inner one.
TEST_F(LifecycleTest, DestroyImmediateFromOnDestroyDestroysBothSubtrees) {
    // A Probe that destroys another object from its own OnDestroy, to nest one destroy inside
    // another.
    struct Chain : Probe {
        using Probe::Probe;
        GameObject* next = nullptr;
        void OnDestroy() override {
            // Logged before the nested destroy starts, so "a1:OnDestroy" comes ahead of the
            // entries of b's subtree.
            Probe::OnDestroy();
            // The pointer is cleared before the call, so a repeated or re-entrant OnDestroy would
            // find null and not destroy the same object again.
            if (next) DestroyImmediate(std::exchange(next, nullptr));
        }
    };
    auto* a = GameObject::Create("a");
    auto* a1 = GameObject::Create("a1", a->transform());
    auto* a2 = GameObject::Create("a2", a->transform());
    auto* b = GameObject::Create("b");
    auto* b1 = GameObject::Create("b1", b->transform());
    auto* b11 = GameObject::Create("b11", b1->transform());
    a1->AddComponent<Chain>("a1")->next = b;
    a2->AddComponent<Probe>("a2");
    b1->AddComponent<Probe>("b1");
    b11->AddComponent<Probe>("b11");
    auto* keep = GameObject::Create("keep");
    keep->AddComponent<Probe>("keep");
    // Gets the Start calls out of the way, so the logs compared below hold only what the destroy
    // and one ordinary frame produce.
    Step();
    g_log.clear();
    DestroyImmediate(a);
    for (auto* g : {a, a1, a2, b, b1, b11}) EXPECT_TRUE(g->IsDestroyed()) << g->name();
    EXPECT_FALSE(keep->IsDestroyed());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    // Each destroy first disables its whole subtree and then runs OnDestroy over it, parents
    // first. The outer one logs both disables and a1:OnDestroy, which triggers the full disable
    // and destroy passes for b; only then does the outer pass go on to a2.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a1:OnDisable", "a2:OnDisable", "a1:OnDestroy", "b1:OnDisable",
                                               "b11:OnDisable", "b1:OnDestroy", "b11:OnDestroy", "a2:OnDestroy"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"keep:Update", "keep:LateUpdate"}));
}

TEST_F(LifecycleTest, RemovingAComponentAtRunTime) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>("p");
    Step();
    g_log.clear();
    // Destroying a component is deferred like destroying an object: it gets one more Update and
    // LateUpdate, then goes, while its object stays and can still be queried.
    Destroy(p);
    Step();
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:Update", "p:LateUpdate", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, LookUpsByTypeInterfaceChildrenAndParents) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", a->transform());
    auto* hidden = GameObject::Create("hidden", root->transform());
    hidden->SetActive(false);
    auto* impl = b->AddComponent<Impl>();
    // The hidden probe is added before the one on a, so the order checked below can only come from
    // the tree and not from the order of adding.
    auto* hiddenProbe = hidden->AddComponent<Probe>("h");
    auto* aProbe = a->AddComponent<Probe>("a");

    EXPECT_EQ(root->GetComponentInChildren<IFace>(), impl);
    EXPECT_EQ(root->GetComponentInChildren<IFace>()->Value(), 7);
    // b has no Probe of its own, so the search climbs one level to a.
    EXPECT_EQ(b->GetComponentInParent<Probe>(), aProbe);
    // Inactive objects are skipped unless the argument is true, so only a's probe counts here and
    // hidden's joins in the next call.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
    auto all = root->GetComponentsInChildren<Probe>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], aProbe) << "parents before children, in sibling order";
    EXPECT_EQ(all[1], hiddenProbe);
    EXPECT_EQ(FindObjectOfType<IFace>(), impl);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u) << "inactive objects are not found";
}

TEST_F(LifecycleTest, InterfaceLookUpsStayRightForEveryTypeAndRepeat) {
    std::vector<GameObject*> objs;
    MakePadded(objs, std::make_integer_sequence<int, 40>{});
    auto* plain = GameObject::Create("plain");
    plain->AddComponent<Probe>("q");
    // The first pass meets each type for the first time; the second repeats the same look-ups, so
    // a result remembered from the first is checked as well as a fresh one.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < objs.size(); ++i) {
            IFace* f = objs[i]->GetComponent<IFace>();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->Value(), int(i)) << "pass " << pass;
            EXPECT_EQ(objs[i]->GetComponents<IFace>().size(), 1u);
            EXPECT_NE(objs[i]->GetComponent<Probe>(), nullptr);
        }
        // A type without the interface must keep giving null, also after 40 types that do have it
        // have been looked up.
        EXPECT_EQ(plain->GetComponent<IFace>(), nullptr);
        EXPECT_TRUE(plain->GetComponentsInChildren<IFace>().empty());
    }
}

TEST_F(LifecycleTest, FindByTagReturnsFirstLiveAndAll) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    c->SetTag("Enemy");
    c->SetActive(false);
    // All three carry the tag. The answer is a because it is first in scene order, while c is
    // passed over for being inactive.
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    Destroy(a);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b) << "a pending destroy is no longer live";
    // Only b is left: a waits for its destroy and c is switched off, though no frame has run since
    // either change.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

TEST_F(LifecycleTest, ScenesReplaceAddAndKeepPersistentObjects) {
    int builtA = 0;
    SceneManager::RegisterScene("A", [&](Scene&) {
        ++builtA;
        GameObject::Create("inA")->AddComponent<Probe>("a");
        return true;
    });
    SceneManager::RegisterScene("B", [&](Scene&) {
        GameObject::Create("inB");
        return true;
    });
    // Loads at once, so inA exists on the next line; LoadScene below only queues the change until
    // the end of the frame.
    SceneManager::LoadSceneNow("A");
    auto* keeper = GameObject::Create("keeper");
    // Takes the keeper out of scene A, so replacing A with B does not take it along.
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("B");
    EXPECT_NE(GameObject::Find("inA"), nullptr) << "loads asked for in a frame act at its end";
    Step();
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    SceneManager::LoadScene("A", LoadSceneMode::Additive);
    Step();
    // Counts B and the added A; the place that holds persistent objects is not included.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B") << "an added scene does not become active";
    SceneManager::UnloadScene("A");
    Step();
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    // One build for the first load and one for the additive load: loading a scene again runs its
    // builder again.
    EXPECT_EQ(builtA, 2);
}

TEST_F(LifecycleTest, NextFrameTwiceAndEndOfFrameOrder) {
    std::vector<std::string> order;
    struct Marker : Component {
        // Has no initial value, so it must be set right after AddComponent and before the first
        // step calls Update.
        std::vector<std::string>* order;
        void Update() override { order->push_back("Update" + std::to_string(Time::frameCount())); }
    };
    auto* go = GameObject::Create("a");
    go->AddComponent<Marker>()->order = &order;
    Step();  // frame 1
    Scheduler::AfterFrames(OwnerToken(go), 1, [&] {
        order.push_back("next" + std::to_string(Time::frameCount()));
        // Asked for while the callback of frame 2 runs, so a delay of one frame counts from there
        // and lands in frame 3.
        Scheduler::AfterFrames(OwnerToken(go), 1, [&] { order.push_back("next2:" + std::to_string(Time::frameCount())); });
    });
    Scheduler::EndOfFrame(OwnerToken(go), [&] {
        order.push_back("eof" + std::to_string(Time::frameCount()));
        // Registering again from inside an end-of-frame callback waits for the next frame's end;
        // it does not join the run in progress, which would otherwise never finish for a callback
        // that keeps renewing itself.
        Scheduler::EndOfFrame(OwnerToken(go), [&] { order.push_back("eof-again" + std::to_string(Time::frameCount())); });
    });
    Step(2);  // frames 2 and 3
    // Within a frame the order is Update, then calls delayed by frames, then end-of-frame calls.
    EXPECT_EQ(order, (std::vector<std::string>{"Update1", "Update2", "next2", "eof2", "Update3", "next2:3",
                                               "eof-again3"}));
}

TEST_F(LifecycleTest, DelaysOfADestroyedOwnerNeverRun) {
    auto* go = GameObject::Create("a");
    int calls = 0;
    Scheduler::After(OwnerToken(go), 0.05, [&] { ++calls; });
    // An empty token ties the call to no object, so it runs whatever gets destroyed. The weights 1
    // and 10 tell the calls apart in the sum: 10 means only this one ran.
    Scheduler::After(OwnerToken(), 0.05, [&] { calls += 10; });
    Destroy(go);
    Step(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(LifecycleTest, ScaledDelayWaitsForScaledTime) {
    int calls = 0;
    Time::SetTimeScale(0.5f);
    Scheduler::After(OwnerToken(), 0.1, [&] { ++calls; });
    // The last argument makes the delay count unscaled time. Adding 100 instead of 1 lets the sum
    // show which of the two callbacks has fired.
    Scheduler::After(OwnerToken(), 0.1, [&] { calls += 100; }, true);
    Step(6, 0.02f);  // 0.12 s real, 0.06 s scaled
    EXPECT_EQ(calls, 100);
    Step(4, 0.02f);  // 0.2 s real, 0.1 s scaled
    EXPECT_EQ(calls, 101);
}

TEST_F(LifecycleTest, AnUnknownSceneIsNotLeftOpen) {
    SceneManager::RegisterScene("Main", [](Scene&) { GameObject::Create("inMain"); return true; });
    // The builder makes an object and then reports failure, so the half-built scene must be thrown
    // away together with what it already holds.
    SceneManager::RegisterScene("Broken", [](Scene&) { GameObject::Create("half"); return false; });
    SceneManager::LoadSceneNow("Main");
    SceneManager::LoadScene("Broken", LoadSceneMode::Additive);
    SceneManager::LoadScene("NoSuchScene", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("NoSuchScene"), nullptr);
    EXPECT_EQ(GameObject::Find("half"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(LifecycleTest, UpdatesKeepSceneOrderAsObjectsMoveAndSwitch) {
    // Logs only its Update, under its bare id, so starts leave no trace and the log reads as the
    // plain update order.
    struct Ticker : Component {
        std::string id;
        explicit Ticker(std::string i) : id(std::move(i)) {}
        void Update() override { g_log.push_back(id); }
    };
    // Switches its targets on during its Update, once asked to.
    struct Switcher : Component {
        std::vector<GameObject*> targets;
        bool armed = false;
        void Update() override {
            g_log.push_back("switch");
            // Reads and clears the flag in one step, so the targets are switched on in one frame
            // only and later frames just log "switch".
            if (!std::exchange(armed, false)) return;
            for (auto* t : targets) t->SetActive(true);
        }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    for (auto* g : {a, b, c}) g->AddComponent<Ticker>(g->name());
    Frame();
    EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b", "c"}));
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b"}));
    a->transform()->SetParent(c->transform());
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b"})) << "a child follows its parent";
    b->AddComponent<Ticker>("b2");
    // Switched off before any frame runs, so b2 has not started yet; its Start is put off until
    // the object is back on.
    b->SetActive(false);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a"}));
    b->SetActive(true);
    Frame();  // b2 starts
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b", "b2"})) << "back in place, components in order";

    // Switched back on during the update phase: called in that same phase when it comes later in
    // scene order, from the next frame when it came earlier.
    auto* s = GameObject::Create("s");
    auto* sw = s->AddComponent<Switcher>();
    auto* d = GameObject::Create("d");
    d->AddComponent<Ticker>("d");
    Frame();
    // One target on each side of the switcher in scene order: c comes before s, d after it.
    sw->targets = {c, d};
    c->SetActive(false);
    d->SetActive(false);
    // Switching c off also silences a, which became its child above.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b", "b2", "switch"}));
    sw->armed = true;
    // d still lies ahead of the running phase and joins it. The place of c and its child a has
    // already been passed, so they wait for the next frame.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"b", "b2", "switch", "d"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b", "b2", "switch", "d"}));
    // Destroyed during the phase by an earlier component: not called.
    struct Killer : Component {
        GameObject* victim = nullptr;
        void Update() override {
            // The victim pointer is cleared as it is used, so the next frame does not try to
            // destroy an object whose memory has been released.
            if (victim) DestroyImmediate(std::exchange(victim, nullptr));
        }
    };
    c->transform()->SetSiblingIndex(0);
    auto* k = GameObject::Create("k");
    // In front of everything else, so the killer's Update runs before d's turn comes. It logs
    // nothing itself, and d is simply missing from the result.
    k->transform()->SetSiblingIndex(0);
    k->AddComponent<Killer>()->victim = d;
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b", "b2", "switch"}));
}

// Pooled objects go off and on again many times between two runs of a list, or during one: each
// one is called once a run, in scene order, whether it comes back to its old place or not.
TEST_F(LifecycleTest, SwitchedOffAndOnAgainKeepsOrderAndRunsOnce) {
    struct Ticker : Component {
        std::string id;
        explicit Ticker(std::string i) : id(std::move(i)) {}
        void Update() override { g_log.push_back(id); }
        // The quote mark separates late updates from updates, so one log checks both lists.
        void LateUpdate() override { g_log.push_back(id + "'"); }
    };
    // Switches its targets off and on again during its Update.
    struct Flicker : Component {
        std::vector<GameObject*> targets;
        void Update() override {
            g_log.push_back("f");
            // All targets go off before the first comes back, so several places in the list are
            // vacant at the same time.
            for (auto* t : targets) t->SetActive(false);
            for (auto* t : targets) t->SetActive(true);
        }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    for (auto* g : {a, b, c}) g->AddComponent<Ticker>(g->name());
    Frame();
    const std::vector<std::string> abc{"a", "b", "c", "a'", "b'", "c'"};
    EXPECT_EQ(Frame(), abc);
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Frame(), abc) << "back in its own place";
    // Two objects leave and return in a different order, and b leaves once more. A list that
    // appended on each return would give a wrong order or call b twice.
    c->SetActive(false);
    b->SetActive(false);
    c->SetActive(true);
    b->SetActive(true);
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(Frame(), abc) << "back in any order, any number of times";
    b->SetActive(false);
    // The tree changes while b is out of the list, so its old place there is no longer right and
    // it has to be placed from the tree: c, a, b.
    c->transform()->SetSiblingIndex(0);
    b->SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b", "c'", "a'", "b'"})) << "the order changed meanwhile";
    b->SetActive(false);
    auto* d = GameObject::Create("d");
    d->AddComponent<Ticker>("d");
    b->SetActive(true);
    Frame();  // d starts
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "b", "d", "c'", "a'", "b'", "d'"})) << "an object added meanwhile";

    // During the update phase: a later one is still called once in it, an earlier one not again.
    auto* f = GameObject::Create("f");
    f->transform()->SetSiblingIndex(2);  // c, a, f, b, d
    // One target on each side of f: a has already had its Update when it is switched off and on, b
    // has not.
    f->AddComponent<Flicker>()->targets = {a, b};
    Frame();
    // a is not called again for having come back, and b is called once in its turn. There is no
    // late entry for f because Flicker has no LateUpdate.
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "f", "b", "d", "c'", "a'", "b'", "d'"}));
    EXPECT_EQ(Frame(), (std::vector<std::string>{"c", "a", "f", "b", "d", "c'", "a'", "b'", "d'"})) << "and every frame after";
}

TEST_F(LifecycleTest, TagLookUpsFollowTagChangesAndSceneOrder) {
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    auto* child = GameObject::Create("child", second->transform());
    // The child is tagged before its parent, so a list kept in tagging order would give the wrong
    // result below.
    child->SetTag("Unit/EnemyShell/Long");
    second->SetTag("Unit/EnemyShell/Long");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Unit/EnemyShell/Long"), (std::vector<GameObject*>{second, child}))
        << "scene order, not tagging order";
    first->SetTag("Unit/EnemyShell/Long");
    second->transform()->SetSiblingIndex(0);
    std::vector<GameObject*> found;
    // The overload that fills a vector of the caller's must agree with the one that returns a new
    // vector.
    GameObject::FindGameObjectsWithTag("Unit/EnemyShell/Long", found);
    EXPECT_EQ(found, (std::vector<GameObject*>{second, child, first}));
    // Retagged, switched off, destroyed, under a parent that waits for its destroy.
    first->SetTag("Other");
    EXPECT_EQ(GameObject::FindWithTag("Other"), first);
    child->SetActive(false);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Unit/EnemyShell/Long"), (std::vector<GameObject*>{second}));
    child->SetActive(true);
    Destroy(second);
    // Only second was asked to go, but the child below it already counts as gone, before the frame
    // ends.
    EXPECT_EQ(GameObject::FindWithTag("Unit/EnemyShell/Long"), nullptr) << "nor its child";
    Step();
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Unit/EnemyShell/Long").empty());
    // The remaining object is tagged "Other", so nothing carries the default tag until plain is
    // created with it.
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), nullptr);
    auto* plain = GameObject::Create("plain");
    EXPECT_EQ(GameObject::FindWithTag("Untagged"), plain);
    EXPECT_TRUE(plain->CompareTag("Untagged"));
}

TEST_F(LifecycleTest, StartsFollowExecutionOrderThenSceneOrder) {
    struct Ordered : Component {
        std::string id;
        int order;
        Ordered(std::string i, int o) : id(std::move(i)), order(o) {}
        // Lower values start first, negative ones before the default of 0; equal values fall back
        // to scene order.
        int ExecutionOrder() const override { return order; }
        void Start() override { g_log.push_back(id); }
    };
    // Made in mixed order on purpose: late1 comes first in the scene but starts fourth, after -3,
    // 0 and 0, and ahead of late2, which shares its value of 5.
    const std::pair<const char*, int> made[] = {{"late1", 5}, {"plain1", 0}, {"early", -3}, {"late2", 5}, {"plain2", 0}};
    for (auto [id, order] : made) GameObject::Create(id)->AddComponent<Ordered>(id, order);
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"early", "plain1", "plain2", "late1", "late2"}));
}

// Objects moved, added, destroyed, switched and retagged for many frames, often into the same
// narrow place (in front of one sibling) and whole subtrees at once, across two scenes and the
// persistent one; once between frames and once from a LateUpdate while that list runs. Every
// frame, starts, updates, late updates and tag look-ups follow the tree depth first.
TEST_F(LifecycleTest, ListsAndTagsFollowTheTreeThroughManyMoves) {
    struct Ticker : Component {
        std::string id;
        // Lets the test predict which components still have a Start coming, without asking the
        // engine.
        bool started = false;
        explicit Ticker(std::string i) : id(std::move(i)) {}
        void Start() override {
            started = true;
            g_log.push_back("s" + id);
        }
        void Update() override { g_log.push_back(id); }
        void LateUpdate() override { g_log.push_back("l" + id); }
    };
    // Runs a test-supplied function in the middle of the late update phase. It logs before calling
    // it, so its entry is there whatever the function does to the tree.
    struct Mutator : Component {
        std::function<void()> fn;
        void LateUpdate() override {
            g_log.push_back("lmut");
            if (fn) fn();
        }
    };
    for (bool duringRun : {false, true}) {
        SCOPED_TRACE(duringRun ? "moved from a LateUpdate" : "moved between frames");
        // Each pass begins with an empty world; the scenes are registered again below because
        // their builders refer to this pass's local variables.
        World::Reset();
        std::uint32_t seed = 12345;
        auto next = [&seed](std::uint32_t n) {
            // A generator with a fixed seed, so a failing frame number can be reproduced. The
            // unsigned product wraps around by definition, and the low eight bits are dropped
            // because they repeat quickly in this kind of generator. Adding or removing a call to
            // next changes everything that follows, and n must not be zero.
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        std::vector<GameObject*> objs;
        int made = 0;
        auto make = [&](Transform* parent) {
            const std::string id = std::to_string(made++);
            auto* g = GameObject::Create(id, parent);
            g->AddComponent<Ticker>(id);
            // About a quarter of the objects get a second component of the same type, so the order
            // of components within one object is checked too.
            if (next(4) == 0) g->AddComponent<Ticker>(id + "b");
            if (next(3) == 0) g->SetTag("T");
            objs.push_back(g);
            return g;
        };
        auto anyParent = [&]() -> Transform* { return next(5) == 0 ? nullptr : objs[next(std::uint32_t(objs.size()))]->transform(); };
        SceneManager::RegisterScene("M", [](Scene&) {
            GameObject::Create("mutator")->AddComponent<Mutator>();
            return true;
        });
        auto build = [&](Scene&) {
            // A has 0 here and B has 12. The first object built is a root without drawing a
            // parent, so the range passed to next is at least 1 when a parent is picked.
            const std::size_t first = objs.size();  // parents from this scene only
            for (int i = 0; i < 12; ++i)
                make(i == 0 || next(3) == 0 ? nullptr : objs[first + next(std::uint32_t(objs.size() - first))]->transform());
            return true;
        };
        SceneManager::RegisterScene("A", build);
        SceneManager::RegisterScene("B", build);
        SceneManager::LoadSceneNow("M");
        SceneManager::LoadSceneNow("A", LoadSceneMode::Additive);
        SceneManager::LoadSceneNow("B", LoadSceneMode::Additive);
        auto* mutator = GameObject::Find("mutator")->GetComponent<Mutator>();
        for (int i = 0; i < 4; ++i) DontDestroyOnLoad(make(nullptr));
        // Taken from scene A. The operations below avoid destroying anything above it, since that
        // would take it along and leave this pointer stale.
        GameObject* front = objs[5];  // the sibling things are put in front of

        // The reference answer for tag look-ups: a plain walk of the tree that tests each object,
        // to be matched in content and in order.
        auto tagged = [] {
            std::vector<GameObject*> v;
            World::ForEachObject([&](GameObject* g) {
                if (g->CompareTag("T")) v.push_back(g);
            });
            return v;
        };
        auto op = [&] {
            GameObject* x = objs[next(std::uint32_t(objs.size()))];
            Transform* t = x->transform();
            switch (next(9)) {
                case 0: t->SetParent(anyParent(), next(2) == 0); break;
                case 1: {
                    // The number of siblings, counting x itself. Roots have no parent to ask, so
                    // their scene's root list is used. The draw below runs from 0 to n, which
                    // includes one index past the last place.
                    const int n = t->parent() ? t->parent()->childCount() : int(x->scene()->rootObjects().size());
                    t->SetSiblingIndex(int(next(std::uint32_t(n + 1))));
                    break;
                }
                case 2:
                case 3:
                    // x cannot go in front of itself, nor beside front when front lies below it,
                    // as x would then end up inside its own subtree.
                    if (x == front || front->transform()->IsChildOf(t)) break;
                    t->SetParent(front->transform()->parent());
                    t->SetSiblingIndex(front->transform()->GetSiblingIndex());
                    break;
                case 4: make(anyParent()); break;
                case 5:
                    // 28 objects exist at the start, so nothing is destroyed until the tree has
                    // grown to 30 and it cannot shrink away through single removals.
                    if (objs.size() < 30 || front->transform()->IsChildOf(t)) break;
                    DestroyImmediate(x);
                    // The destroy takes descendants too, so the list is searched for every
                    // destroyed object and not just x. This has to happen before the frame ends,
                    // while the flag can still be read.
                    std::erase_if(objs, [](GameObject* g) { return g->IsDestroyed(); });
                    break;
                case 6: x->SetActive(!x->activeSelf()); break;
                case 7: x->SetTag(x->CompareTag("T") ? "Untagged" : "T"); break;
                case 8:
                    if (next(4) == 0) DontDestroyOnLoad(x);
                    break;
            }
            // Mutator's scene stays first and the mutator first in it.
            if (!t->parent() && x->scene() == mutator->gameObject()->scene() && t->GetSiblingIndex() == 0) t->SetSiblingIndex(1);
        };
        mutator->fn = [&] {
            // The mutator runs in both passes, so "lmut" is logged in both; only the second pass
            // moves objects from here.
            if (!duringRun) return;
            for (int i = 0; i < 4; ++i) op();
            EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), tagged()) << "tags right after the moves";
        };

        // Stops at the first failure, because later frames build on the same lists and would only
        // repeat it.
        for (int frame = 0; frame < 300 && !HasFailure(); ++frame) {
            if (!duringRun)
                for (int i = 0; i < 4; ++i) op();
            // lates starts with the mutator's entry because the mutator is kept first in the tree.
            // It carries no Ticker, so the walk below does not add it.
            std::vector<std::string> starts, updates, lates{"lmut"};
            // The expectation is gathered before the frame runs, since the frame itself may move
            // objects. Inactive objects are not filtered out here, so the comparison relies on the
            // walk leaving them out.
            World::ForEachObject([&](GameObject* g) {
                for (auto* k : g->GetComponents<Ticker>()) {
                    if (!k->started) starts.push_back("s" + k->id);
                    updates.push_back(k->id);
                    lates.push_back("l" + k->id);
                }
            });
            // Whole phases follow each other: all starts, then all updates, then all late updates,
            // each in tree order.
            std::vector<std::string> want = starts;
            want.insert(want.end(), updates.begin(), updates.end());
            want.insert(want.end(), lates.begin(), lates.end());
            std::vector<std::string> got = Frame();
            // Moves during the late run leave the rest of that run in the order it began with.
            if (duringRun) {
                // Keeps the starts, the updates and one late entry, "lmut"; with 2 starts and 30
                // updates that is 33 entries.
                want.resize(starts.size() + updates.size() + 1);
                // The minimum keeps a log that is too short at its own length; a plain resize
                // would pad it with empty strings.
                got.resize(std::min(got.size(), want.size()));
            }
            EXPECT_EQ(got, want) << "frame " << frame;
            // Asked again after the frame, when deferred work has been done as well.
            EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), tagged()) << "frame " << frame;
        }
    }
}

// Leaves and a five-object subtree put in front of the same object again and again, so the room
// there runs out over and over: the updates keep the tree's order.
TEST_F(LifecycleTest, PuttingThingsInFrontOfOneObjectOverAndOverKeepsTheOrder) {
    struct Ticker : Component {
        void Update() override { g_log.push_back(gameObject()->name()); }
    };
    auto make = [](const std::string& id, Transform* parent = nullptr) {
        auto* g = GameObject::Create(id, parent);
        g->AddComponent<Ticker>();
        return g;
    };
    auto* holder = make("holder");
    auto* front = make("front", holder->transform());
    make("last", holder->transform());
    auto* sub = make("sub");
    // The inner make runs first and gives the parent for the outer one, so the subtree is sub, a,
    // b, c, d read depth first.
    make("sub/b", make("sub/a", sub->transform())->transform());
    make("sub/d", make("sub/c", sub->transform())->transform());
    std::vector<GameObject*> leaves;
    for (int i = 0; i < 8; ++i) leaves.push_back(make("leaf" + std::to_string(i)));
    // The expected log, read from the tree itself; objects without a Ticker are left out because
    // they log nothing.
    auto treeOrder = [] {
        std::vector<std::string> v;
        World::ForEachObject([&](GameObject* g) {
            if (g->GetComponent<Ticker>()) v.push_back(g->name());
        });
        return v;
    };
    Frame();
    for (int round = 0; round < 150 && !HasFailure(); ++round) {
        // Each round moves one leaf and the whole subtree, so 150 rounds make up to 300 insertions
        // at one spot. With 8 leaves, leaf0 comes round again in round 8, by then already a child
        // of holder.
        for (Transform* t : {leaves[std::size_t(round) % leaves.size()]->transform(), sub->transform()}) {
            t->SetParent(holder->transform());
            // Goes to the end first so that front's index is read with t behind it. If t were
            // already ahead, say t at 0 and front at 1, moving t to index 1 would leave it behind
            // front.
            t->SetAsLastSibling();
            t->SetSiblingIndex(front->transform()->GetSiblingIndex());
            // Neither call changes the tree, so it does not matter which of the two arguments is
            // evaluated first.
            EXPECT_EQ(Frame(), treeOrder()) << "round " << round;
        }
    }
}
