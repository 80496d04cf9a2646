/*
 * Watches the tutorial's panel, cut-outs and blocker each frame and decides whether to wait or
 * tap. Think builds a key for what is up, restarts a timer when the key changes, lifts a held
 * finger, and taps once the timer and the gap since the last tap have both run out. Text goes
 * before a cut-out when both are up. A true result keeps the screen reserved even in frames
 * without a tap.
 */
#include "app/PilotTutorial.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/PilotHands.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TypewriterText.h"
#include "game/tutorial/TutorialManager.h"

namespace ov {

namespace {
// With OV_TUTORIAL_SHOTS=DIR (a window run), a screenshot of every line and cut-out as it is tapped.
void Shot(int step, const char* what, int frame) {
    const char* dir = std::getenv("OV_TUTORIAL_SHOTS");
    if (!dir) return;
    char name[64];
    // Step 3 with what "text" at frame 120 gives /step03-text-000120.png; the leading slash joins
    // it to the folder.
    std::snprintf(name, sizeof name, "/step%02d-%s-%06d.png", step, what, frame);
    engine::Renderer::RequestScreenshot(std::string(dir) + name, -1);
}

constexpr int kReadFrames = 45;  // a moment to read a typed line
constexpr int kLookFrames = 30;  // a moment to find the highlighted button
constexpr int kTapGap = 24;      // frames between two taps

// An object under an inactive parent counts as not up, and so does an empty reference.
bool Up(const engine::Ref<engine::GameObject>& ref) {
    auto* go = ref.get();
    return go && go->activeInHierarchy();
}
}  // namespace

bool PilotTutorial::Think(PilotHands& hands, int frame) {
    auto* tutorial = engine::FindObjectOfType<App::Tutorial::TutorialManager>();
    if (!tutorial || !App::Tutorial::TutorialManager::IsTutorial) return false;
    const bool text = Up(tutorial->_Canvas);
    engine::GameObject* cutout = Up(tutorial->_CircleMask) ? tutorial->_CircleMask.get()
                                 : Up(tutorial->_BoxMask) ? tutorial->_BoxMask.get()
                                                          : nullptr;
    if (std::getenv("OV_PILOT_TRACE") && frame % 120 == 0)
        std::fprintf(stderr, "pilot: frame %d tutorial step %d text %d cut-out %d blocker %d\n", frame, tutorial->Step(),
                     int(text), int(cutout != nullptr), int(Up(tutorial->_Black)));
    if (!text && !cutout) return Up(tutorial->_Black);  // input blocked: wait

    // What is up now: the line on the panel, or the highlighted button.
    std::string now = cutout ? "cut-out " + std::to_string(tutorial->Step()) : std::string();
    engine::TypewriterText* anim = nullptr;
    if (text) {
        anim = tutorial->_Canvas->GetComponentInChildren<engine::TypewriterText>();
        auto* line = anim ? anim->GetComponent<engine::Text>() : nullptr;
        now = "line " + (line ? line->text() : std::string());
        // Moving the start along while the line types makes the reading time count from the end of
        // typing: last typed in frame 200, tapped in frame 245 at the earliest.
        if (anim && now == seen_ && !anim->isComplete()) seenSince_ = frame;  // still typing
    }
    if (now != seen_) {
        seen_ = now;
        seenSince_ = frame;
    }
    if (hands.down()) {
        hands.Release();  // lift the thumb that steered the craft
        return true;
    }
    // Waits for the queue to empty, so a tap is planned from the screen as it is now and not
    // stacked behind older gestures.
    if (!hands.Idle() || frame - lastTap_ < kTapGap) return true;
    if (text) {
        if (anim && !anim->isComplete() && frame - seenSince_ < 600) return true;
        if (frame - seenSince_ < kReadFrames) return true;
        Shot(tutorial->Step(), "text", frame);
        hands.Tap({540.f, 700.f}, 3);
        lastTap_ = frame;
        // If the same line stays up after the tap, it gets a full reading time again before the
        // next one.
        seenSince_ = frame;
        if (std::getenv("OV_PILOT_TRACE")) std::fprintf(stderr, "pilot: frame %d tutorial step %d: next line\n", frame, tutorial->Step());
        return true;
    }
    if (frame - seenSince_ < kLookFrames) return true;
    const engine::Vec3 p = cutout->transform()->position();
    const engine::Vec2 at = tutorial->ToScreen({p.x, p.y});
    Shot(tutorial->Step(), "cutout", frame);
    hands.Tap(at, 3);
    // seenSince_ is left as it is here, so a cut-out that stays up is tapped again after kTapGap
    // frames alone.
    lastTap_ = frame;
    if (std::getenv("OV_PILOT_TRACE"))
        std::fprintf(stderr, "pilot: frame %d tutorial step %d: tap the cut-out at %.0f,%.0f\n", frame, tutorial->Step(), at.x, at.y);
    return true;
}

}  // namespace ov
