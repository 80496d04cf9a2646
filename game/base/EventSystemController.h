#pragma once

namespace engine {
class Button;
template <class T>
class Observable;
struct Unit;
}  // namespace engine

// Switches for the UI input system.
class EventSystemController {
public:
    // All UI taps on or off.
    static void SetIsEnable(bool enable);
    // The first call remembers the current threshold as the default; `val` <= 0 restores it,
    // a positive `val` becomes the drag threshold in pixels.
    static void SetDragThreshold(int val);
    // Tests: forget the remembered default.
    static void ResetForTest();
};

namespace Ext {

// The button's clicks, dropping further clicks for Def::ClickInterval after one.
engine::Observable<engine::Unit> ClickObservable(engine::Button& button);

}  // namespace Ext
