#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class Text;

// Reveals the characters of the label on the same object over a duration; Complete() shows
// everything at once. The completion callback runs once per Play, when the last character shows
// (not when the object is disabled mid-way: then the text just shows in full).
class TypewriterText : public Component {
public:
    // Starts revealing the label's current text over `duration` seconds (<= 0: at once).
    void Play(float duration, std::function<void()> onComplete = nullptr);
    // Plays a new text.
    void Play(const std::string& text, float duration, std::function<void()> onComplete = nullptr);
    void Complete();
    // Hides every character and stops.
    void Stop();
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    float progress() const;
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }

    void Update() override;
    void OnDisable() override;

private:
    Text* label() const;
    void Finish();
    float duration_ = 0.f, elapsed_ = 0.f;
    bool playing_ = false, complete_ = true, unscaled_ = false;
    std::function<void()> onComplete_;
};

}  // namespace engine
