#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

std::uint32_t g_layerMask[Physics2D::LayerCount];
std::uint32_t g_filterEpoch = 1;

void ResetLayerMatrix() {
    for (auto& m : g_layerMask) m = Physics2D::AllLayers;
    ++g_filterEpoch;
}

int ClampLayer(int l) { return (l < 0 || l >= Physics2D::LayerCount) ? 0 : l; }

enum class Kind : std::uint8_t { Enter, Stay, Exit };

struct BodySlot {
    b2Body* body = nullptr;
    Rigidbody2D* rb = nullptr;  // null: the static body of one collider without a rigid body
    Transform* t = nullptr;
    std::uint64_t tver = 0;
    std::vector<int> attached;  // collider slots whose fixtures are on this body (rigid bodies)
};

struct ColliderSlot {
    Collider2D* col = nullptr;
    std::uint32_t gen = 0;
    int body = -1;
    bool ownBody = false;
    Rigidbody2D* rb = nullptr;
    Collider2D* dead = nullptr;  // the collider last unregistered from this slot (slot in limbo)
    b2Fixture* fx[3]{};
    int nfx = 0;
    bool built = false;  // fixtures match the current geometry
    std::uint64_t chainSig = 0;
    std::uint32_t rbEpoch = 0;
    std::uint64_t tver = 0, btver = 0;
    std::uint32_t geomVer = 0;
    Affine2 toBody{};
    int layer = 0;
    std::uint32_t filterEpoch = 0;
};

struct Pair {
    std::uint32_t a, b, genA, genB;
    int count;  // touching fixture contacts between the two colliders
    bool entered;
};

struct Event {
    std::uint32_t a, genA, b, genB;
    Collider2D* ca;  // kept for exits: a destroyed collider's memory lives to the frame's end
    Collider2D* cb;
    Kind kind;
};

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

std::uint64_t ChainSignature(const Transform* t) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Transform* p = t->parent(); p; p = p->parent()) h = (h ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(p))) * 1099511628211ull;
    return h;
}

// Open-addressing map from a pair key to its index in the pair list: no allocation per pair.
class PairMap {
public:
    const std::uint32_t* Find(std::uint64_t k) const {
        if (table_.empty()) return nullptr;
        for (std::size_t i = Home(k);; i = (i + 1) & mask_) {
            if (table_[i].key == k) return &table_[i].value;
            if (table_[i].key == kEmpty) return nullptr;
        }
    }
    std::uint32_t* Find(std::uint64_t k) {
        return const_cast<std::uint32_t*>(static_cast<const PairMap*>(this)->Find(k));
    }
    void Set(std::uint64_t k, std::uint32_t v) {
        if ((count_ + 1) * 2 > table_.size()) Grow();
        std::size_t i = Home(k);
        while (table_[i].key != kEmpty && table_[i].key != k) i = (i + 1) & mask_;
        if (table_[i].key == kEmpty) ++count_;
        table_[i] = {k, v};
    }
    void Erase(std::uint64_t k) {
        if (table_.empty()) return;
        std::size_t i = Home(k);
        while (table_[i].key != k) {
            if (table_[i].key == kEmpty) return;
            i = (i + 1) & mask_;
        }
        // Backward-shift deletion keeps every probe chain unbroken.
        for (std::size_t j = i;;) {
            j = (j + 1) & mask_;
            if (table_[j].key == kEmpty) break;
            std::size_t h = Home(table_[j].key);
            bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
            if (stays) continue;
            table_[i] = table_[j];
            i = j;
        }
        table_[i].key = kEmpty;
        --count_;
    }
    void Clear() {
        for (auto& e : table_) e.key = kEmpty;
        count_ = 0;
    }
    void Reserve(std::size_t n) {
        while (table_.size() < n * 2) Grow();
    }

private:
    static constexpr std::uint64_t kEmpty = ~0ull;
    struct Entry {
        std::uint64_t key = kEmpty;
        std::uint32_t value = 0;
    };
    std::size_t Home(std::uint64_t k) const {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return std::size_t(k) & mask_;
    }
    void Grow() {
        std::vector<Entry> old = std::move(table_);
        table_.assign(std::max<std::size_t>(64, old.size() * 2), Entry{});
        mask_ = table_.size() - 1;
        count_ = 0;
        for (auto& e : old)
            if (e.key != kEmpty) Set(e.key, e.value);
    }
    std::vector<Entry> table_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

bool Finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool Near(const Affine2& x, const Affine2& y) {
    constexpr float e = 1e-5f;
    auto n = [](float u, float v) { return std::fabs(u - v) <= e * std::max(1.f, std::max(std::fabs(u), std::fabs(v))); };
    return n(x.a, y.a) && n(x.b, y.b) && n(x.c, y.c) && n(x.d, y.d) && n(x.tx, y.tx) && n(x.ty, y.ty);
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
    std::unique_ptr<b2World> world;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    std::vector<ColliderSlot> cols;
    std::vector<int> freeCols, limboCols;
    std::uint32_t rbEpoch = 1;
    std::vector<Pair> pairs;
    PairMap pairIndex;
    std::vector<Event> events;
    std::vector<Component*> scratch;
    bool delivering = false;
    bool pendingDeaths = false;  // a collider was unregistered since its pairs were last looked at

    b2World& W() {
        if (!world) {
            world = std::make_unique<b2World>(b2Vec2(0.f, 0.f));
            world->SetAllowSleeping(false);
            world->SetContactListener(this);
            world->SetContactFilter(this);
        }
        return *world;
    }
    b2ContactManager& CM() { return const_cast<b2ContactManager&>(W().GetContactManager()); }

    // --- Box2D callbacks (only record; user code runs after the update)
    static int SlotOf(b2Fixture* f) { return int(f->GetUserData().pointer) - 1; }

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        int a = SlotOf(fa), b = SlotOf(fb);
        if (a < 0 || b < 0) return false;
        return (g_layerMask[cols[a].layer] >> cols[b].layer) & 1u;
    }

    void BeginContact(b2Contact* c) override {
        int a = SlotOf(c->GetFixtureA()), b = SlotOf(c->GetFixtureB());
        if (a < 0 || b < 0 || a == b) return;
        auto key = PairKey(std::uint32_t(a), std::uint32_t(b));
        if (std::uint32_t* at = pairIndex.Find(key)) {
            ++pairs[*at].count;
            return;
        }
        std::uint32_t lo = std::uint32_t(std::min(a, b)), hi = std::uint32_t(std::max(a, b));
        pairIndex.Set(key, std::uint32_t(pairs.size()));
        pairs.push_back({lo, hi, cols[lo].gen, cols[hi].gen, 1, false});
    }

    void EndContact(b2Contact* c) override {
        int a = SlotOf(c->GetFixtureA()), b = SlotOf(c->GetFixtureB());
        if (a < 0 || b < 0) return;
        std::uint32_t* at = pairIndex.Find(PairKey(std::uint32_t(a), std::uint32_t(b)));
        if (at && pairs[*at].count > 0) --pairs[*at].count;
    }

    // --- bodies

    int CreateBody(b2BodyType type, Transform* t, Rigidbody2D* rb) {
        int idx;
        if (!freeBodies.empty()) {
            idx = freeBodies.back();
            freeBodies.pop_back();
        } else {
            idx = int(bodies.size());
            bodies.emplace_back();
        }
        b2BodyDef def;
        def.type = type;
        Vec3 p = t->position();
        def.position.Set(p.x, p.y);
        def.angle = t->rotationZ() * kDeg2Rad;
        def.allowSleep = false;
        def.awake = true;
        def.gravityScale = 0.f;
        def.userData.pointer = std::uintptr_t(idx) + 1;
        BodySlot& s = bodies[std::size_t(idx)];
        s.body = W().CreateBody(&def);
        s.rb = rb;
        s.t = t;
        s.tver = t->version();
        return idx;
    }

    void DestroyBody(int idx) {
        BodySlot& s = bodies[std::size_t(idx)];
        if (s.body && world) world->DestroyBody(s.body);
        auto keep = std::move(s.attached);
        keep.clear();
        s = BodySlot{};
        s.attached = std::move(keep);
        freeBodies.push_back(idx);
    }

    static b2BodyType TypeFor(const Rigidbody2D* rb) {
        // Kinematic bodies are dynamic to Box2D (placed by the engine, no gravity): Box2D makes no
        // contacts between two kinematic bodies.
        return rb->bodyType() == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
    }

    void PushTransform(BodySlot& b) {
        Vec3 p = b.t->position();
        float angle = b.t->rotationZ() * kDeg2Rad;
        b.tver = b.t->version();
        // A broken placement would poison the broad phase: the body keeps its last good one.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) return;
        b.body->SetTransform(b2Vec2(p.x, p.y), angle);
    }

    // --- colliders

    void DestroyFixtures(ColliderSlot& s) {
        if (s.nfx > 0 && s.body >= 0) {
            b2Body* body = bodies[std::size_t(s.body)].body;
            for (int i = 0; i < s.nfx; ++i) body->DestroyFixture(s.fx[i]);
        }
        s.nfx = 0;
        s.built = false;
    }

    void DetachFromBody(int idx) {
        ColliderSlot& s = cols[std::size_t(idx)];
        DestroyFixtures(s);
        if (s.ownBody) {
            DestroyBody(s.body);
        } else if (s.body >= 0) {
            auto& list = bodies[std::size_t(s.body)].attached;
            auto it = std::find(list.begin(), list.end(), idx);
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
        }
        s.body = -1;
        s.ownBody = false;
        s.rb = nullptr;
    }

    void ResolveBody(int idx) {
        ColliderSlot& s = cols[std::size_t(idx)];
        Rigidbody2D* rb = s.col->attachedRigidbody();
        if (rb && rb->slot_ < 0) {
            if (rb->IsDestroyed()) rb = nullptr;
            else RegisterRb(rb);
        }
        ColliderSlot& s2 = cols[std::size_t(idx)];
        if (s2.body >= 0 && rb == s2.rb && (rb || s2.ownBody)) return;
        DetachFromBody(idx);
        if (rb) {
            s2.rb = rb;
            s2.body = rb->slot_;
            bodies[std::size_t(rb->slot_)].attached.push_back(idx);
        } else {
            s2.body = CreateBody(b2_staticBody, s2.col->transform(), nullptr);
            s2.ownBody = true;
        }
    }

    void Rebuild(int idx, const Affine2& toBody) {
        ColliderSlot& s = cols[std::size_t(idx)];
        DestroyFixtures(s);
        ColliderPrimitive prims[3];
        int n = s.col->BuildPrimitives(toBody, prims);
        b2Body* body = bodies[std::size_t(s.body)].body;
        for (int i = 0; i < n; ++i) {
            const auto& p = prims[i];
            b2FixtureDef def;
            def.isSensor = true;
            def.density = 0.f;
            def.userData.pointer = std::uintptr_t(idx) + 1;
            b2CircleShape circle;
            b2PolygonShape poly;
            if (p.kind == ColliderPrimitive::Kind::Circle) {
                if (!(p.radius > 1e-5f) || !std::isfinite(p.radius)) continue;
                circle.m_p.Set(p.center.x, p.center.y);
                circle.m_radius = p.radius;
                def.shape = &circle;
            } else {
                float area2 = 0.f;
                for (int k = 0; k < 4; ++k) {
                    const Vec2& u = p.v[k];
                    const Vec2& v = p.v[(k + 1) % 4];
                    area2 += u.x * v.y - v.x * u.y;
                }
                // Box2D rejects degenerate hulls; a flat box overlaps nothing.
                if (!(std::fabs(area2) > 1e-6f) || !std::isfinite(area2)) continue;
                b2Vec2 vs[4];
                for (int k = 0; k < 4; ++k) vs[k].Set(p.v[k].x, p.v[k].y);
                poly.Set(vs, 4);
                def.shape = &poly;
            }
            s.fx[s.nfx++] = body->CreateFixture(&def);
        }
        s.toBody = toBody;
        s.built = true;
    }

    // The collider's local space expressed in its body's frame.
    static Affine2 ToBody(const Transform* t, const b2Body* body) {
        const Affine2& m = t->localToWorld();
        const b2Transform& xf = body->GetTransform();
        float c = xf.q.c, s = xf.q.s;
        float dx = m.tx - xf.p.x, dy = m.ty - xf.p.y;
        return {c * m.a + s * m.b, -s * m.a + c * m.b, c * m.c + s * m.d, -s * m.c + c * m.d,
                c * dx + s * dy, -s * dx + c * dy};
    }

    bool Live(const ColliderSlot& s) const {
        const Collider2D* c = s.col;
        if (!c || c->IsDestroyed() || !c->enabled() || !c->gameObject()->activeInHierarchy()) return false;
        return !s.rb || (s.rb->simulated() && !s.rb->IsDestroyed());
    }

    void SyncCollider(int idx) {
        ColliderSlot& s = cols[std::size_t(idx)];
        Collider2D* c = s.col;
        Transform* t = c->transform();
        std::uint64_t sig = ChainSignature(t);
        if (s.rbEpoch != rbEpoch || s.chainSig != sig || s.body < 0) {
            ResolveBody(idx);
            ColliderSlot& r = cols[std::size_t(idx)];
            r.rbEpoch = rbEpoch;
            r.chainSig = sig;
        }
        ColliderSlot& cs = cols[std::size_t(idx)];
        if (!Live(cs)) {
            if (cs.nfx > 0 || cs.built) DestroyFixtures(cs);
            return;
        }
        BodySlot& b = bodies[std::size_t(cs.body)];
        if (cs.ownBody && b.tver != t->version()) PushTransform(b);
        int layer = ClampLayer(c->gameObject()->layer());
        bool filterChanged = layer != cs.layer || cs.filterEpoch != g_filterEpoch;
        cs.layer = layer;
        cs.filterEpoch = g_filterEpoch;
        std::uint64_t tv = t->version();
        if (!cs.built || cs.geomVer != c->geometryVersion() || cs.tver != tv || cs.btver != b.tver) {
            Affine2 L = ToBody(t, b.body);
            // A broken placement keeps the last good shapes.
            if (!Finite(L)) return;
            if (!cs.built || cs.geomVer != c->geometryVersion() || !Near(L, cs.toBody)) {
                Rebuild(idx, L);
                filterChanged = false;  // new fixtures are filtered on creation
            }
            ColliderSlot& r = cols[std::size_t(idx)];
            r.tver = tv;
            r.btver = bodies[std::size_t(r.body)].tver;
            r.geomVer = c->geometryVersion();
        }
        ColliderSlot& f = cols[std::size_t(idx)];
        if (filterChanged)
            for (int i = 0; i < f.nfx; ++i) f.fx[i]->Refilter();
    }

    void Sync() {
        W();
        for (auto& b : bodies) {
            if (!b.rb) continue;
            b2BodyType type = TypeFor(b.rb);
            if (b.body->GetType() != type) {
                b.body->SetType(type);
                b.body->SetAwake(true);
            }
            if (b.tver != b.t->version()) PushTransform(b);
        }
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (cols[i].col) SyncCollider(int(i));
    }

    void RegisterRb(Rigidbody2D* rb) {
        if (rb->slot_ >= 0) return;
        rb->slot_ = CreateBody(TypeFor(rb), rb->transform(), rb);
        ++rbEpoch;
    }

    // --- events

    Collider2D* ColliderOf(std::uint32_t slot, std::uint32_t gen) const {
        const ColliderSlot& s = cols[slot];
        return s.gen == gen ? s.col : s.dead;
    }

    // Exits for entered pairs that lost a collider to destruction.
    void CollectDeathExits() {
        pendingDeaths = false;
        for (auto& p : pairs) {
            if (!p.entered || (Valid(p.a, p.genA) && Valid(p.b, p.genB))) continue;
            Collider2D* ca = ColliderOf(p.a, p.genA);
            Collider2D* cb = ColliderOf(p.b, p.genB);
            p.entered = false;
            if (ca && cb) events.push_back({p.a, p.genA, p.b, p.genB, ca, cb, Kind::Exit});
        }
    }

    void DeliverDeathExits() {
        if (delivering || !world) return;
        while (pendingDeaths) {
            events.clear();
            CollectDeathExits();
            Deliver();
        }
        events.clear();
    }

    void BuildEvents() {
        events.clear();
        if (pendingDeaths) CollectDeathExits();
        for (std::size_t i = 0; i < pairs.size();) {
            Pair& p = pairs[i];
            bool alive = Valid(p.a, p.genA) && Valid(p.b, p.genB);
            if (p.count > 0 && alive) {
                events.push_back({p.a, p.genA, p.b, p.genB, cols[p.a].col, cols[p.b].col,
                                  p.entered ? Kind::Stay : Kind::Enter});
                p.entered = true;
                ++i;
                continue;
            }
            if (p.entered && alive)
                events.push_back({p.a, p.genA, p.b, p.genB, cols[p.a].col, cols[p.b].col, Kind::Exit});
            pairIndex.Erase(PairKey(p.a, p.b));
            if (i + 1 != pairs.size()) {
                pairs[i] = pairs.back();
                pairIndex.Set(PairKey(pairs[i].a, pairs[i].b), std::uint32_t(i));
            }
            pairs.pop_back();
        }
        // Slots freed since the last update may be reused now that no pair refers to them.
        for (int idx : limboCols) cols[std::size_t(idx)].dead = nullptr;
        freeCols.insert(freeCols.end(), limboCols.begin(), limboCols.end());
        limboCols.clear();
    }

    bool Valid(std::uint32_t slot, std::uint32_t gen) const {
        return slot < cols.size() && cols[slot].col && cols[slot].gen == gen;
    }

    bool StillDeliverable(const Event& e) const {
        if (e.kind == Kind::Exit) return true;  // each side's receivers are checked one by one
        if (!Valid(e.a, e.genA) || !Valid(e.b, e.genB)) return false;
        return Live(cols[e.a]) && Live(cols[e.b]);
    }

    void Send(const Event& e, bool aSide) {
        std::uint32_t self = aSide ? e.a : e.b;
        Collider2D* me = aSide ? e.ca : e.cb;
        Collider2D* other = aSide ? e.cb : e.ca;
        GameObject* go = me->gameObject();
        if (!go) return;
        Rigidbody2D* rb = Valid(self, aSide ? e.genA : e.genB) ? cols[self].rb : nullptr;
        std::size_t base = scratch.size();
        for (auto& c : go->components())
            if (c->IsBehaviour()) scratch.push_back(c.get());
        if (rb && !rb->IsDestroyed() && rb->gameObject() != go)
            for (auto& c : rb->gameObject()->components())
                if (c->IsBehaviour()) scratch.push_back(c.get());
        for (std::size_t i = base; i < scratch.size(); ++i) {
            if (!StillDeliverable(e)) break;
            Component* r = scratch[i];
            if (r->IsDestroyed() || !r->isActiveAndEnabled()) continue;
            switch (e.kind) {
                case Kind::Enter: r->OnTriggerEnter2D(other); break;
                case Kind::Stay: r->OnTriggerStay2D(other); break;
                case Kind::Exit: r->OnTriggerExit2D(other); break;
            }
        }
        scratch.resize(base);
    }

    void Deliver() {
        delivering = true;
        for (std::size_t i = 0; i < events.size(); ++i) {
            Event e = events[i];
            if (!StillDeliverable(e)) continue;
            Send(e, true);
            if (StillDeliverable(e)) Send(e, false);
        }
        delivering = false;
    }

    void Clear() {
        for (auto& s : cols)
            if (s.col) s.col->slot_ = -1;
        for (auto& b : bodies)
            if (b.rb) b.rb->slot_ = -1;
        cols.clear();
        freeCols.clear();
        limboCols.clear();
        bodies.clear();
        freeBodies.clear();
        pairs.clear();
        pairIndex.Clear();
        events.clear();
        scratch.clear();
        world.reset();
        ++rbEpoch;
        delivering = false;
        pendingDeaths = false;
    }
};

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: components may outlive static destruction order at exit.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    ResetLayerMatrix();
    impl_->pairIndex.Reserve(1024);
    FrameLoop::AddHook(FramePhase::Physics, [this] { Simulate(); });
    // Exits for colliders destroyed during the frame go out after the deferred destroys, while
    // the destroyed colliders' memory is still parked (it is released right after this phase;
    // a collider released before its exit went out is forgotten and its pairs end silently).
    FrameLoop::AddHook(FramePhase::FrameEnd, [this] { impl_->DeliverDeathExits(); },
                       std::numeric_limits<int>::max());
    World::AddResetListener([this] { Reset(); });
}

void PhysicsWorld::Reset() {
    impl_->Clear();
    ResetLayerMatrix();
}

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (rb->IsDestroyed()) return;
    impl_->RegisterRb(rb);
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    auto& m = *impl_;
    int idx = rb->slot_;
    if (idx < 0 || std::size_t(idx) >= m.bodies.size() || m.bodies[std::size_t(idx)].rb != rb) {
        rb->slot_ = -1;
        return;
    }
    auto& attached = m.bodies[std::size_t(idx)].attached;
    while (!attached.empty()) m.DetachFromBody(attached.back());
    m.DestroyBody(idx);
    rb->slot_ = -1;
    ++m.rbEpoch;
}

void PhysicsWorld::Register(Collider2D* c) {
    auto& m = *impl_;
    if (c->slot_ >= 0 || c->IsDestroyed()) return;
    int idx;
    if (!m.freeCols.empty()) {
        idx = m.freeCols.back();
        m.freeCols.pop_back();
    } else {
        idx = int(m.cols.size());
        m.cols.emplace_back();
    }
    ColliderSlot& s = m.cols[std::size_t(idx)];
    std::uint32_t gen = s.gen;
    s = ColliderSlot{};
    s.gen = gen;
    s.col = c;
    c->slot_ = idx;
}

void PhysicsWorld::Unregister(Collider2D* c) {
    auto& m = *impl_;
    int idx = c->slot_;
    c->slot_ = -1;
    if (idx < 0 || std::size_t(idx) >= m.cols.size() || m.cols[std::size_t(idx)].col != c) return;
    m.DetachFromBody(idx);
    ColliderSlot& s = m.cols[std::size_t(idx)];
    s.dead = c;
    c->lastSlot_ = idx;
    s.col = nullptr;
    m.pendingDeaths = true;
    ++s.gen;
    m.limboCols.push_back(idx);
}

void PhysicsWorld::Forget(Collider2D* c) {
    auto& cols = impl_->cols;
    int idx = c->lastSlot_;
    c->lastSlot_ = -1;
    if (idx >= 0 && std::size_t(idx) < cols.size() && cols[std::size_t(idx)].dead == c) cols[std::size_t(idx)].dead = nullptr;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::Simulate() {
    auto& m = *impl_;
    if (m.delivering) return;
    if (m.cols.empty() && m.pairs.empty()) return;
    m.Sync();
    // Bodies are placed, not integrated: update the broad phase and the contacts directly
    // instead of running the solver.
    b2ContactManager& cm = m.CM();
    cm.FindNewContacts();
    cm.Collide();
    m.BuildEvents();
    m.Deliver();
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (a->slot_ < 0 || b->slot_ < 0) return false;
    const std::uint32_t* at = impl_->pairIndex.Find(PairKey(std::uint32_t(a->slot_), std::uint32_t(b->slot_)));
    return at && impl_->pairs[*at].count > 0;
}

void PhysicsWorld::LayerMatrixChanged() { ++g_filterEpoch; }

std::size_t PhysicsWorld::BodyCount() const { return impl_->world ? std::size_t(impl_->world->GetBodyCount()) : 0; }
std::size_t PhysicsWorld::TouchingPairCount() const {
    std::size_t n = 0;
    for (auto& p : impl_->pairs) n += p.count > 0;
    return n;
}

// --- Physics2D

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Instance();  // make sure the matrix is initialised
    int a = ClampLayer(layer1), b = ClampLayer(layer2);
    if (ignore) {
        g_layerMask[a] &= ~(1u << b);
        g_layerMask[b] &= ~(1u << a);
    } else {
        g_layerMask[a] |= 1u << b;
        g_layerMask[b] |= 1u << a;
    }
    PhysicsWorld::Instance().LayerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    PhysicsWorld::Instance();
    return !((g_layerMask[ClampLayer(layer1)] >> ClampLayer(layer2)) & 1u);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    PhysicsWorld::Instance();
    return g_layerMask[ClampLayer(layer)];
}

void Physics2D::SyncTransforms() { PhysicsWorld::Instance().SyncTransforms(); }
void Physics2D::Simulate() { PhysicsWorld::Instance().Simulate(); }

namespace {

bool Candidate(PhysicsWorld::Impl& m, b2Fixture* f, std::uint32_t mask, Collider2D*& out) {
    int slot = PhysicsWorld::Impl::SlotOf(f);
    if (slot < 0 || std::size_t(slot) >= m.cols.size()) return false;
    const ColliderSlot& s = m.cols[std::size_t(slot)];
    if (!m.Live(s)) return false;
    if (!((mask >> ClampLayer(s.col->gameObject()->layer())) & 1u)) return false;
    out = s.col;
    return true;
}

struct PointQuery final : b2QueryCallback {
    PhysicsWorld::Impl* m;
    b2Vec2 p;
    std::uint32_t mask;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = nullptr;
        if (Candidate(*m, f, mask, c) && f->TestPoint(p))
            if (!best || c->instanceId() < best->instanceId()) best = c;
        return true;
    }
};

struct RayQuery final : b2RayCastCallback {
    PhysicsWorld::Impl* m;
    std::uint32_t mask;
    Collider2D* best = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.f;
    float ReportFixture(b2Fixture* f, const b2Vec2& pt, const b2Vec2& n, float frac) override {
        Collider2D* c = nullptr;
        if (!Candidate(*m, f, mask, c)) return -1.f;
        best = c;
        point = pt;
        normal = n;
        fraction = frac;
        return frac;
    }
};

Collider2D* PointQueryAt(PhysicsWorld::Impl& m, Vec2 point, std::uint32_t mask) {
    PointQuery q;
    q.m = &m;
    q.p.Set(point.x, point.y);
    q.mask = mask;
    b2AABB box;
    box.lowerBound.Set(point.x - 1e-4f, point.y - 1e-4f);
    box.upperBound.Set(point.x + 1e-4f, point.y + 1e-4f);
    m.W().QueryAABB(&q, box);
    return q.best;
}

}  // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    auto& pw = PhysicsWorld::Instance();
    pw.SyncTransforms();
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return nullptr;
    return PointQueryAt(pw.impl(), point, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    RaycastHit2D hit;
    auto& pw = PhysicsWorld::Instance();
    float len = direction.Length();
    if (!(len > 1e-12f) || !(distance >= 0.f) || !std::isfinite(origin.x) || !std::isfinite(origin.y) ||
        !std::isfinite(len))
        return hit;
    pw.SyncTransforms();
    Vec2 dir = direction / len;
    auto& m = pw.impl();
    if (Collider2D* inside = PointQueryAt(m, origin, layerMask)) {
        hit.collider = inside;
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // An endless ray reaches far beyond any play field.
    float reach = std::isfinite(distance) ? distance : 1e5f;
    if (reach <= 0.f) return hit;
    RayQuery q;
    q.m = &m;
    q.mask = layerMask;
    Vec2 end = origin + dir * reach;
    m.W().RayCast(&q, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    if (!q.best) return hit;
    hit.collider = q.best;
    hit.point = {q.point.x, q.point.y};
    hit.normal = {q.normal.x, q.normal.y};
    hit.distance = q.fraction * reach;
    hit.fraction = std::isfinite(distance) ? q.fraction : 0.f;
    return hit;
}

}  // namespace engine
