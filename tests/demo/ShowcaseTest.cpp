#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "demo/Showcase.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "tests/support/UiTest.h"

namespace {

using namespace engine;
using uitest::RT;

class ShowcaseTest : public uitest::UiTest {};

// The showcase scene builds headless and answers the pointer like a real screen.
TEST_F(ShowcaseTest, BuildsAndReactsToTaps) {
    demo::RegisterShowcaseScene();
    ASSERT_NE(SceneManager::LoadSceneNow("Showcase"), nullptr);
    Step(2);
    GameObject* normal = GameObject::Find("ButtonNormal");
    GameObject* disabled = GameObject::Find("ButtonDisabled");
    GameObject* clicks = GameObject::Find("Clicks");
    ASSERT_TRUE(normal && disabled && clicks);
    EXPECT_FALSE(disabled->GetComponent<Button>()->IsInteractable());
    Tap(RT(normal)->worldRect().center());
    EXPECT_EQ(clicks->GetComponent<Text>()->text(), "Clicks 1");
    Tap(RT(disabled)->worldRect().center());
    EXPECT_EQ(clicks->GetComponent<Text>()->text(), "Clicks 1");
    // The faded group is not interactable.
    GameObject* faded = GameObject::Find("ButtonFaded");
    ASSERT_NE(faded, nullptr);
    EXPECT_FALSE(faded->GetComponent<Button>()->IsInteractable());
    // Cells of the scroll view click while inside the viewport.
    GameObject* view = GameObject::Find("Viewport");
    ASSERT_NE(view, nullptr);
    Rect vr = RT(view)->worldRect();
    Tap({vr.x + 120, vr.y + 60});
    EXPECT_EQ(clicks->GetComponent<Text>()->text().rfind("Cell ", 0), 0u) << clicks->GetComponent<Text>()->text();
    // A tap on the typewriter line completes it.
    GameObject* type = GameObject::Find("Typewriter");
    ASSERT_NE(type, nullptr);
    auto* tw = type->GetComponent<TypewriterText>();
    EXPECT_FALSE(tw->isComplete());
    Tap(RT(type)->worldRect().center());
    EXPECT_TRUE(tw->isComplete());
    // Every label in the showcase fits its box on one line, in every script.
    for (const char* name : {"Japanese", "Chinese", "Korean", "Number", "Heading"}) {
        auto* t = GameObject::Find(name)->GetComponent<Text>();
        EXPECT_EQ(t->lineCount(), 1) << name;
    }
}

}  // namespace
