#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Screen coordinates are reference pixels of the 1080 x 1920 portrait picture, origin at the
// bottom-left, y up. Backends map window pixels into this space (through the letterbox).
inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key { Escape, Space, F11, F12, Return, Left, Right, Up, Down, Count };

// One raw event from a backend.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel } kind = Kind::Move;
    Vec2 position;   // reference pixels, bottom-left origin
    int finger = 0;  // 0: mouse / first finger
};

struct KeyEvent {
    Key key = Key::Escape;
    bool down = true;
};

// Source of input events (SDL window, a script, the demo pilot).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the events that arrived since the last poll.
    virtual void Poll(std::vector<PointerEvent>& pointer, std::vector<KeyEvent>& keys) = 0;
};

// Per-frame pointer and key state (frame step 1). Only the first finger acts as the mouse.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(Key k);
    static bool GetKey(Key k);
    // With multi-touch off only the first finger is reported (touchCount() <= 1). Default on.
    static void SetMultiTouchEnabled(bool enabled);
    static bool multiTouchEnabled();

    // Backends: every installed backend is polled each frame (window + pilot can coexist).
    static void AddBackend(std::shared_ptr<InputBackend> backend);
    static void RemoveBackend(const std::shared_ptr<InputBackend>& backend);
    static void ClearBackends();
    // Feeds events directly (tests); they are applied at the next BeginFrame.
    static void Inject(const PointerEvent& e);
    static void InjectKey(const KeyEvent& e);

    // Frame step 1: applies queued events. A press and a release of the same finger never land
    // in one frame: the release waits for the next frame, so every tap is seen.
    static void BeginFrame();
    static void Reset();
};

// Replays pointer events at given frames (tests, demo pilot).
class ScriptedInput : public InputBackend {
public:
    struct Step {
        std::int64_t frame;
        PointerEvent event;
    };
    void At(std::int64_t frame, PointerEvent::Kind kind, Vec2 pos, int finger = 0) {
        steps_.push_back({frame, {kind, pos, finger}});
    }
    // Queued for the next poll.
    void Now(PointerEvent::Kind kind, Vec2 pos, int finger = 0) { now_.push_back({kind, pos, finger}); }
    void Poll(std::vector<PointerEvent>& pointer, std::vector<KeyEvent>& keys) override;
    bool Idle() const { return steps_.empty() && now_.empty(); }

private:
    std::vector<Step> steps_;
    std::vector<PointerEvent> now_;
};

}  // namespace engine
