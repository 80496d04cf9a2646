#pragma once
#include <functional>
#include <vector>

#include "engine/input/Input.h"

namespace ov {

// The pilot's finger: gestures become pointer events spread over frames, as a person's would be.
class PilotHands : public engine::InputBackend {
public:
    void Poll(std::vector<engine::PointerEvent>& pointer, std::vector<engine::KeyEvent>& keys) override;

    // Press, hold for `holdFrames`, release at the same spot.
    void Tap(engine::Vec2 ref, int holdFrames = 3);
    // Finger down (if up) and glide to `ref` over `frames` frames; stays down.
    void DragTo(engine::Vec2 ref, int frames = 1);
    void Press(engine::Vec2 ref);
    void Release();
    bool down() const { return down_; }
    engine::Vec2 position() const { return pos_; }
    // Nothing queued: ready for the next gesture.
    bool Idle() const { return next_ == queue_.size(); }
    void Clear() {
        queue_.clear();
        next_ = 0;
    }

private:
    struct Step {
        engine::PointerEvent::Kind kind;
        engine::Vec2 pos;
        int waitFrames;  // extra frames to wait after this one; < 0: the next step goes in the same frame
    };
    // Steps from next_ on are still to come; the buffer is emptied (keeping its storage) once
    // they have all gone.
    std::vector<Step> queue_;
    std::size_t next_ = 0;
    int wait_ = 0;
    bool down_ = false;        // after the queued steps
    engine::Vec2 pos_{540, 500};
};

}  // namespace ov
