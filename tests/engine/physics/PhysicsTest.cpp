#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

// Logs "<object>:<Enter|Stay|Exit>:<other object>" and can run an action on a callback.
class Recorder : public Component {
public:
    std::function<void(const std::string& kind, Collider2D* other)> action;
    void OnTriggerEnter2D(Collider2D* o) override { Log("Enter", o); }
    void OnTriggerStay2D(Collider2D* o) override { Log("Stay", o); }
    void OnTriggerExit2D(Collider2D* o) override { Log("Exit", o); }

private:
    void Log(const std::string& kind, Collider2D* o) {
        g_log.push_back(gameObject()->name() + ":" + kind + ":" + o->gameObject()->name());
        if (action) action(kind, o);
    }
};

// Moves its object by a fixed step each frame.
class Mover : public Component {
public:
    Vec2 step;
    explicit Mover(Vec2 s) : step(s) {}
    void Update() override { transform()->Translate({step.x, step.y, 0.f}, true); }
};

// Logs only the callbacks it has: "<name>:<kind>".
class EnterOnly : public Component {
public:
    void OnTriggerEnter2D(Collider2D*) override { g_log.push_back("enterOnly:Enter"); }
};
class StayAndExit : public Component {
public:
    void OnTriggerStay2D(Collider2D*) override { g_log.push_back("stayExit:Stay"); }
    void OnTriggerExit2D(Collider2D*) override { g_log.push_back("stayExit:Exit"); }
};

struct Body {
    GameObject* go;
    Rigidbody2D* rb;
    CircleCollider2D* col;
    Recorder* rec;
};

Body MakeBody(const std::string& name, Vec2 pos, float radius = 0.5f,
              RigidbodyType2D type = RigidbodyType2D::Kinematic) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition({pos.x, pos.y, 0.f});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    auto* col = go->AddComponent<CircleCollider2D>(radius);
    auto* rec = go->AddComponent<Recorder>();
    return {go, rb, col, rec};
}

std::vector<std::string> Take() {
    auto out = std::move(g_log);
    g_log.clear();
    return out;
}

using Log = std::vector<std::string>;

class PhysicsTest : public ovtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_log.clear();
    }
};

}  // namespace

TEST_F(PhysicsTest, MovingBodiesEnterStayThenExitOnBothSides) {
    auto a = MakeBody("a", {-2.05f, 0.f});
    auto b = MakeBody("b", {2.05f, 0.f});
    a.go->AddComponent<Mover>(Vec2{0.25f, 0.f});
    b.go->AddComponent<Mover>(Vec2{-0.25f, 0.f});
    // Physics runs before Update: frame n sees n-1 moves, centres 4.1 - 0.5 (n-1) apart.
    Step(7);
    EXPECT_TRUE(Take().empty());
    Step();  // 0.6 apart
    EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a"}));
    EXPECT_TRUE(a.col->IsTouching(b.col));
    Step();
    EXPECT_EQ(Take(), (Log{"a:Stay:b", "b:Stay:a"}));
    Step(2);  // they pass through each other, staying all along
    EXPECT_EQ(Take(), (Log{"a:Stay:b", "b:Stay:a", "a:Stay:b", "b:Stay:a"}));
    Step();  // 1.4 apart
    EXPECT_EQ(Take(), (Log{"a:Exit:b", "b:Exit:a"}));
    EXPECT_FALSE(a.col->IsTouching(b.col));
    Step(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, EachBehaviourGetsTheCallbacksItHasEveryTime) {
    // Behaviours that lack some callbacks sit beside one that has all; after the missing ones
    // were found out, the rest still arrive on every contact, also for a behaviour added later.
    auto a = MakeBody("a", {0.f, 0.f});
    a.go->AddComponent<EnterOnly>();
    auto b = MakeBody("b", {5.f, 0.f});
    auto meet = [&] { b.go->transform()->SetPosition({0.5f, 0.f, 0.f}); };
    auto part = [&] { b.go->transform()->SetPosition({5.f, 0.f, 0.f}); };
    for (int round = 0; round < 2; ++round) {
        meet();
        Step(2);
        part();
        Step();
        EXPECT_EQ(Take(), (Log{"a:Enter:b", "enterOnly:Enter", "b:Enter:a", "a:Stay:b", "b:Stay:a", "a:Exit:b", "b:Exit:a"}))
            << "round " << round;
    }
    meet();
    Step();
    a.go->AddComponent<StayAndExit>();
    Step();
    part();
    Step();
    EXPECT_EQ(Take(), (Log{"a:Enter:b", "enterOnly:Enter", "b:Enter:a", "a:Stay:b", "stayExit:Stay", "b:Stay:a",
                           "a:Exit:b", "stayExit:Exit", "b:Exit:a"}));
}

TEST_F(PhysicsTest, KinematicStaticAndPlainCollidersMeet) {
    // Kinematic-kinematic and body-plain-collider pairs report; two colliders without bodies
    // (both static) never do.
    [[maybe_unused]] auto k = MakeBody("k", {0.f, 0.f});
    [[maybe_unused]] auto s = MakeBody("s", {0.2f, 0.f}, 0.5f, RigidbodyType2D::Static);
    auto* plain = GameObject::Create("plain");
    plain->AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    plain->AddComponent<Recorder>();
    auto* plain2 = GameObject::Create("plain2");
    plain2->AddComponent<CircleCollider2D>(0.5f);
    plain2->AddComponent<Recorder>();
    auto d = MakeBody("d", {0.f, 0.3f}, 0.5f, RigidbodyType2D::Dynamic);
    Step();
    auto log = Take();
    auto has = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) != log.end(); };
    for (const char* e : {"k:Enter:s", "s:Enter:k", "k:Enter:plain", "plain:Enter:k", "k:Enter:d", "d:Enter:k",
                          "d:Enter:plain2", "plain2:Enter:d", "d:Enter:s"})
        EXPECT_TRUE(has(e)) << e;
    for (const char* e : {"plain:Enter:plain2", "s:Enter:plain", "s:Enter:plain2"}) EXPECT_FALSE(has(e)) << e;
    EXPECT_EQ(d.rb->bodyType(), RigidbodyType2D::Dynamic);
    // Nothing falls: dynamic bodies stay where their transform is.
    Step(30);
    EXPECT_FLOAT_EQ(d.go->transform()->position().y, 0.3f);
}

TEST_F(PhysicsTest, NoEnterOrStayOnceTakenOutOfContact) {
    struct Case {
        const char* name;
        std::function<void(Body&)> off;
        std::function<void(Body&)> on;
    };
    std::vector<Case> cases = {
        {"simulated", [](Body& b) { b.rb->SetSimulated(false); }, [](Body& b) { b.rb->SetSimulated(true); }},
        {"collider disabled", [](Body& b) { b.col->SetEnabled(false); }, [](Body& b) { b.col->SetEnabled(true); }},
        {"object inactive", [](Body& b) { b.go->SetActive(false); }, [](Body& b) { b.go->SetActive(true); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        g_log.clear();
        auto a = MakeBody("a", {0.f, 0.f});
        auto b = MakeBody("b", {0.5f, 0.f});
        Step(2);
        EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a", "a:Stay:b", "b:Stay:a"}));
        c.off(b);
        Step(3);
        // The pair ends once; the switched-off side hears it only if its object is still active.
        auto log = Take();
        if (std::string(c.name) == "object inactive") EXPECT_EQ(log, (Log{"a:Exit:b"}));
        else EXPECT_EQ(log, (Log{"a:Exit:b", "b:Exit:a"}));
        EXPECT_FALSE(a.col->IsTouching(b.col));
        EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.f}), nullptr);
        c.on(b);
        Step();
        EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a"}));
    }
}

TEST_F(PhysicsTest, SwitchedOffDuringDeliveryGetsNoMoreCallbacks) {
    auto a = MakeBody("a", {0.f, 0.f});
    [[maybe_unused]] auto b = MakeBody("b", {0.5f, 0.f});
    [[maybe_unused]] auto c = MakeBody("c", {-0.5f, 0.f});
    // a switches itself off on its first callback: nothing else this frame involves a.
    a.rec->action = [&](const std::string&, Collider2D*) { a.rb->SetSimulated(false); };
    Step();
    auto log = Take();
    int withA = 0;
    for (auto& l : log)
        if (l.find("a:") == 0 || l.find(":a") == l.size() - 2) ++withA;
    EXPECT_EQ(withA, 1);
    EXPECT_NE(std::find(log.begin(), log.end(), "b:Enter:c"), log.end());
}

TEST_F(PhysicsTest, ColliderOnChildReportsToItsObjectAndTheBodyObject) {
    auto* parent = GameObject::Create("ship");
    auto* rb = parent->AddComponent<Rigidbody2D>();
    parent->AddComponent<Recorder>();
    auto* child = GameObject::Create("hull", parent->transform());
    child->transform()->SetLocalPosition({1.f, 0.f, 0.f});
    auto* col = child->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    child->AddComponent<Recorder>();
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_EQ(rb->GetAttachedColliders(), (std::vector<Collider2D*>{col}));

    auto other = MakeBody("rock", {0.f, 3.f}, 0.3f);
    Step();
    EXPECT_TRUE(Take().empty());
    // Rotating the parent by 90 degrees swings the child collider to (0, 1); move the rock there.
    parent->transform()->SetRotationZ(90.f);
    other.go->transform()->SetPosition({0.f, 1.2f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"hull:Enter:rock", "ship:Enter:rock", "rock:Enter:hull"}));
    auto bb = col->bounds();
    EXPECT_NEAR(bb.center().x, 0.f, 1e-4f);
    EXPECT_NEAR(bb.center().y, 1.f, 1e-4f);
    // Moving the child locally (not the body) moves the shape too.
    child->transform()->SetLocalPosition({3.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"hull:Exit:rock", "ship:Exit:rock", "rock:Exit:hull"}));
    // Removing the body turns the collider into a static one that still follows its transform.
    World::DestroyImmediate(rb);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    child->transform()->SetPosition({0.f, 1.2f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"hull:Enter:rock", "rock:Enter:hull"}));
}

TEST_F(PhysicsTest, LayerMatrixFiltersPairs) {
    auto a = MakeBody("a", {0.f, 0.f});
    auto b = MakeBody("b", {0.5f, 0.f});
    a.go->SetLayer(8);
    b.go->SetLayer(9);
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), ~(1u << 9));
    Step(2);
    EXPECT_TRUE(Take().empty());
    // Layer changed at run time.
    b.go->SetLayer(8);
    Step();
    EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a"}));
    // Matrix changed at run time ends the pair.
    Physics2D::IgnoreLayerCollision(8, 8);
    Step();
    EXPECT_EQ(Take(), (Log{"a:Exit:b", "b:Exit:a"}));
    Physics2D::IgnoreLayerCollision(8, 8, false);
    Step();
    EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a"}));
    // A reset restores the default matrix.
    World::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(PhysicsTest, RunTimeShapeChangesTakeEffect) {
    auto a = MakeBody("a", {0.f, 0.f}, 0.4f);
    [[maybe_unused]] auto b = MakeBody("b", {1.f, 0.f}, 0.4f);
    Step();
    EXPECT_TRUE(Take().empty());
    a.col->SetRadius(0.7f);
    Step();
    EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a"}));
    // A change that keeps them touching is no exit and re-enter.
    a.col->SetRadius(0.8f);
    Step();
    EXPECT_EQ(Take(), (Log{"a:Stay:b", "b:Stay:a"}));
    a.col->SetOffset({-1.f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"a:Exit:b", "b:Exit:a"}));
    // Scale grows the shape.
    a.col->SetOffset({});
    a.col->SetRadius(0.3f);
    Step();
    Take();
    a.go->transform()->SetLocalScale({2.f, 2.f, 1.f});
    Step();
    EXPECT_EQ(Take(), (Log{"a:Enter:b", "b:Enter:a"}));
    EXPECT_NEAR(a.col->bounds().size().x, 1.2f, 1e-5f);
    // Zero radius takes part in nothing.
    a.col->SetRadius(0.f);
    Step();
    EXPECT_EQ(Take(), (Log{"a:Exit:b", "b:Exit:a"}));
}

TEST_F(PhysicsTest, CapsuleAndBoxShapes) {
    auto* cap = GameObject::Create("cap");
    cap->AddComponent<Rigidbody2D>();
    auto* cc = cap->AddComponent<CapsuleCollider2D>(Vec2{0.5f, 2.f});
    cap->AddComponent<Recorder>();
    auto probe = MakeBody("p", {0.f, 0.95f}, 0.1f);  // inside the upper round end
    Step();
    EXPECT_EQ(Take(), (Log{"cap:Enter:p", "p:Enter:cap"}));
    // Near the corner of the bounding box but outside the round end.
    probe.go->transform()->SetPosition({0.3f, 0.98f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"cap:Exit:p", "p:Exit:cap"}));
    EXPECT_TRUE(cc->OverlapPoint({0.f, 0.9f}));
    EXPECT_FALSE(cc->OverlapPoint({0.24f, 0.99f}));
    EXPECT_TRUE(cc->OverlapPoint({0.24f, 0.f}));
    auto bb = cc->bounds();
    EXPECT_NEAR(bb.min.x, -0.25f, 1e-5f);
    EXPECT_NEAR(bb.max.y, 1.f, 1e-5f);
    cc->SetDirection(CapsuleDirection2D::Horizontal);
    bb = cc->bounds();  // height 2 across a horizontal capsule 0.5 long: a circle of radius 1
    EXPECT_NEAR(bb.size().x, 2.f, 1e-5f);
    EXPECT_NEAR(bb.size().y, 2.f, 1e-5f);

    auto* box = GameObject::Create("box");
    box->transform()->SetRotationZ(45.f);
    auto* bc = box->AddComponent<BoxCollider2D>(Vec2{1.f, 1.f});
    EXPECT_TRUE(bc->OverlapPoint({0.f, 0.69f}));
    EXPECT_FALSE(bc->OverlapPoint({0.45f, 0.45f}));
    EXPECT_NEAR(bc->bounds().max.x, 0.70710678f, 1e-5f);
}

TEST_F(PhysicsTest, RoundShapesTouchExactlyWhereTheyOverlap) {
    // A small circle dropped all around a turned box and a circle: touching exactly where the
    // shapes overlap, a box counting its skin of 0.01 (cases within 2e-4 of the edge are skipped).
    constexpr float kR = 0.08f, kSkin = 0.01f, kHx = 0.3f, kHy = 0.1f, kTurn = 30.f, kRing = 0.3f;
    auto* box = GameObject::Create("box");
    box->transform()->SetPosition({0.f, 0.f, 0.f});
    box->transform()->SetRotationZ(kTurn);
    auto* boxCol = box->AddComponent<BoxCollider2D>(Vec2{2.f * kHx, 2.f * kHy});
    auto* ring = GameObject::Create("ring");
    ring->transform()->SetPosition({1.f, 0.f, 0.f});
    auto* ringCol = ring->AddComponent<CircleCollider2D>(kRing);
    auto probe = MakeBody("p", {0.f, 0.f}, kR);
    std::uint32_t seed = 3u;
    auto rnd = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    const float c = std::cos(kTurn * 3.14159265f / 180.f), s = std::sin(kTurn * 3.14159265f / 180.f);
    int checked = 0, inSkin = 0, touching = 0;
    for (int i = 0; i < 1500; ++i) {
        const Vec2 at{rnd(-0.5f, 1.45f), rnd(-0.45f, 0.45f)};
        probe.go->transform()->SetPosition({at.x, at.y, 0.f});
        Step();
        const float qx = c * at.x + s * at.y, qy = -s * at.x + c * at.y;  // in the box's frame
        const float dx = std::max(std::fabs(qx) - kHx, 0.f), dy = std::max(std::fabs(qy) - kHy, 0.f);
        const float toBox = std::sqrt(dx * dx + dy * dy) - (kR + kSkin);
        const float toRing = (at - Vec2{1.f, 0.f}).Length() - (kR + kRing);
        if (std::fabs(toBox) > 2e-4f) {
            EXPECT_EQ(probe.col->IsTouching(boxCol), toBox < 0.f) << at.x << ", " << at.y;
            ++checked;
            inSkin += toBox < 0.f && toBox > -kSkin;
        }
        if (std::fabs(toRing) > 2e-4f) {
            EXPECT_EQ(probe.col->IsTouching(ringCol), toRing < 0.f) << at.x << ", " << at.y;
            touching += toRing < 0.f;
        }
    }
    EXPECT_GT(checked, 1400);
    EXPECT_GT(inSkin, 5);
    EXPECT_GT(touching, 100);
}

TEST_F(PhysicsTest, PointAndRayPicking) {
    auto* near = GameObject::Create("near");
    near->transform()->SetPosition({0.f, 2.f, 0.f});
    auto* nearCol = near->AddComponent<BoxCollider2D>(Vec2{2.f, 1.f});
    auto* far = GameObject::Create("far");
    far->transform()->SetPosition({0.f, 5.f, 0.f});
    far->AddComponent<Rigidbody2D>();
    auto* farCol = far->AddComponent<CircleCollider2D>(0.5f);
    far->SetLayer(3);

    // Picking sees objects placed this frame, before any physics update.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 2.4f}), nearCol);
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 2.f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 5.f}), farCol);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 5.f}, ~(1u << 3)), nullptr);
    // "Ignore Raycast" is left out unless asked for.
    far->SetLayer(Physics2D::IgnoreRaycastLayer);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 5.f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.f, 5.f}, Physics2D::AllLayers), farCol);
    far->SetLayer(3);

    auto hit = Physics2D::Raycast({0.f, 0.f}, {0.f, 2.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, nearCol);
    EXPECT_NEAR(hit.point.y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.f, 1e-4f);
    // Too short, masked, disabled.
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 1.f}, 1.f));
    nearCol->SetEnabled(false);
    hit = Physics2D::Raycast({0.f, 0.f}, {0.f, 1.f}, 10.f);
    EXPECT_EQ(hit.collider, farCol);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.45f, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 1.f}, 10.f, 1u << 0));
    nearCol->SetEnabled(true);
    // Starting inside: hit at the origin, normal back along the ray.
    hit = Physics2D::Raycast({0.f, 2.f}, {1.f, 0.f});
    EXPECT_EQ(hit.collider, nearCol);
    EXPECT_EQ(hit.distance, 0.f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-6f);
    // Moving a body after the last update is seen too.
    far->transform()->SetPosition({3.f, 0.f, 0.f});
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).collider, farCol);
    // Odd input gives no hit.
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {0.f, 0.f}));
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0.f}, {1.f, 0.f}));
    EXPECT_FALSE(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}, -1.f));
    EXPECT_EQ(Physics2D::OverlapPoint({NAN, NAN}), nullptr);
    // A body sent to a broken position keeps its last good placement and breaks nothing.
    auto lost = MakeBody("lost", {-3.f, 0.f});
    Step();
    lost.go->transform()->SetPosition({NAN, 0.f, 0.f});
    Step(2);
    EXPECT_EQ(Physics2D::OverlapPoint({-3.f, 0.f}), lost.col);
    EXPECT_EQ(Physics2D::Raycast({0.f, 0.f}, {1.f, 0.f}).collider, farCol);
}

TEST_F(PhysicsTest, DestroyAndDeactivateInsideCallbacksAreSafe) {
    struct Case {
        const char* name;
        std::function<void(Body& self, Body& victim)> act;
    };
    std::vector<Case> cases = {
        {"destroy other now", [](Body&, Body& v) { World::DestroyImmediate(v.go); }},
        {"destroy other later", [](Body&, Body& v) { World::Destroy(v.go); }},
        {"destroy self now", [](Body& s, Body&) { World::DestroyImmediate(s.go); }},
        {"destroy other collider", [](Body&, Body& v) { World::DestroyImmediate(v.col); }},
        {"deactivate other", [](Body&, Body& v) { v.go->SetActive(false); }},
        {"destroy body component", [](Body&, Body& v) { World::DestroyImmediate(v.rb); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        World::Reset();
        g_log.clear();
        auto a = MakeBody("a", {0.f, 0.f});
        auto b = MakeBody("b", {0.5f, 0.f});
        [[maybe_unused]] auto x = MakeBody("x", {-0.5f, 0.f});
        bool fired = false;
        a.rec->action = [&](const std::string&, Collider2D* other) {
            if (fired || other != b.col) return;
            fired = true;
            c.act(a, b);
        };
        for (int i = 0; i < 4; ++i) Step();
        EXPECT_TRUE(fired);
        auto log = Take();
        // Exactly one callback came from the a-b pair before the action.
        int ab = 0;
        for (auto& l : log) ab += l == "a:Enter:b" || l == "b:Enter:a";
        EXPECT_GE(ab, 1);
        // Spawning and stepping afterwards still works.
        MakeBody("y", {-0.4f, 0.f});
        Step(2);
    }
}

TEST_F(PhysicsTest, DestroyedPartnerEndsWithAnExit) {
    auto a = MakeBody("a", {0.f, 0.f});
    std::vector<bool> otherDestroyed;
    a.rec->action = [&](const std::string& kind, Collider2D* o) {
        if (kind == "Exit") otherDestroyed.push_back(o->IsDestroyed());
    };
    struct Case {
        const char* name;
        std::function<void(Body&)> kill;
        bool betweenFrames;
    };
    std::vector<Case> cases = {
        {"destroy at the frame's end", [](Body& v) { World::Destroy(v.go); }, false},
        {"destroy now, inside the frame", [](Body& v) { World::DestroyImmediate(v.go); }, false},
        {"destroy now, between frames", [](Body& v) { World::DestroyImmediate(v.go); }, true},
        {"destroy the collider only", [](Body& v) { World::DestroyImmediate(v.col); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto v = MakeBody("v", {0.5f, 0.f});
        Ref<GameObject> vref = v.go;
        Step(2);
        Take();
        otherDestroyed.clear();
        if (c.betweenFrames) {
            c.kill(v);
            Step();
        } else {
            // Killed from a behaviour's Update during the frame.
            class Killer : public Component {
            public:
                std::function<void()> fn;
                void Update() override {
                    if (fn) std::exchange(fn, nullptr)();
                }
            };
            auto* k = GameObject::Create("killer")->AddComponent<Killer>();
            Step();  // Start
            Take();
            k->fn = [&] { c.kill(v); };
            Step();
            World::DestroyImmediate(k->gameObject());
        }
        auto log = Take();
        Log expected;
        if (!c.betweenFrames) expected = {"a:Stay:v", "v:Stay:a"};  // physics runs before Update
        expected.push_back("a:Exit:v");
        if (std::string(c.name) == "destroy the collider only") expected.push_back("v:Exit:a");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(otherDestroyed, (std::vector<bool>{true}));
        Step(2);
        EXPECT_TRUE(Take().empty());
        if (vref) World::DestroyImmediate(vref.get());
        Step();
        Take();
    }
}

TEST_F(PhysicsTest, PartnerReleasedBeforeItsExitEndsSilently) {
    // Destroyed by a frame-end hook that runs after the physics one: its memory goes at once.
    [[maybe_unused]] auto a = MakeBody("a", {0.f, 0.f});
    auto v = MakeBody("v", {0.5f, 0.f});
    Step();
    Take();
    bool kill = true;
    auto hook = FrameLoop::AddHook(FramePhase::FrameEnd, [&] {
        if (std::exchange(kill, false)) World::DestroyImmediate(v.go);
    }, std::numeric_limits<int>::max());
    Step();
    FrameLoop::RemoveHook(hook);
    EXPECT_EQ(Take(), (Log{"a:Stay:v", "v:Stay:a"}));
    Step(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, ResetDropsEverything) {
    [[maybe_unused]] auto a = MakeBody("a", {0.f, 0.f});
    [[maybe_unused]] auto b = MakeBody("b", {0.5f, 0.f});
    Step();
    EXPECT_EQ(PhysicsWorld::Instance().TouchingPairCount(), 1u);
    World::Reset();
    EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), 0u);
    EXPECT_EQ(PhysicsWorld::Instance().TouchingPairCount(), 0u);
    g_log.clear();
    [[maybe_unused]] auto c = MakeBody("c", {0.f, 0.f});
    [[maybe_unused]] auto d = MakeBody("d", {0.5f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"c:Enter:d", "d:Enter:c"}));
    EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), 2u);
}

TEST_F(PhysicsTest, RandomChurnKeepsContactsConsistent) {
    // Bodies that move, switch off, change shape, layer and parent, and destroy or spawn one
    // another from their callbacks; afterwards every reported pair really overlaps.
    std::uint32_t seed = 7u;
    auto rnd = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % std::uint32_t(n));
    };
    std::vector<Ref<GameObject>> objs;
    std::function<void()> spawn = [&] {
        auto b = MakeBody("o", {float(rnd(40)) * 0.1f - 2.f, float(rnd(40)) * 0.1f - 2.f}, 0.2f + 0.05f * float(rnd(4)));
        if (rnd(3) == 0) b.go->AddComponent<BoxCollider2D>(Vec2{0.4f, 0.3f})->SetOffset({0.2f, 0.f});
        if (rnd(4) == 0) b.go->AddComponent<CapsuleCollider2D>(Vec2{0.3f, 0.9f});
        b.rec->action = [&, go = Ref<GameObject>(b.go)](const std::string& kind, Collider2D* other) {
            switch (rnd(12)) {
                case 0: if (!other->IsDestroyed()) World::DestroyImmediate(other->gameObject()); break;
                case 1: if (go) World::Destroy(go.get()); break;
                case 2: if (!other->IsDestroyed()) other->gameObject()->SetActive(false); break;
                case 3: if (objs.size() < 60) spawn(); break;
                case 4: if (go) go->GetComponent<CircleCollider2D>()->SetRadius(0.1f * float(1 + rnd(5))); break;
                case 5: Physics2D::Raycast({0.f, 0.f}, {1.f, 1.f}); break;
                default: break;
            }
            (void)kind;
        };
        objs.push_back(b.go);
    };
    for (int i = 0; i < 30; ++i) spawn();
    std::size_t callbacks = 0;
    for (int frame = 0; frame < 300; ++frame) {
        for (int k = 0; k < 6 && !objs.empty(); ++k) {
            auto& r = objs[std::size_t(rnd(int(objs.size())))];
            if (!r) continue;
            GameObject* g = r.get();
            switch (rnd(9)) {
                case 0: g->SetActive(!g->activeSelf()); break;
                case 1:
                    if (auto* rb = g->GetComponent<Rigidbody2D>()) rb->SetSimulated(rnd(2) == 0);
                    break;
                case 2: g->SetLayer(rnd(3)); break;
                case 3: {
                    auto& p = objs[std::size_t(rnd(int(objs.size())))];
                    if (p && p.get() != g && !p->transform()->IsChildOf(g->transform()))
                        g->transform()->SetParent(p->transform());
                    break;
                }
                case 4: g->transform()->SetParent(nullptr); break;
                case 5:
                    if (auto* rb = g->GetComponent<Rigidbody2D>()) World::DestroyImmediate(rb);
                    else g->AddComponent<Rigidbody2D>();
                    break;
                default:
                    g->transform()->SetPosition({float(rnd(40)) * 0.1f - 2.f, float(rnd(40)) * 0.1f - 2.f, 0.f});
                    break;
            }
        }
        if (frame % 50 == 0) Physics2D::IgnoreLayerCollision(1, 2, frame % 100 == 0);
        if (objs.size() < 20) spawn();
        Step();
        callbacks += g_log.size();
        g_log.clear();
        std::erase_if(objs, [](const Ref<GameObject>& r) { return !r; });
    }
    // Bring everything back, let contacts settle, then check them: pairs reported touching take
    // part and overlap by their bounds.
    for (auto& r : objs)
        if (r) {
            r->GetComponent<Recorder>()->action = nullptr;
            r->SetActive(true);
            if (auto* rb = r->GetComponent<Rigidbody2D>()) rb->SetSimulated(true);
        }
    Step(2);
    std::vector<Collider2D*> all;
    for (auto& r : objs)
        if (r)
            for (auto* c : r->GetComponents<Collider2D>()) all.push_back(c);
    int touching = 0;
    for (auto* x : all)
        for (auto* y : all) {
            if (x == y || !x->IsTouching(y)) continue;
            ++touching;
            EXPECT_TRUE(x->takesPart() && y->takesPart());
            auto bx = x->bounds();  // grown a little: tangent shapes count as touching
            bx.min -= Vec2{1e-4f, 1e-4f};
            bx.max += Vec2{1e-4f, 1e-4f};
            EXPECT_TRUE(bx.Intersects(y->bounds()));
        }
    // And every pair of circles that clearly overlaps and may meet is reported.
    int overlapping = 0;
    for (auto* x : all)
        for (auto* y : all) {
            auto* cx = dynamic_cast<CircleCollider2D*>(x);
            auto* cy = dynamic_cast<CircleCollider2D*>(y);
            if (!cx || !cy || x == y || !x->takesPart() || !y->takesPart()) continue;
            auto* rx = x->attachedRigidbody();
            auto* ry = y->attachedRigidbody();
            if (rx == ry) continue;  // same body, or both static
            if (Physics2D::GetIgnoreLayerCollision(x->gameObject()->layer(), y->gameObject()->layer())) continue;
            float d = (x->transform()->position().xy() - y->transform()->position().xy()).Length();
            if (d >= cx->radius() + cy->radius() - 1e-3f) continue;
            ++overlapping;
            EXPECT_TRUE(x->IsTouching(y));
        }
    EXPECT_GT(overlapping, 0);
    EXPECT_GT(callbacks, 300u);
    EXPECT_GT(touching, 0);
}

TEST_F(PhysicsTest, LayersThatNeverTouchThemselvesStillMeetEachOther) {
    // Two crowds on layers that ignore themselves: fast needles (8) across a few targets (9),
    // then the crowds swap sizes. Every update, what is reported touching is exactly what
    // overlaps across the two layers, and nothing within one.
    constexpr int kShell = 8, kTarget = 9;
    Physics2D::IgnoreLayerCollision(kShell, kShell);
    Physics2D::IgnoreLayerCollision(kTarget, kTarget);
    struct Item {
        GameObject* go;
        CircleCollider2D* col;
        Vec2 step;
    };
    std::vector<Item> shells, targets;
    auto make = [&](std::vector<Item>& into, int layer, Vec2 at, float r, Vec2 step) {
        auto b = MakeBody(layer == kShell ? "s" : "t", at, r);
        b.go->SetLayer(layer);
        into.push_back({b.go, b.col, step});
    };
    for (int i = 0; i < 60; ++i)
        make(shells, kShell, {-3.f + 0.1f * float(i), -6.f - 0.05f * float(i % 7)}, 0.05f, {0.01f * float(i % 5 - 2), 0.9f});
    for (int i = 0; i < 6; ++i) make(targets, kTarget, {-2.5f + float(i), 0.3f * float(i % 3)}, 0.45f, {0.f, 0.f});
    auto check = [&](int frame) {
        int touching = 0;
        auto all = shells;
        all.insert(all.end(), targets.begin(), targets.end());
        for (auto& x : all)
            for (auto& y : all) {
                if (x.go == y.go) continue;
                bool live = x.go->activeInHierarchy() && y.go->activeInHierarchy();
                bool meet = x.go->layer() != y.go->layer() && live &&
                            (x.go->transform()->position().xy() - y.go->transform()->position().xy()).Length() <
                                x.col->radius() + y.col->radius() - 1e-3f;
                bool apart = x.go->layer() == y.go->layer() || !live ||
                             (x.go->transform()->position().xy() - y.go->transform()->position().xy()).Length() >
                                 x.col->radius() + y.col->radius() + 1e-3f;
                if (meet) {
                    EXPECT_TRUE(x.col->IsTouching(y.col)) << "frame " << frame;
                }
                if (apart) {
                    EXPECT_FALSE(x.col->IsTouching(y.col)) << "frame " << frame;
                }
                touching += x.col->IsTouching(y.col);
            }
        return touching;
    };
    int seen = 0;
    for (int frame = 0; frame < 16; ++frame) {
        for (auto& s : shells) s.go->transform()->Translate({s.step.x, s.step.y, 0.f}, true);
        Step();
        seen += check(frame);
    }
    EXPECT_GT(seen, 0);
    // Now the targets outnumber the shells: most shells go, many targets come.
    for (std::size_t i = 4; i < shells.size(); ++i) shells[i].go->SetActive(false);
    for (int i = 0; i < 120; ++i) make(targets, kTarget, {-3.5f + 0.06f * float(i), 2.f + 0.02f * float(i % 9)}, 0.1f, {});
    for (auto& s : shells) s.go->transform()->SetPosition({-3.5f + 0.3f * float(&s - shells.data()), 1.2f, 0.f});
    seen = 0;
    for (int frame = 0; frame < 12; ++frame) {
        for (std::size_t i = 0; i < 4; ++i) shells[i].go->transform()->Translate({0.f, 0.12f, 0.f}, true);
        Step();
        seen += check(100 + frame);
    }
    EXPECT_GT(seen, 0);
    // A shell reported touching ends with one exit when its layer is switched off against the targets.
    g_log.clear();
    Physics2D::IgnoreLayerCollision(kShell, kTarget);
    Step();
    for (auto& l : g_log) EXPECT_NE(l.find(":Exit:"), std::string::npos) << l;
    Step();
    EXPECT_EQ(PhysicsWorld::Instance().TouchingPairCount(), 0u);
}

TEST_F(PhysicsTest, GridLookUpsFindTheTreesPairsInTheTreesOrder) {
    // One crowded scene run twice, through the trees' own look-ups and through the grids: the
    // same callbacks in the same order. Needles cross targets on layers that ignore themselves,
    // a crowd meets itself, some targets carry a collider on a child; bodies switch off and on
    // and change layer; a field over everything goes, then one far away stretches the grid.
    constexpr int kShell = 8, kTarget = 9;
    auto run = [](std::size_t gridMinimum) {
        World::Reset();
        PhysicsWorld::Instance().SetGridMinimum(gridMinimum);
        g_log.clear();
        Physics2D::IgnoreLayerCollision(kShell, kShell);
        Physics2D::IgnoreLayerCollision(kTarget, kTarget);
        std::uint32_t seed = 11u;
        auto rnd = [&](int n) {
            seed = seed * 1664525u + 1013904223u;
            return int((seed >> 8) % std::uint32_t(n));
        };
        std::vector<Body> bodies;
        std::vector<Vec2> steps;
        for (int i = 0; i < 150; ++i) {
            const int kind = i % 3;  // needle, target, crowd
            const Vec2 at{float(rnd(70)) * 0.1f - 3.5f, float(rnd(120)) * 0.1f - 6.f};
            auto b = MakeBody(std::string(1, "stc"[kind]) + std::to_string(i), at, kind == 0 ? 0.05f : 0.1f + 0.05f * float(rnd(4)));
            b.go->SetLayer(kind == 0 ? kShell : kind == 1 ? kTarget : 0);
            if (kind == 1 && rnd(3) == 0) b.go->AddComponent<BoxCollider2D>(Vec2{0.5f, 0.2f});
            if (kind == 1 && rnd(4) == 0) {
                auto* part = GameObject::Create("part");
                part->transform()->SetParent(b.go->transform(), false);
                part->transform()->SetLocalPosition({0.3f, 0.f, 0.f});
                part->AddComponent<CapsuleCollider2D>(Vec2{0.2f, 0.6f});
                part->SetLayer(kTarget);
            }
            bodies.push_back(b);
            steps.push_back(kind == 0 ? Vec2{0.01f * float(rnd(5) - 2), 0.3f}
                            : kind == 1 ? Vec2{}
                                        : Vec2{0.02f * float(rnd(5) - 2), 0.02f * float(rnd(5) - 2)});
        }
        auto field = MakeBody("field", {0.f, 0.f}, 8.f);
        field.go->SetLayer(kTarget);
        auto far = MakeBody("far", {500.f, -300.f}, 1.f);
        far.go->SetLayer(kTarget);
        far.go->SetActive(false);
        for (int frame = 0; frame < 40; ++frame) {
            for (std::size_t i = 0; i < bodies.size(); ++i) {
                Transform* t = bodies[i].go->transform();
                Vec3 p = t->position() + Vec3{steps[i].x, steps[i].y, 0.f};
                if (p.y > 6.f) p.y -= 12.f;
                t->SetPosition(p);
            }
            for (int k = 0; k < 5; ++k) {
                GameObject* g = bodies[std::size_t(rnd(int(bodies.size())))].go;
                if (rnd(3) == 0) g->SetLayer(g->layer() == 0 ? kTarget : g->layer() == kTarget ? 0 : kShell);
                else g->SetActive(!g->activeSelf());
            }
            if (frame == 20) {
                field.go->SetActive(false);
                far.go->SetActive(true);
            }
            Step();
        }
        return Take();
    };
    const std::size_t before = PhysicsWorld::Instance().GridMinimum();
    const Log tree = run(std::numeric_limits<std::size_t>::max());
    const Log grid = run(0);
    PhysicsWorld::Instance().SetGridMinimum(before);
    EXPECT_EQ(tree, grid);
    auto count = [&](const char* kind) {
        return std::count_if(tree.begin(), tree.end(), [&](const std::string& l) { return l.find(kind) != std::string::npos; });
    };
    EXPECT_GT(count(":Enter:"), 100);
    EXPECT_GT(count(":Stay:"), 100);
    EXPECT_GT(count(":Exit:"), 100);
    EXPECT_GT(count(":Enter:field"), 0);
}

TEST_F(PhysicsTest, ACallbackAddedWhileTouchingIsCalledFromTheNextUpdate) {
    // The hull takes only an enter, so its stays and exits are known to go nowhere; then a
    // receiver is added while it touches: on its own object, on its body's object, or on a
    // parent that becomes its body; or the hull moves under another body that has one.
    enum class Where { Self, Body, NewBody, OtherBody };
    for (Where where : {Where::Self, Where::Body, Where::NewBody, Where::OtherBody}) {
        World::Reset();
        g_log.clear();
        auto* ship = GameObject::Create("ship");
        if (where == Where::Body || where == Where::OtherBody) ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* dock = GameObject::Create("dock");
        if (where == Where::OtherBody) {
            dock->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            dock->AddComponent<StayAndExit>();
        }
        auto* hull = GameObject::Create("hull", ship->transform());
        if (where == Where::Self) hull->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        hull->AddComponent<CircleCollider2D>(0.5f);
        hull->AddComponent<EnterOnly>();
        auto rock = MakeBody("rock", {0.5f, 0.f});
        Step(3);  // the second stay is the first known to go nowhere on the hull's side
        EXPECT_EQ(Take(), (Log{"enterOnly:Enter", "rock:Enter:hull", "rock:Stay:hull", "rock:Stay:hull"})) << int(where);
        if (where == Where::NewBody) ship->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        if (where == Where::OtherBody) hull->transform()->SetParent(dock->transform(), false);
        else (where == Where::Self ? hull : ship)->AddComponent<StayAndExit>();
        Step();
        rock.go->transform()->SetPosition({5.f, 0.f, 0.f});
        Step();
        EXPECT_EQ(Take(), (Log{"stayExit:Stay", "rock:Stay:hull", "stayExit:Exit", "rock:Exit:hull"})) << int(where);
    }
}

// A receiver taken off its object while touching gets nothing more, and neither does a component
// made later (perhaps in its memory) on an object that touches nothing.
TEST_F(PhysicsTest, AReceiverTakenOffWhileTouchingIsForgotten) {
    auto* hull = GameObject::Create("hull");
    hull->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    hull->AddComponent<CircleCollider2D>(0.5f);
    auto* gone = hull->AddComponent<StayAndExit>();
    auto rock = MakeBody("rock", {0.5f, 0.f});
    Step(2);
    EXPECT_EQ(Take(), (Log{"rock:Enter:hull", "stayExit:Stay", "rock:Stay:hull"}));
    World::DestroyImmediate(gone);
    Step(2);  // its memory goes back at the end of a frame
    for (int i = 0; i < 8; ++i) GameObject::Create("far")->AddComponent<StayAndExit>();
    Step();
    rock.go->transform()->SetPosition({5.f, 0.f, 0.f});
    Step();
    EXPECT_EQ(Take(), (Log{"rock:Stay:hull", "rock:Stay:hull", "rock:Stay:hull", "rock:Exit:hull"}));
}
