/*
 * Turns SDL mouse, touch and key events into queued engine events. Handle maps each position
 * through toReference_ and appends to pointer_ or keys_; Poll later hands both queues over in
 * arrival order and empties them. fingers_ carries a touch's slot from its down event to its up
 * event.
 */
#include "engine/input/sdl/SdlInput.h"

#include <SDL.h>

#include <utility>

namespace engine {

void SdlInput::SetMapping(ToReference toReference, Vec2 windowSize) {
    toReference_ = std::move(toReference);
    windowSize_ = windowSize;
}

// Returns the slot an SDL finger id already holds or, with `create`, gives it the lowest free one
// of ten: with 0 and 2 taken, a new finger gets 1. Returns -1 for an unknown id without `create`,
// and when all ten are taken.
int SdlInput::FingerSlot(long long id, bool create) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!create) return -1;
    for (int slot = 0; slot < 10; ++slot) {
        bool used = false;
        for (auto& [k, v] : fingers_) used |= v == slot;
        if (!used) {
            fingers_[id] = slot;
            return slot;
        }
    }
    return -1;
}

bool SdlInput::Handle(const SDL_Event& e) {
    auto ref = [&](float wx, float wy) { return toReference_ ? toReference_({wx, wy}) : Vec2{wx, wy}; };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                pointer_.push_back({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                    ref(float(e.button.x), float(e.button.y)), 0});
            return true;
        case SDL_MOUSEMOTION:
            pointer_.push_back({PointerEvent::Kind::Move, ref(float(e.motion.x), float(e.motion.y)), 0});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A motion or up event whose finger holds no slot is consumed but queues nothing.
            if (slot < 0) return true;
            // SDL reports touches as fractions of the window, so x = 0.5 in a window 800 wide
            // becomes 400 before mapping.
            Vec2 p = ref(e.tfinger.x * windowSize_.x, e.tfinger.y * windowSize_.y);
            auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                        : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up : PointerEvent::Kind::Move;
            pointer_.push_back({kind, p, slot});
            // Freed only after the up event took its slot number; the next finger down may reuse
            // it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_RETURN:
                case SDLK_SPACE: break;
                default: return false;
            }
            // Auto-repeat is swallowed, so a held key queues one press.
            if (down && e.key.repeat) return true;
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE: keys_.push_back({Key::Escape, down}); break;
                case SDLK_RETURN: keys_.push_back({Key::Return, down}); break;
                // Only Space gets here: the first switch turned other keys away.
                default:
                    keys_.push_back({Key::Space, down});
                    // Space taps the centre of the picture.
                    pointer_.push_back({down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                        {kReferenceWidth * 0.5f, kReferenceHeight * 0.5f}, 0});
                    break;
            }
            return true;
        }
        default: return false;
    }
}

void SdlInput::Poll(std::vector<PointerEvent>& pointer, std::vector<KeyEvent>& keys) {
    pointer.insert(pointer.end(), pointer_.begin(), pointer_.end());
    keys.insert(keys.end(), keys_.begin(), keys_.end());
    pointer_.clear();
    keys_.clear();
}

}  // namespace engine
