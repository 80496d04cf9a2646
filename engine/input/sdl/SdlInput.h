#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace engine {

// SDL's mouse, touch and key events as input events: the left button is finger 0, touch fingers
// take the free slots from 0 up, Esc, Return and Space are keys and Space also taps the centre of
// the picture. The window hands it every event it polls.
class SdlInput : public InputBackend {
public:
    // Window point (SDL's window coordinates, top-left origin) -> reference pixels.
    using ToReference = std::function<Vec2(Vec2 windowPoint)>;
    // Called by the window before each batch of events (the letterbox may have changed).
    void SetMapping(ToReference toReference, Vec2 windowSize);
    // Takes the event if it is input; false for everything else (window events, quit, F11...).
    bool Handle(const SDL_Event& e);
    void Poll(std::vector<PointerEvent>& pointer, std::vector<KeyEvent>& keys) override;

private:
    int FingerSlot(long long id, bool create);
    ToReference toReference_;
    Vec2 windowSize_{1, 1};
    std::map<long long, int> fingers_;  // SDL finger id -> slot
    std::vector<PointerEvent> pointer_;
    std::vector<KeyEvent> keys_;
};

}  // namespace engine
