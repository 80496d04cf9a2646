#include "app/PilotStory.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/PilotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/scenario/ScenarioEvent.h"
#include "game/scenario/ScenarioText.h"

namespace ov {

namespace {

// A line a player can read: on screen, fully typed.
const engine::Text* ReadableLine(bool showing, const engine::Text* text, const engine::TypewriterText* typing) {
    if (!showing || !text || text->text().empty()) return nullptr;
    if (typing && !typing->isComplete()) return nullptr;
    return text;
}

}  // namespace

bool PilotStory::Think(PilotHands& hands, int frame) {
    const engine::Text* line = nullptr;
    if (auto* story = engine::FindObjectOfType<App::Scenario::ScenarioEvent>()) {
        line = ReadableLine(story->IsShowingText(), story->_Text.get(), story->_Anim.get());
    } else if (auto* balloon = engine::FindObjectOfType<App::Scenario::ScenarioText>();
               balloon && balloon->isActiveAndEnabled()) {
        // A balloon that is fading away needs no tap (another would only hold it up).
        auto* group = balloon->_CanvasGroup.get();
        const bool shown = !group || group->alpha() > 0.99f;
        line = ReadableLine(shown, balloon->_Text.get(), balloon->_Anim.get());
    } else {
        line_.clear();
        return false;
    }
    if (hands.down()) hands.Release();
    if (!line) {
        readUntil_ = -1;  // panels fading, or the line still typing: wait for it
        return true;
    }
    if (line->text() != line_ || readUntil_ < 0) {
        line_ = line->text();
        // Half a second, then about forty characters a second.
        readUntil_ = frame + 30 + static_cast<int>(line_.size()) * 3 / 2;
        return true;
    }
    if (frame < readUntil_) return true;
    // With OV_STORY_SHOTS=DIR (a window run), a screenshot of every line as it is tapped away.
    if (const char* dir = std::getenv("OV_STORY_SHOTS")) {
        char name[48];
        std::snprintf(name, sizeof name, "/story-%06d.png", frame);
        engine::Renderer::RequestScreenshot(std::string(dir) + name, -1);
    }
    hands.Tap({540.f, 700.f}, 3);
    readUntil_ = -1;
    if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d read \"%s\"\n", frame, line_.c_str());
    return true;
}

}  // namespace ov
