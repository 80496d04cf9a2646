/*
 * Turns gestures into a queue of timed pointer steps. Press, Release, Tap and DragTo only append
 * steps, while Poll hands them out frame by frame. down_ and pos_ describe the finger after the
 * whole queue has played, so gestures can be chained at once.
 */
#include "app/PilotHands.h"

namespace ov {

using Kind = engine::PointerEvent::Kind;

void PilotHands::Poll(std::vector<engine::PointerEvent>& pointer, std::vector<engine::KeyEvent>&) {
    // Clear leaves wait_ alone, so the pause after the last step also delays a gesture queued
    // later.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    // Steps with a negative wait go along with the next one in the same frame.
    while (next_ < queue_.size()) {
        const Step s = queue_[next_++];
        pointer.push_back({s.kind, s.pos, 0});
        if (s.waitFrames >= 0) {
            wait_ = s.waitFrames;
            break;
        }
    }
    if (next_ == queue_.size()) Clear();
}

void PilotHands::Press(engine::Vec2 ref) {
    if (down_) Release();
    queue_.push_back({Kind::Move, ref, -1});
    queue_.push_back({Kind::Down, ref, 0});
    down_ = true;
    pos_ = ref;
}

void PilotHands::Release() {
    if (!down_) return;
    queue_.push_back({Kind::Up, pos_, 1});
    down_ = false;
}

void PilotHands::Tap(engine::Vec2 ref, int holdFrames) {
    if (down_) Release();
    queue_.push_back({Kind::Move, ref, -1});
    // With holdFrames 3 the wait is 2: Down in frame 10, Up in frame 13.
    queue_.push_back({Kind::Down, ref, holdFrames > 1 ? holdFrames - 1 : 0});
    queue_.push_back({Kind::Up, ref, 2});
    pos_ = ref;
}

void PilotHands::DragTo(engine::Vec2 ref, int frames) {
    if (!down_) Press(pos_);
    if (frames < 1) frames = 1;
    engine::Vec2 from = pos_;
    // Starts at 1 because the finger is already at from; 4 frames give 1/4, 2/4, 3/4 and exactly
    // ref.
    for (int i = 1; i <= frames; ++i) {
        engine::Vec2 p = engine::Vec2::Lerp(from, ref, float(i) / float(frames));
        queue_.push_back({Kind::Move, p, 0});
    }
    pos_ = ref;
}

}  // namespace ov
