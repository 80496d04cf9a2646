/*
 * Exercises the parent-child tree of transforms: composed placement, reparenting, sibling order,
 * path lookup and inherited activity. Each test builds a small tree, changes it through setters
 * and reads the result back at once, with no frame stepped in between. Positions go through
 * ExpectNear, because rotation leaves rounding error, while parents, children and indexes are
 * compared exactly.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
class TransformTest : public ovtest::WorldTest {};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(TransformTest, WorldPlacementComposesParentTranslationRotationScale) {
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({1, 2, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // Scale applies first, then rotation, then translation: (1, 0) doubles to (2, 0), turns 90
    // degrees to (0, 2), and adding (1, 2) gives (1, 4).
    ExpectNear(c->transform()->position(), {1, 4, 0});
    EXPECT_NEAR(c->transform()->rotationZ(), 90.f, 1e-4f);
    ExpectNear(c->transform()->up(), {-1, 0, 0});
    c->transform()->SetPosition({0, 0, 0});
    // The same steps undone in reverse: (0, 0) minus (1, 2) is (-1, -2), turned back by 90 degrees
    // is (-2, 1), halved is (-1, 0.5).
    ExpectNear(c->transform()->localPosition(), {-1, 0.5f, 0});
    ExpectNear(c->transform()->InverseTransformPoint(c->transform()->TransformPoint({3, 4, 0})), {3, 4, 0});
}

TEST_F(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
    auto* a = GameObject::Create("a");
    a->transform()->SetLocalPosition({5, 0, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetLocalPosition({1, 1, 0});
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 0});
    // Keeping the world position rewrites the local one: 1 - 5 = -4.
    ExpectNear(b->transform()->localPosition(), {-4, 1, 0});
    auto* c = GameObject::Create("c");
    c->transform()->SetLocalPosition({1, 1, 0});
    c->transform()->SetParent(a->transform(), false);
    ExpectNear(c->transform()->position(), {6, 1, 0});
    // A child cannot become the parent of its own ancestor.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndPathLookup) {
    auto* p = GameObject::Create("p");
    auto* x = GameObject::Create("x", p->transform());
    auto* y = GameObject::Create("y", p->transform());
    auto* z = GameObject::Create("z", y->transform());
    EXPECT_EQ(y->transform()->GetSiblingIndex(), 1);
    y->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), y->transform());
    EXPECT_EQ(x->transform()->GetSiblingIndex(), 1);
    // Moving x to the front pushes y back to index 1.
    x->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), x->transform());
    EXPECT_EQ(p->transform()->Find("y/z"), z->transform());
    EXPECT_EQ(p->transform()->Find("y/nothing"), nullptr);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParentsAndReparenting) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c", b->transform());
    a->SetActive(false);
    // An inactive a has no effect yet, as b and c are not below it.
    EXPECT_TRUE(c->activeInHierarchy());
    b->transform()->SetParent(a->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    b->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}
