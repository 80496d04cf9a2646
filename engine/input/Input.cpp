/*
 * Turns queued pointer and key events into state that is updated once a frame and then read
 * through static getters. Backends and the inject calls fill the queues; BeginFrame drains them
 * into the finger slots and key arrays, then derives the mouse from finger 0. It has to run before
 * the frame's readers, or they still see the previous frame's presses and releases. ScriptedInput
 * feeds the same path with steps held back until their frame number is reached.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"

namespace engine {

namespace {

// A lifted finger keeps both active and ended set until the next BeginFrame, so the release can be
// read for one frame.
struct Finger {
    bool active = false;
    Vec2 position;
    Vec2 delta;
    TouchPhase phase = TouchPhase::Ended;
    bool ended = false;  // ended this frame, reported once
};

struct InputState {
    std::vector<std::shared_ptr<InputBackend>> backends;
    // Events not applied yet, from `head` on (a vector reused from frame to frame).
    std::vector<PointerEvent> pending;
    // Advancing an index avoids shifting the vector for each event; BeginFrame erases the consumed
    // part once and returns this to 0.
    std::size_t head = 0;
    std::vector<KeyEvent> pendingKeys;
    std::vector<PointerEvent> polled;
    std::vector<KeyEvent> polledKeys;
    std::array<Finger, 10> fingers{};
    bool down = false, held = false, up = false;
    Vec2 mouse{kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
    std::array<bool, std::size_t(Key::Count)> keyHeld{}, keyDown{};
};

InputState& I() {
    static InputState s;
    return s;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && I().down; }
bool Input::GetMouseButton(int button) { return button == 0 && I().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && I().up; }
Vec2 Input::mousePosition() { return I().mouse; }

namespace {
bool s_multiTouch = true;
}  // namespace

void Input::SetMultiTouchEnabled(bool enabled) { s_multiTouch = enabled; }
bool Input::multiTouchEnabled() { return s_multiTouch; }

int Input::touchCount() {
    int n = 0;
    for (auto& f : I().fingers)
        if (f.active || f.ended) ++n;
    return s_multiTouch ? n : std::min(n, 1);
}

// The index counts reported fingers, not slots: with slots 0 and 2 in use, index 1 returns slot 2,
// whose number goes into the Touch. An index past the last one gives a default Touch.
Touch Input::GetTouch(int index) {
    if (!s_multiTouch && index > 0) return {};
    int n = 0;
    auto& s = I();
    for (std::size_t i = 0; i < s.fingers.size(); ++i) {
        auto& f = s.fingers[i];
        if (!(f.active || f.ended)) continue;
        if (n++ == index) return Touch{int(i), f.position, f.delta, f.phase};
    }
    return {};
}

bool Input::GetKeyDown(Key k) { return I().keyDown[std::size_t(k)]; }
bool Input::GetKey(Key k) { return I().keyHeld[std::size_t(k)]; }

void Input::AddBackend(std::shared_ptr<InputBackend> backend) { I().backends.push_back(std::move(backend)); }
// Removes every entry for this backend; one added twice is polled twice until then.
void Input::RemoveBackend(const std::shared_ptr<InputBackend>& backend) {
    auto& b = I().backends;
    b.erase(std::remove(b.begin(), b.end(), backend), b.end());
}
void Input::ClearBackends() { I().backends.clear(); }
void Input::Inject(const PointerEvent& e) { I().pending.push_back(e); }
void Input::InjectKey(const KeyEvent& e) { I().pendingKeys.push_back(e); }

void Input::BeginFrame() {
    auto& s = I();
    auto& events = s.polled;
    auto& keys = s.polledKeys;
    events.clear();
    keys.clear();
    for (auto& b : s.backends) b->Poll(events, keys);
    for (auto& e : events) s.pending.push_back(e);
    for (auto& k : keys) s.pendingKeys.push_back(k);

    s.down = s.up = false;
    // Last frame's releases must be retired before new events are applied, otherwise a new press
    // on that finger would be ignored as already active.
    for (auto& f : s.fingers) {
        if (f.ended) { f.ended = false; f.active = false; }
        f.delta = {};
        if (f.active) f.phase = TouchPhase::Stationary;
    }
    // Apply events until one would be a second transition of the same finger in this frame.
    std::array<bool, 10> transitioned{};
    while (s.head < s.pending.size()) {
        PointerEvent e = s.pending[s.head];
        if (e.finger < 0 || e.finger >= int(s.fingers.size())) { ++s.head; continue; }
        auto& f = s.fingers[std::size_t(e.finger)];
        bool isTransition = e.kind != PointerEvent::Kind::Move;
        // Stops the whole queue, not just this finger, to keep the order across fingers. Down, Up,
        // Down on one finger queued together thus take three frames, one transition each.
        if (isTransition && transitioned[std::size_t(e.finger)]) break;
        ++s.head;
        e.position.x = std::clamp(e.position.x, -1e6f, 1e6f);
        e.position.y = std::clamp(e.position.y, -1e6f, 1e6f);
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (f.active) break;  // a second press without a release is ignored
                f.active = true;
                f.ended = false;
                f.phase = TouchPhase::Began;
                f.delta = {};
                f.position = e.position;
                transitioned[std::size_t(e.finger)] = true;
                break;
            case PointerEvent::Kind::Move:
                if (f.active && f.phase != TouchPhase::Began) f.phase = TouchPhase::Moved;
                // Moves add up within a frame, and also update an unpressed finger, so the mouse
                // position follows finger 0 without a press.
                f.delta += e.position - f.position;
                f.position = e.position;
                break;
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (!f.active) break;  // a release without a press is ignored
                f.delta += e.position - f.position;
                f.position = e.position;
                f.phase = e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                f.ended = true;
                transitioned[std::size_t(e.finger)] = true;
                break;
        }
    }
    // What is left waits for the next frame, at the front.
    s.pending.erase(s.pending.begin(), s.pending.begin() + std::ptrdiff_t(s.head));
    s.head = 0;
    auto& f0 = s.fingers[0];
    bool wasHeld = s.held;
    s.mouse = f0.position;
    s.held = f0.active && !f0.ended;
    s.down = !wasHeld && f0.active && f0.phase == TouchPhase::Began;
    s.up = f0.ended;
    if (s.up && !wasHeld) s.down = false;

    s.keyDown.fill(false);
    // Unlike pointer events, all key events are applied at once: a press and release in one frame
    // leaves keyDown true and keyHeld false. A repeated press of a held key does not set keyDown.
    for (auto& k : s.pendingKeys) {
        auto i = std::size_t(k.key);
        if (i >= s.keyHeld.size()) continue;
        if (k.down && !s.keyHeld[i]) s.keyDown[i] = true;
        s.keyHeld[i] = k.down;
    }
    s.pendingKeys.clear();
}

// The multi-touch setting is kept, as it lives outside InputState.
void Input::Reset() {
    auto& s = I();
    s.backends.clear();
    s.pending.clear();
    s.head = 0;
    s.pendingKeys.clear();
    s.fingers = {};
    s.down = s.held = s.up = false;
    s.mouse = {kReferenceWidth * 0.5f, kReferenceHeight * 0.5f};
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
}

void ScriptedInput::Poll(std::vector<PointerEvent>& pointer, std::vector<KeyEvent>&) {
    auto frame = Time::frameCount();
    for (auto& e : now_) pointer.push_back(e);
    now_.clear();
    // Takes steps due now or overdue, while later ones keep their order. At frame 6, steps for 5,
    // 8 and 3 split into 5, 3 and 8, and the sort then delivers 3 before 5.
    auto it = std::stable_partition(steps_.begin(), steps_.end(), [frame](const Step& s) { return s.frame <= frame; });
    std::vector<Step> due(steps_.begin(), it);
    std::stable_sort(due.begin(), due.end(), [](const Step& a, const Step& b) { return a.frame < b.frame; });
    for (auto& s : due) pointer.push_back(s.event);
    steps_.erase(steps_.begin(), it);
}

}  // namespace engine
