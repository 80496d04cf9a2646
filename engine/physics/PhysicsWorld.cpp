#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

std::uint32_t g_layerMask[Physics2D::LayerCount];

void ResetLayerMatrix() {
    for (auto& m : g_layerMask) m = Physics2D::AllLayers;
}

int ClampLayer(int l) { return (l < 0 || l >= Physics2D::LayerCount) ? 0 : l; }

enum class Kind : std::uint8_t { Enter, Stay, Exit };

constexpr std::uint32_t kNoPair = ~0u;

struct BodySlot {
    Rigidbody2D* rb = nullptr;
    // Collider slots that belong to this body; small lists from the block pool, so a new body
    // met in play takes no heap block.
    std::vector<int, BlockPoolAllocator<int>> attached;
};

// A collider's outline as Box2D shapes, in a frame that the placement rotates and moves into
// the world: the shapes are rebuilt only when scale, shear or geometry change.
struct ShapeSet {
    int n = 0;
    bool circle[3]{};
    b2CircleShape circles[3];
    b2PolygonShape polys[3];
    const b2Shape* at(int i) const { return circle[i] ? static_cast<const b2Shape*>(&circles[i]) : &polys[i]; }
};

// Two cache lines: the first holds what the pair search and the deliveries read for the other
// side of a contact, the second what only the collider's own placement needs.
struct alignas(64) ColliderSlot {
    b2AABB aabb{};
    b2Transform xf{};
    Collider2D* col = nullptr;
    Rigidbody2D* rb = nullptr;
    std::uint32_t gen = 0;
    int body = -1;  // rigid body slot; -1: a static collider of its own
    std::uint32_t firstPair = kNoPair;  // the pairs this collider found, linked through Pair::next
    bool placed = false;  // shapes and placement built at least once
    bool live = false;    // takes part in the current update
    bool isStatic = true;

    Collider2D* dead = nullptr;  // the collider last unregistered from this slot (slot in limbo)
    std::uint64_t chainSig = 0;
    std::uint64_t tver = 0;
    std::uint32_t rbEpoch = 0;
    std::uint32_t geomVer = 0;
    float sa = 1.f, sb = 0.f, sc = 0.f, sd = 1.f;  // scale and shear the shapes were built for
    b2Vec2 lastCenter{};
    int proxy = -1;  // in the tree of proxyLayer
    std::int8_t layer = 0;
    std::int8_t proxyLayer = -1;
};
static_assert(sizeof(ColliderSlot) == 128, "a collider slot is two cache lines");

// The components of a collider's object, and of its body's object when that is another one,
// that may have trigger callbacks. Rebuilt when a component list or the bodies change, or a
// listed component turned out to lack a callback.
struct Receivers {
    const GameObject* go = nullptr;  // null: to be rebuilt
    const GameObject* bodyGo = nullptr;
    const Rigidbody2D* rb = nullptr;  // the slot's body when they were built
    std::uint32_t rbEpoch = 0, goVersion = 0, bodyVersion = 0;
    std::uint8_t has = 0;  // Component::kLacksTrigger* bits of the callbacks some of them may have
    std::vector<Component*, BlockPoolAllocator<Component*>> list;
};

struct Pair {
    std::uint32_t a, b, genA, genB;
    int count;  // touching shape pairs between the two colliders
    bool entered;
    std::uint32_t seen;    // the update that last found them touching
    std::uint32_t finder;  // the slot whose look-up first found them; the pair is on its list
    std::uint32_t prev, next;
};

struct Event {
    std::uint32_t a, genA, b, genB;
    Collider2D* ca;  // kept for exits: a destroyed collider's memory lives to the frame's end
    Collider2D* cb;
    Kind kind;
};

std::uint64_t ChainSignature(const Transform* t) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Transform* p = t->parent(); p; p = p->parent()) h = (h ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(p))) * 1099511628211ull;
    return h;
}

bool Finite(const Affine2& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool Near(float u, float v) { return std::fabs(u - v) <= 1e-5f * std::max(1.f, std::max(std::fabs(u), std::fabs(v))); }

int LowestBit(std::uint32_t m) { return __builtin_ctz(m); }

// Box2D's overlap rule (b2TestOverlap: the cores closer than both radii, polygons carrying their
// skin), worked out directly when a circle is involved instead of by the general distance search.
constexpr float kOverlapSlop = 10.f * b2_epsilon;

bool CirclesOverlap(const b2CircleShape& a, const b2Transform& xa, const b2CircleShape& b, const b2Transform& xb) {
    b2Vec2 d = b2Mul(xb, b.m_p) - b2Mul(xa, a.m_p);
    float r = a.m_radius + b.m_radius + kOverlapSlop;
    return b2Dot(d, d) < r * r;
}

bool CirclePolygonOverlap(const b2CircleShape& c, const b2Transform& xc, const b2PolygonShape& p, const b2Transform& xp) {
    const b2Vec2 q = b2MulT(xp, b2Mul(xc, c.m_p));  // the centre in the polygon's frame
    const float r = c.m_radius + p.m_radius + kOverlapSlop;
    float separation = -b2_maxFloat;
    for (int i = 0; i < p.m_count; ++i) {
        float s = b2Dot(p.m_normals[i], q - p.m_vertices[i]);
        if (s > r) return false;
        separation = std::max(separation, s);
    }
    if (separation <= 0.f) return true;  // inside the core
    float best = b2_maxFloat;
    for (int i = 0; i < p.m_count; ++i) {
        const b2Vec2& u = p.m_vertices[i];
        const b2Vec2& v = p.m_vertices[i + 1 < p.m_count ? i + 1 : 0];
        b2Vec2 e = v - u, w = q - u;
        float len2 = b2Dot(e, e);
        float t = len2 > 0.f ? std::clamp(b2Dot(w, e) / len2, 0.f, 1.f) : 0.f;
        b2Vec2 gap = w - t * e;
        best = std::min(best, b2Dot(gap, gap));
    }
    return best < r * r;
}

bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    const bool ca = a->GetType() == b2Shape::e_circle, cb = b->GetType() == b2Shape::e_circle;
    if (ca && cb) return CirclesOverlap(*static_cast<const b2CircleShape*>(a), xa, *static_cast<const b2CircleShape*>(b), xb);
    if (ca) return CirclePolygonOverlap(*static_cast<const b2CircleShape*>(a), xa, *static_cast<const b2PolygonShape*>(b), xb);
    if (cb) return CirclePolygonOverlap(*static_cast<const b2CircleShape*>(b), xb, *static_cast<const b2PolygonShape*>(a), xa);
    return b2TestOverlap(a, 0, b, 0, xa, xb);
}

}  // namespace

// Contacts without an all-pairs search: every update, the layers that others query sit in
// dynamic trees (one per layer), and the colliders of the layers that query them look
// themselves up once each, with an exact shape test. Of two layers that meet, the one with
// fewer colliders sits in a tree and the other queries it; a layer that touches itself queries
// its own tree. A layer that nobody queries (shells that never touch shells) is in no tree,
// so its colliders cost one placement and one query per update. A crowd that looks itself up
// in a crowded tree does so through a grid over the tree's leaves, in the tree's order.
struct PhysicsWorld::Impl {
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    std::vector<ColliderSlot> cols;
    std::vector<ShapeSet> shapes;  // beside cols, by slot
    std::vector<Receivers> receivers;  // beside cols, by slot
    std::vector<int> freeCols, limboCols;
    std::uint32_t rbEpoch = 1;
    std::vector<Pair> pairs;
    std::vector<Event> events;
    std::vector<Component*> scratch;
    bool delivering = false;
    bool pendingDeaths = false;  // a collider was unregistered since its pairs were last looked at

    static constexpr int kLayers = Physics2D::LayerCount;
    std::unique_ptr<b2DynamicTree> trees[kLayers];
    bool filled[kLayers]{};  // the layer's tree may hold proxies
    std::vector<int> members[kLayers];  // live collider slots per layer, this update
    std::uint32_t queries[kLayers]{};   // bit M: this layer queries the tree of layer M
    signed char resident[kLayers][kLayers];  // [L][M], L < M: which of the two sits in a tree
    std::uint32_t stamp = 0;

    Impl() {
        ForgetResidents();
        for (auto& m : members) m.reserve(256);  // a busy stage's layer, without regrowth mid-play
        // Every layer's tree from the start (empty until wanted): a layer first met mid-play
        // builds no tree then.
        for (auto& t : trees) t = std::make_unique<b2DynamicTree>();
    }

    void ForgetResidents() {
        for (auto& row : resident)
            for (auto& r : row) r = -1;
    }

    // --- bodies

    int CreateBody(Rigidbody2D* rb) {
        int idx;
        if (!freeBodies.empty()) {
            idx = freeBodies.back();
            freeBodies.pop_back();
        } else {
            idx = int(bodies.size());
            bodies.emplace_back();
        }
        bodies[std::size_t(idx)].rb = rb;
        return idx;
    }

    void DestroyBody(int idx) {
        BodySlot& s = bodies[std::size_t(idx)];
        s.rb = nullptr;
        s.attached.clear();
        freeBodies.push_back(idx);
    }

    void RegisterRb(Rigidbody2D* rb) {
        if (rb->slot_ >= 0) return;
        rb->slot_ = CreateBody(rb);
        ++rbEpoch;
    }

    // --- colliders

    void DetachFromBody(int idx) {
        ColliderSlot& s = cols[std::size_t(idx)];
        if (s.body >= 0) {
            auto& list = bodies[std::size_t(s.body)].attached;
            auto it = std::find(list.begin(), list.end(), idx);
            if (it != list.end()) {
                *it = list.back();
                list.pop_back();
            }
        }
        s.body = -1;
        s.rb = nullptr;
    }

    void ResolveBody(int idx) {
        Rigidbody2D* rb = cols[std::size_t(idx)].col->attachedRigidbody();
        if (rb && rb->slot_ < 0) {
            if (rb->IsDestroyed()) rb = nullptr;
            else RegisterRb(rb);
        }
        ColliderSlot& s = cols[std::size_t(idx)];
        if (rb == s.rb && (rb ? s.body == rb->slot_ : s.body < 0)) return;
        DetachFromBody(idx);
        if (rb) {
            s.rb = rb;
            s.body = rb->slot_;
            bodies[std::size_t(rb->slot_)].attached.push_back(idx);
        }
    }

    void DestroyProxy(ColliderSlot& s) {
        if (s.proxy >= 0 && s.proxyLayer >= 0 && trees[s.proxyLayer]) trees[s.proxyLayer]->DestroyProxy(s.proxy);
        s.proxy = -1;
        s.proxyLayer = -1;
    }

    void BuildShapes(int idx, const Affine2& shape) {
        ColliderSlot& s = cols[std::size_t(idx)];
        ShapeSet& out = shapes[std::size_t(idx)];
        ColliderPrimitive prims[3];
        int n = s.col->BuildPrimitives(shape, prims);
        out.n = 0;
        for (int i = 0; i < n; ++i) {
            const auto& p = prims[i];
            int k = out.n;
            if (p.kind == ColliderPrimitive::Kind::Circle) {
                if (!(p.radius > 1e-5f) || !std::isfinite(p.radius)) continue;
                out.circles[k].m_p.Set(p.center.x, p.center.y);
                out.circles[k].m_radius = p.radius;
                out.circle[k] = true;
            } else {
                float area2 = 0.f;
                for (int j = 0; j < 4; ++j) {
                    const Vec2& u = p.v[j];
                    const Vec2& v = p.v[(j + 1) % 4];
                    area2 += u.x * v.y - v.x * u.y;
                }
                // Box2D rejects degenerate hulls; a flat box overlaps nothing.
                if (!(std::fabs(area2) > 1e-6f) || !std::isfinite(area2)) continue;
                b2Vec2 vs[4];
                for (int j = 0; j < 4; ++j) vs[j].Set(p.v[j].x, p.v[j].y);
                out.polys[k].Set(vs, 4);
                out.circle[k] = false;
            }
            ++out.n;
        }
    }

    // World placement: rotation and translation go to the Box2D transform, scale and shear
    // into the shapes.
    void Place(int idx) {
        ColliderSlot& s = cols[std::size_t(idx)];
        Transform* t = s.col->transform();
        const Affine2& m = t->localToWorld();
        // A broken placement keeps the last good one.
        if (!Finite(m)) return;
        float len = std::sqrt(m.a * m.a + m.b * m.b);
        float cs = 1.f, sn = 0.f;
        if (len > 1e-20f) {
            cs = m.a / len;
            sn = m.b / len;
        }
        float sa = cs * m.a + sn * m.b, sb = -sn * m.a + cs * m.b;
        float sc = cs * m.c + sn * m.d, sd = -sn * m.c + cs * m.d;
        std::uint32_t gv = s.col->geometryVersion();
        if (!s.placed || s.geomVer != gv || !Near(sa, s.sa) || !Near(sb, s.sb) || !Near(sc, s.sc) || !Near(sd, s.sd)) {
            BuildShapes(idx, Affine2{sa, sb, sc, sd, 0.f, 0.f});
            s.sa = sa;
            s.sb = sb;
            s.sc = sc;
            s.sd = sd;
            s.geomVer = gv;
        }
        s.xf.p.Set(m.tx, m.ty);
        s.xf.q.s = sn;
        s.xf.q.c = cs;
        const ShapeSet& sh = shapes[std::size_t(idx)];
        for (int i = 0; i < sh.n; ++i) {
            b2AABB box;
            sh.at(i)->ComputeAABB(&box, s.xf, 0);
            if (i == 0) s.aabb = box;
            else s.aabb.Combine(box);
        }
        if (sh.n == 0) s.aabb.lowerBound = s.aabb.upperBound = s.xf.p;
        s.placed = true;
        s.tver = t->version();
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
        if (s.rbEpoch != rbEpoch || s.chainSig != sig) {
            ResolveBody(idx);
            s.rbEpoch = rbEpoch;
            s.chainSig = sig;
        }
        s.live = false;
        if (!Live(s)) return;
        s.isStatic = !s.rb || s.rb->bodyType() == RigidbodyType2D::Static;
        s.layer = std::int8_t(ClampLayer(c->gameObject()->layer()));
        if (!s.placed || s.tver != t->version() || s.geomVer != c->geometryVersion()) Place(idx);
        s.live = s.placed && shapes[std::size_t(idx)].n > 0;
    }

    // Placement of every collider; the live ones listed by layer.
    void Sync() {
        for (auto& m : members) m.clear();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            ColliderSlot& s = cols[i];
            if (!s.col) continue;
            SyncCollider(int(i));
            if (s.live) members[s.layer].push_back(int(i));
            if (s.proxy >= 0 && (!s.live || s.proxyLayer != s.layer)) DestroyProxy(s);
        }
    }

    // --- broad phase

    int Resident(int l, int m) {
        signed char& r = resident[l][m];
        std::size_t nl = members[l].size(), nm = members[m].size();
        if (r < 0) {
            r = static_cast<signed char>(nl <= nm ? l : m);
        } else {
            // Only a clear change of sizes moves the tree to the other side.
            std::size_t in = r == l ? nl : nm, out = r == l ? nm : nl;
            if (in > 2 * out + 8) r = static_cast<signed char>(r == l ? m : l);
        }
        return r;
    }

    void UpdateTrees() {
        bool wanted[kLayers]{};
        for (int l = 0; l < kLayers; ++l) queries[l] = 0;
        for (int l = 0; l < kLayers; ++l) {
            if (members[l].empty()) continue;
            for (int m = l; m < kLayers; ++m) {
                if (members[m].empty() || !((g_layerMask[l] >> m) & 1u)) continue;
                if (m == l) {
                    wanted[l] = true;
                    queries[l] |= 1u << l;
                    continue;
                }
                int r = Resident(l, m);
                int q = r == l ? m : l;
                wanted[r] = true;
                queries[q] |= 1u << r;
            }
        }
        for (int l = 0; l < kLayers; ++l) {
            if (!wanted[l]) {
                // Emptied, not dropped: a tree built again later reuses its nodes. Its shape
                // depends only on what is inserted, so queries meet the same order either way.
                if (filled[l]) {
                    for (auto& s : cols)
                        if (s.proxyLayer == l) {
                            trees[l]->DestroyProxy(s.proxy);
                            s.proxy = -1;
                            s.proxyLayer = -1;
                        }
                    filled[l] = false;
                }
                continue;
            }
            filled[l] = true;
            b2DynamicTree& tree = *trees[l];
            for (int idx : members[l]) {
                ColliderSlot& s = cols[std::size_t(idx)];
                b2Vec2 c = s.aabb.GetCenter();
                if (s.proxy < 0) {
                    s.proxy = tree.CreateProxy(s.aabb, reinterpret_cast<void*>(std::uintptr_t(idx)));
                    s.proxyLayer = std::int8_t(l);
                } else {
                    // The margin grows along the way it moves, so a fast mover is not re-inserted every update.
                    tree.MoveProxy(s.proxy, s.aabb, c - s.lastCenter);
                }
                s.lastCenter = c;
            }
        }
    }

    // The pair of two colliders, on the list of whichever of them found it: most colliders have
    // none or few, and both slots are at hand when a look-up meets a collider.
    std::uint32_t FindPair(std::uint32_t a, std::uint32_t b) const {
        for (std::uint32_t side : {a, b}) {
            const std::uint32_t other = side == a ? b : a;
            for (std::uint32_t i = cols[side].firstPair; i != kNoPair; i = pairs[i].next)
                if ((pairs[i].a == side ? pairs[i].b : pairs[i].a) == other) return i;
        }
        return kNoPair;
    }

    void LinkPair(std::uint32_t i) {
        Pair& p = pairs[i];
        std::uint32_t& head = cols[p.finder].firstPair;
        p.prev = kNoPair;
        p.next = head;
        if (head != kNoPair) pairs[head].prev = i;
        head = i;
    }

    void UnlinkPair(std::uint32_t i) {
        Pair& p = pairs[i];
        if (p.prev != kNoPair) pairs[p.prev].next = p.next;
        else cols[p.finder].firstPair = p.next;
        if (p.next != kNoPair) pairs[p.next].prev = p.prev;
    }

    // Swap-removal of pair i: the last pair takes its place.
    void RemovePair(std::uint32_t i) {
        UnlinkPair(i);
        const std::uint32_t last = std::uint32_t(pairs.size() - 1);
        if (i != last) {
            pairs[i] = pairs[last];
            Pair& p = pairs[i];
            if (p.prev != kNoPair) pairs[p.prev].next = i;
            else cols[p.finder].firstPair = i;
            if (p.next != kNoPair) pairs[p.next].prev = i;
        }
        pairs.pop_back();
    }

    void Touch(std::uint32_t self, std::uint32_t other, int count) {
        const std::uint32_t at = FindPair(self, other);
        if (at != kNoPair) {
            Pair& p = pairs[at];
            p.count = count;
            p.seen = stamp;
            return;
        }
        std::uint32_t lo = std::min(self, other), hi = std::max(self, other);
        pairs.push_back({lo, hi, cols[lo].gen, cols[hi].gen, count, false, stamp, self, kNoPair, kNoPair});
        LinkPair(std::uint32_t(pairs.size() - 1));
    }

    // How many shape pairs of `self` and `other` touch (0: none, or they may not meet).
    int Contacts(int self, int other, bool ownLayer) const {
        if (other == self || (ownLayer && other < self)) return 0;
        const ColliderSlot& a = cols[std::size_t(self)];
        const ColliderSlot& b = cols[std::size_t(other)];
        if (!b.live || (a.isStatic && b.isStatic) || (a.body >= 0 && a.body == b.body)) return 0;
        if (!b2TestOverlap(a.aabb, b.aabb)) return 0;
        const ShapeSet& sa = shapes[std::size_t(self)];
        const ShapeSet& sb = shapes[std::size_t(other)];
        int n = 0;
        for (int i = 0; i < sa.n; ++i)
            for (int j = 0; j < sb.n; ++j) n += ShapesOverlap(sa.at(i), a.xf, sb.at(j), b.xf);
        return n;
    }

    struct Finder {
        Impl* m;
        const b2DynamicTree* tree;
        int self;
        bool ownLayer;
        bool QueryCallback(int32 proxy) {
            int other = int(reinterpret_cast<std::uintptr_t>(tree->GetUserData(proxy)));
            if (int n = m->Contacts(self, other, ownLayer); n > 0) m->Touch(std::uint32_t(self), std::uint32_t(other), n);
            return true;
        }
    };

    // A look-up meets a tree's leaves in the order of a walk of the whole tree, minus the
    // branches it skips; this numbers the leaves in that order.
    struct Ranker {
        Impl* m;
        const b2DynamicTree* tree;
        std::uint32_t next;
        bool QueryCallback(int32 proxy) {
            m->rank[reinterpret_cast<std::uintptr_t>(tree->GetUserData(proxy))] = next++;
            return true;
        }
    };

    // Look-ups of a crowd into a crowded tree go through a flat grid over the tree's leaves
    // instead, built each update. What a look-up finds is put in the tree's order before it is
    // touched, so the pairs come out exactly as the tree's own look-up gives them.
    struct LeafGrid {
        std::uint32_t builtAt = 0;  // the update it was built in
        float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;  // the leaves' bounds
        float sx = 0.f, sy = 0.f;                      // cells per unit
        int nx = 1, ny = 1;
        std::vector<int> start;  // by cell, into items (one past the end at nx * ny)
        std::vector<int> items;  // collider slots
        static int Cell(float f, int n) { return f > 0.f ? (f < float(n - 1) ? int(f) : n - 1) : 0; }
        int Col(float x) const { return Cell((x - x0) * sx, nx); }
        int Row(float y) const { return Cell((y - y0) * sy, ny); }
    };
    struct Hit {
        std::uint32_t rank;
        int other, count;
    };
    LeafGrid grids[kLayers];
    std::vector<std::uint32_t> rank;    // by slot: place in its tree's order this update
    std::vector<std::uint32_t> seenBy;  // by slot: the grid look-up that last met it
    std::vector<int> cursor;            // grid build scratch
    std::vector<Hit> hits;
    std::uint32_t lookup = 0;
    std::size_t gridMinimum = 32;

    static int Sides(float extent, float cell) {
        const float f = extent / cell;
        return f > 1.f ? (f < 255.f ? int(f) + 1 : 256) : 1;
    }

    void BuildGrid(int l) {
        LeafGrid& g = grids[l];
        g.builtAt = stamp;
        Ranker r{this, trees[l].get(), 0};
        const b2AABB everything{b2Vec2(-b2_maxFloat, -b2_maxFloat), b2Vec2(b2_maxFloat, b2_maxFloat)};
        trees[l]->Query(&r, everything);
        const auto& leaves = members[l];
        float x0 = b2_maxFloat, y0 = b2_maxFloat, x1 = -b2_maxFloat, y1 = -b2_maxFloat, sizes = 0.f;
        for (int idx : leaves) {
            const b2AABB& b = cols[std::size_t(idx)].aabb;
            x0 = std::min(x0, b.lowerBound.x);
            y0 = std::min(y0, b.lowerBound.y);
            x1 = std::max(x1, b.upperBound.x);
            y1 = std::max(y1, b.upperBound.y);
            sizes += std::max(b.upperBound.x - b.lowerBound.x, b.upperBound.y - b.lowerBound.y);
        }
        const float n = float(leaves.size()), w = x1 - x0, h = y1 - y0;
        // About one leaf a cell, and no cell smaller than a leaf on average.
        const float cell = std::max(std::sqrt(w * h / n), sizes / n);
        g.x0 = x0, g.y0 = y0, g.x1 = x1, g.y1 = y1;
        g.nx = cell > 0.f ? Sides(w, cell) : 1;
        g.ny = cell > 0.f ? Sides(h, cell) : 1;
        g.sx = w > 0.f ? float(g.nx) / w : 0.f;
        g.sy = h > 0.f ? float(g.ny) / h : 0.f;
        if (!std::isfinite(g.sx)) g.sx = 0.f;
        if (!std::isfinite(g.sy)) g.sy = 0.f;
        g.start.assign(std::size_t(g.nx * g.ny + 1), 0);
        for (int idx : leaves) {
            const b2AABB& b = cols[std::size_t(idx)].aabb;
            for (int y = g.Row(b.lowerBound.y), ye = g.Row(b.upperBound.y); y <= ye; ++y)
                for (int x = g.Col(b.lowerBound.x), xe = g.Col(b.upperBound.x); x <= xe; ++x) ++g.start[std::size_t(y * g.nx + x + 1)];
        }
        for (std::size_t c = 1; c < g.start.size(); ++c) g.start[c] += g.start[c - 1];
        g.items.resize(std::size_t(g.start.back()));
        cursor.assign(g.start.begin(), g.start.end() - 1);
        for (int idx : leaves) {
            const b2AABB& b = cols[std::size_t(idx)].aabb;
            for (int y = g.Row(b.lowerBound.y), ye = g.Row(b.upperBound.y); y <= ye; ++y)
                for (int x = g.Col(b.lowerBound.x), xe = g.Col(b.upperBound.x); x <= xe; ++x)
                    g.items[std::size_t(cursor[std::size_t(y * g.nx + x)]++)] = idx;
        }
    }

    void GridQuery(const LeafGrid& g, int self, bool ownLayer) {
        const b2AABB& a = cols[std::size_t(self)].aabb;
        if (a.upperBound.x < g.x0 || a.lowerBound.x > g.x1 || a.upperBound.y < g.y0 || a.lowerBound.y > g.y1) return;
        if (++lookup == 0) {
            std::fill(seenBy.begin(), seenBy.end(), 0u);
            lookup = 1;
        }
        hits.clear();
        for (int y = g.Row(a.lowerBound.y), ye = g.Row(a.upperBound.y); y <= ye; ++y)
            for (int x = g.Col(a.lowerBound.x), xe = g.Col(a.upperBound.x); x <= xe; ++x) {
                const std::size_t cell = std::size_t(y * g.nx + x);
                for (int at = g.start[cell], end = g.start[cell + 1]; at < end; ++at) {
                    const int other = g.items[std::size_t(at)];
                    if (seenBy[std::size_t(other)] == lookup) continue;
                    seenBy[std::size_t(other)] = lookup;
                    if (int n = Contacts(self, other, ownLayer); n > 0) hits.push_back({rank[std::size_t(other)], other, n});
                }
            }
        // Few a look-up: in the tree's order by insertion.
        for (std::size_t i = 1; i < hits.size(); ++i)
            for (std::size_t j = i; j > 0 && hits[j].rank < hits[j - 1].rank; --j) std::swap(hits[j], hits[j - 1]);
        for (const Hit& h : hits) Touch(std::uint32_t(self), std::uint32_t(h.other), h.count);
    }

    void FindPairs() {
        ++stamp;
        rank.resize(cols.size());
        seenBy.resize(cols.size());
        for (int q = 0; q < kLayers; ++q) {
            for (std::uint32_t mask = queries[q]; mask; mask &= mask - 1) {
                int l = LowestBit(mask);
                const bool own = l == q;
                if (members[l].size() >= gridMinimum && members[q].size() >= gridMinimum) {
                    if (grids[l].builtAt != stamp) BuildGrid(l);
                    for (int idx : members[q]) GridQuery(grids[l], idx, own);
                    continue;
                }
                Finder f{this, trees[l].get(), 0, own};
                for (int idx : members[q]) {
                    f.self = idx;
                    trees[l]->Query(&f, cols[std::size_t(idx)].aabb);
                }
            }
        }
        for (auto& p : pairs)
            if (p.seen != stamp) p.count = 0;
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
        if (delivering) return;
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
            RemovePair(std::uint32_t(i));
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

    static void CollectReceivers(const GameObject* g, Receivers& r) {
        for (auto& c : g->components()) {
            const std::uint8_t has = Component::kLacksTriggers & ~c->lacksTriggers();
            if (!has || !c->IsBehaviour()) continue;
            r.list.push_back(c.get());
            r.has |= has;
        }
    }

    const Receivers& ReceiversOf(std::uint32_t slot, const GameObject* go, const GameObject* bodyGo) {
        Receivers& r = receivers[slot];
        r.rb = cols[slot].rb;
        if (r.go == go && r.bodyGo == bodyGo && r.rbEpoch == rbEpoch && r.goVersion == go->componentsVersion() &&
            (!bodyGo || r.bodyVersion == bodyGo->componentsVersion()))
            return r;
        r.go = go;
        r.bodyGo = bodyGo;
        r.rbEpoch = rbEpoch;
        r.goVersion = go->componentsVersion();
        r.bodyVersion = bodyGo ? bodyGo->componentsVersion() : 0;
        r.has = 0;
        r.list.clear();
        // At most one growth for a new slot, not one per doubling.
        r.list.reserve(go->components().size() + (bodyGo ? bodyGo->components().size() : 0));
        CollectReceivers(go, r);
        if (bodyGo) CollectReceivers(bodyGo, r);
        return r;
    }

    void Send(const Event& e, bool aSide) {
        std::uint32_t self = aSide ? e.a : e.b;
        Collider2D* me = aSide ? e.ca : e.cb;
        Collider2D* other = aSide ? e.cb : e.ca;
        // Only the components that may have this callback (the others learnt they have none).
        const std::uint8_t kind = e.kind == Kind::Enter  ? Component::kLacksTriggerEnter
                                  : e.kind == Kind::Stay ? Component::kLacksTriggerStay
                                                         : Component::kLacksTriggerExit;
        const bool valid = Valid(self, aSide ? e.genA : e.genB);
        std::size_t base = scratch.size();
        if (valid) {
            // A collider's object and its body's object never change, so receivers built for the
            // same body since the bodies last changed name both: neither the collider nor a body
            // on the same object is read.
            Rigidbody2D* rb = cols[self].rb;
            const Receivers& known = receivers[self];
            const GameObject* go;
            const GameObject* bodyGo;
            if (known.go && known.rb == rb && known.rbEpoch == rbEpoch) {
                go = known.go;
                bodyGo = known.bodyGo && !rb->IsDestroyed() ? known.bodyGo : nullptr;
            } else {
                go = me->gameObject();
                if (!go) return;
                bodyGo = rb && !rb->IsDestroyed() && rb->gameObject() != go ? rb->gameObject() : nullptr;
            }
            const Receivers& r = ReceiversOf(self, go, bodyGo);
            if (!(r.has & kind)) return;
            scratch.insert(scratch.end(), r.list.begin(), r.list.end());
        } else {
            GameObject* go = me->gameObject();
            if (!go) return;
            // The exit of a destroyed collider: its own object's components.
            for (auto& c : go->components())
                if (!(c->lacksTriggers() & kind) && c->IsBehaviour()) scratch.push_back(c.get());
        }
        bool learnt = false;
        for (std::size_t i = base; i < scratch.size(); ++i) {
            if (!StillDeliverable(e)) break;
            Component* r = scratch[i];
            if ((r->lacksTriggers() & kind) || r->IsDestroyed() || !r->isActiveAndEnabled()) continue;
            switch (e.kind) {
                case Kind::Enter: r->OnTriggerEnter2D(other); break;
                case Kind::Stay: r->OnTriggerStay2D(other); break;
                case Kind::Exit: r->OnTriggerExit2D(other); break;
            }
            learnt |= (r->lacksTriggers() & kind) != 0;
        }
        scratch.resize(base);
        // A component that turned out to lack the callback leaves the list.
        if (learnt && Valid(self, aSide ? e.genA : e.genB)) receivers[self].go = nullptr;
    }

    void Deliver() {
        delivering = true;
        for (std::size_t i = 0; i < events.size(); ++i) {
            // The slots of an event a few ahead are asked for now: they lie all over the tables.
            if (i + 8 < events.size()) {
                const Event& ahead = events[i + 8];
                __builtin_prefetch(&cols[ahead.a]);
                __builtin_prefetch(&cols[ahead.b]);
                __builtin_prefetch(&receivers[ahead.a]);
                __builtin_prefetch(&receivers[ahead.b]);
            }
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
        shapes.clear();
        receivers.clear();
        freeCols.clear();
        limboCols.clear();
        bodies.clear();
        freeBodies.clear();
        pairs.clear();
        events.clear();
        scratch.clear();
        for (auto& t : trees) t = std::make_unique<b2DynamicTree>();
        for (auto& f : filled) f = false;
        for (auto& m : members) m.clear();
        for (auto& q : queries) q = 0;
        ForgetResidents();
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
        m.shapes.emplace_back();
        m.receivers.emplace_back();
    }
    m.receivers[std::size_t(idx)].go = nullptr;
    ColliderSlot& s = m.cols[std::size_t(idx)];
    std::uint32_t gen = s.gen;
    s = ColliderSlot{};
    s.gen = gen;
    s.col = c;
    m.shapes[std::size_t(idx)].n = 0;
    c->slot_ = idx;
}

void PhysicsWorld::Unregister(Collider2D* c) {
    auto& m = *impl_;
    int idx = c->slot_;
    c->slot_ = -1;
    if (idx < 0 || std::size_t(idx) >= m.cols.size() || m.cols[std::size_t(idx)].col != c) return;
    m.DetachFromBody(idx);
    ColliderSlot& s = m.cols[std::size_t(idx)];
    m.DestroyProxy(s);
    s.dead = c;
    c->lastSlot_ = idx;
    s.col = nullptr;
    s.live = false;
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
    m.UpdateTrees();
    m.FindPairs();
    m.BuildEvents();
    m.Deliver();
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (a->slot_ < 0 || b->slot_ < 0) return false;
    const std::uint32_t at = impl_->FindPair(std::uint32_t(a->slot_), std::uint32_t(b->slot_));
    return at != kNoPair && impl_->pairs[at].count > 0;
}

void PhysicsWorld::LayerMatrixChanged() {}

std::size_t PhysicsWorld::BodyCount() const {
    std::size_t n = 0;
    for (auto& b : impl_->bodies) n += b.rb != nullptr;
    for (auto& s : impl_->cols) n += s.col && !s.rb && s.placed;
    return n;
}

std::size_t PhysicsWorld::TouchingPairCount() const {
    std::size_t n = 0;
    for (auto& p : impl_->pairs) n += p.count > 0;
    return n;
}

void PhysicsWorld::SetGridMinimum(std::size_t colliders) { impl_->gridMinimum = colliders; }
std::size_t PhysicsWorld::GridMinimum() const { return impl_->gridMinimum; }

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

// The collider taking part with the lowest instance id whose outline holds the point.
Collider2D* PointQueryAt(PhysicsWorld::Impl& m, Vec2 point, std::uint32_t mask) {
    b2Vec2 p(point.x, point.y);
    Collider2D* best = nullptr;
    for (std::size_t i = 0; i < m.cols.size(); ++i) {
        const ColliderSlot& s = m.cols[i];
        if (!s.live || !((mask >> s.layer) & 1u)) continue;
        if (p.x < s.aabb.lowerBound.x || p.y < s.aabb.lowerBound.y || p.x > s.aabb.upperBound.x || p.y > s.aabb.upperBound.y)
            continue;
        const ShapeSet& sh = m.shapes[i];
        for (int k = 0; k < sh.n; ++k)
            if (sh.at(k)->TestPoint(s.xf, p)) {
                if (!best || s.col->instanceId() < best->instanceId()) best = s.col;
                break;
            }
    }
    return best;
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
    Vec2 end = origin + dir * reach;
    b2RayCastInput in;
    in.p1.Set(origin.x, origin.y);
    in.p2.Set(end.x, end.y);
    in.maxFraction = 1.f;
    b2AABB seg;
    seg.lowerBound = b2Min(in.p1, in.p2);
    seg.upperBound = b2Max(in.p1, in.p2);
    float best = 2.f;
    b2Vec2 normal(0.f, 0.f);
    for (std::size_t i = 0; i < m.cols.size(); ++i) {
        const ColliderSlot& s = m.cols[i];
        if (!s.live || !((layerMask >> s.layer) & 1u) || !b2TestOverlap(seg, s.aabb)) continue;
        const ShapeSet& sh = m.shapes[i];
        for (int k = 0; k < sh.n; ++k) {
            b2RayCastOutput out;
            if (!sh.at(k)->RayCast(&out, in, s.xf, 0) || !(out.fraction < best)) continue;
            best = out.fraction;
            normal = out.normal;
            hit.collider = s.col;
        }
    }
    if (!hit.collider) return hit;
    hit.point = origin + dir * (best * reach);
    hit.normal = {normal.x, normal.y};
    hit.distance = best * reach;
    hit.fraction = std::isfinite(distance) ? best : 0.f;
    return hit;
}

}  // namespace engine
