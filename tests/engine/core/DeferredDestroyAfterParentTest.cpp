#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Asks for another object's deferred destruction when it goes itself.
class DestroysOther : public Component {
public:
    Ref<GameObject> other;
    void OnDestroy() override {
        if (auto* o = other.get()) World::Destroy(o);
    }
};

}  // namespace

class DeferredDestroyAfterParent : public ovtest::WorldTest {};

// A scene unloaded at the end of a frame destroys an object whose OnDestroy asks for the deferred
// destruction of another object of the same scene: the request dies with that object instead of
// being replayed on released memory in the next frame.
TEST_F(DeferredDestroyAfterParent, RequestMadeWhileASceneUnloadsDiesWithTheObject) {
    SceneManager::RegisterScene("Unloaded", [](Scene&) {
        auto* a = GameObject::Create("A");
        auto* b = GameObject::Create("B");
        a->AddComponent<DestroysOther>()->other = b;
        return true;
    });
    SceneManager::RegisterScene("Next", [](Scene&) {
        GameObject::Create("C");
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow("Unloaded"));
    Step(1);
    SceneManager::LoadScene("Next");
    Step(1);  // unload: A asks for B, then B goes with the scene
    Step(1);  // the stale request would be replayed here
    Step(1);
    ASSERT_TRUE(GameObject::Find("C"));
    EXPECT_FALSE(GameObject::Find("B"));
}
