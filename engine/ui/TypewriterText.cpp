/*
 * Reveals a label by raising its visible character count each frame in proportion to the time
 * passed. Every ending except Stop goes through Finish, which shows the whole text and runs the
 * callback if one is still held.
 */
#include "engine/ui/TypewriterText.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace engine {

Text* TypewriterText::label() const { return GetComponent<Text>(); }

void TypewriterText::Play(const std::string& text, float duration, std::function<void()> onComplete) {
    if (auto* t = label()) t->SetText(text);
    Play(duration, std::move(onComplete));
}

void TypewriterText::Play(float duration, std::function<void()> onComplete) {
    duration_ = duration;
    elapsed_ = 0.f;
    onComplete_ = std::move(onComplete);
    complete_ = false;
    playing_ = true;
    if (auto* t = label()) t->SetMaxVisibleCharacters(0);
    if (duration_ <= 0.f) Finish();
}

void TypewriterText::Finish() {
    playing_ = false;
    complete_ = true;
    if (auto* t = label()) t->SetMaxVisibleCharacters(-1);
    // The callback is moved out before it runs, so it may start a new Play, with its own callback,
    // on this same component.
    auto cb = std::move(onComplete_);
    onComplete_ = nullptr;
    if (cb) cb();
}

void TypewriterText::Complete() {
    if (complete_) return;
    Finish();
}

void TypewriterText::Stop() {
    playing_ = false;
    complete_ = false;
    onComplete_ = nullptr;
    if (auto* t = label()) t->SetMaxVisibleCharacters(0);
}

float TypewriterText::progress() const {
    if (complete_) return 1.f;
    return duration_ > 0 ? std::min(1.f, elapsed_ / duration_) : 0.f;
}

void TypewriterText::Update() {
    if (!playing_) return;
    elapsed_ += unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    Text* t = label();
    int total = t ? t->characterCount() : 0;
    // An empty or missing label finishes on the first update whatever the duration.
    if (elapsed_ >= duration_ || total == 0) {
        Finish();
        return;
    }
    // With 20 characters, 0.5 s into 2 s shows 5. The duration is above zero here, because Play
    // finishes shorter ones itself.
    if (t) t->SetMaxVisibleCharacters(int(std::floor(float(total) * elapsed_ / duration_)));
}

void TypewriterText::OnDisable() {
    // Hidden (or destroyed) mid-way: the text shows in full next time, and the completion callback
    // is dropped (what it would touch may be going away with this object).
    if (!playing_) return;
    onComplete_ = nullptr;
    Finish();
}

}  // namespace engine
