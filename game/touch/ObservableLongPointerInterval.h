#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/rx/Rx.h"
#include "engine/ui/EventSystem.h"

namespace Touch {

// Press-and-hold companion of a UI button: a short tap, or long taps repeated while held.
// The UI event system calls its pointer handlers; times follow the unscaled clock, so pausing
// the game clock does not stop them.
class ObservableLongPointerInterval : public engine::Component,
                                      public engine::IPointerDownHandler,
                                      public engine::IPointerUpHandler,
                                      public engine::IPointerExitHandler,
                                      public engine::IDeselectHandler {
public:
    ~ObservableLongPointerInterval() override;

    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    // UI event handlers.
    void OnPointerDown(engine::PointerEventData&) override { OnPointerDown(); }
    void OnPointerUp(engine::PointerEventData&) override { OnPointerUp(); }
    void OnPointerExit(engine::PointerEventData&) override { OnPointerExit(); }
    void OnDeselect(engine::BaseEventData&) override { OnDeselect(); }
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    void OnDeselect();

    engine::Observable<engine::Unit> OnObservableTap();
    engine::Observable<engine::Unit> OnObservableShort();
    engine::Observable<engine::Unit> OnObservableLong();
    engine::Observable<engine::Unit> OnObservablePointerUp();

    float _IntervalSecond = 1.0f;
    float _IntervalNextSecond = 0.3f;

    const std::optional<double>& RaiseTime() const { return _RaiseTime; }
    bool IsSendEvent() const { return _IsSendEvent; }

private:
    static void Publish(const std::unique_ptr<engine::Subject<engine::Unit>>& s) {
        if (s) s->OnNext({});
    }
    std::unique_ptr<engine::Subject<engine::Unit>> _OnTap;
    std::unique_ptr<engine::Subject<engine::Unit>> _OnTapShort;
    std::unique_ptr<engine::Subject<engine::Unit>> _OnTapLong;
    std::unique_ptr<engine::Subject<engine::Unit>> _OnPointerUp;
    std::optional<double> _RaiseTime;
    bool _IsSendEvent = false;
};

}  // namespace Touch
