#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/task/Routine.h"

namespace engine {

// `T v = co_await FirstValue(stream, pred);` waits in a routine for the first value of `stream`
// for which `pred` holds (any value without one). A value delivered while subscribing (a reactive
// property's current value) ends the wait at once, without suspending. Stopping the routine
// (or destroying its owner) unsubscribes. A stream that completes first ends the routine.
template <class T>
struct FirstValueWait : RoutineWait {
    Observable<T> source;
    typename Observable<T>::Predicate pred;

    struct Slot {
        std::optional<T> value;
        bool suspended = false;
        std::function<void()> resume;
    };
    std::shared_ptr<Slot> slot = MakePooled<Slot>();

    FirstValueWait(Observable<T> src, typename Observable<T>::Predicate p) : source(std::move(src)), pred(std::move(p)) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<RoutinePromise> h) {
        Capture(h);
        auto s = slot;
        s->resume = Resumer();
        std::weak_ptr<RoutineState> weakState = state;
        Subscription sub = source.First(pred).Subscribe(
            [s](const T& v) {
                s->value = v;
                if (s->suspended) s->resume();
            },
            [s, weakState] {
                // Completed without a value: the wait can never end, so the routine stops.
                if (s->value) return;
                if (auto st = weakState.lock()) RoutineHandle(st).Stop();
            });
        if (s->value) {
            sub.Dispose();
            return false;
        }
        if (!state->alive || state->stopRequested) return true;
        s->suspended = true;
        state->cleanups.push_back([sub]() mutable { sub.Dispose(); });
        return true;
    }
    T await_resume() { return std::move(*slot->value); }
};

template <class T>
FirstValueWait<T> FirstValue(Observable<T> stream, typename Observable<T>::Predicate pred = {}) {
    return FirstValueWait<T>(std::move(stream), std::move(pred));
}
template <class T>
FirstValueWait<T> FirstValue(const Subject<T>& stream, typename Observable<T>::Predicate pred = {}) {
    return FirstValueWait<T>(stream.AsObservable(), std::move(pred));
}
template <class T>
FirstValueWait<T> FirstValue(const IReadOnlyReactiveProperty<T>& stream, typename Observable<T>::Predicate pred = {}) {
    return FirstValueWait<T>(stream.AsObservable(), std::move(pred));
}

}  // namespace engine
