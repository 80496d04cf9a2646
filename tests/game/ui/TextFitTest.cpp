#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiExtension.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class TextFitTest : public ovtest::WorldTest {
protected:
    // A label of `width` in the authored size 60 with a TextFit, awoken and started.
    Text* FittedLabel(float width, const std::string& s) {
        World::BeginBatch();
        GameObject* canvas = ui::CreateCanvas("Canvas");
        GameObject* go = ui::CreateRect("Label", canvas->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta({width, 100});
        auto* t = go->AddComponent<Text>();
        t->SetFontSize(60);
        t->SetText(s);
        go->AddComponent<Core::UI::TextFit>()->_MinSize = 20;
        World::EndBatch(canvas);
        Step(1);
        return t;
    }
    // The size a fit of `s` at once gives.
    static int Fitted(float width, const std::string& s) {
        GameObject* go = ui::CreateRect("Measure", nullptr);
        auto* t = go->AddComponent<Text>();
        t->SetFontSize(60);
        t->SetText(s);
        const float needed = t->preferredWidth();
        return needed <= width ? 60 : std::max(20, int(60.f * width / needed));
    }
};

TEST_F(TextFitTest, ALabelKeepsTheFitOfItsLastText) {
    const std::string longer = "A MUCH LONGER STAGE NAME", shorter = "STAGE 1";
    const float width = 300;
    ASSERT_LT(Fitted(width, longer), 60);
    Text* t = FittedLabel(width, shorter);
    EXPECT_EQ(t->fontSize(), Fitted(width, shorter));
    // Shrinks for a wider text, grows back for a short one, also when set twice in a row.
    Core::UI::SetLabel(t, longer);
    EXPECT_EQ(t->fontSize(), Fitted(width, longer));
    Core::UI::SetLabel(t, shorter);
    Core::UI::SetLabel(t, longer);
    Core::UI::SetLabel(t, shorter);
    EXPECT_EQ(t->fontSize(), 60);
    // A plain text change after a fit keeps the size that fit gave.
    Core::UI::SetLabel(t, longer);
    t->SetText(shorter);
    EXPECT_EQ(t->fontSize(), Fitted(width, longer));
}

}  // namespace
