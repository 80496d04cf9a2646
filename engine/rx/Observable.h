#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/InlineFunction.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/rx/Disposable.h"

namespace engine {

// The receiving end of a stream.
template <class T>
struct Observer {
    using NextFn = InlineFunction<void(const T&)>;
    using CompletedFn = InlineFunction<void()>;
    NextFn onNext;
    CompletedFn onCompleted;
    void OnNext(const T& v) const {
        if (onNext) onNext(v);
    }
    void OnCompleted() const {
        if (onCompleted) onCompleted();
    }
};

// How ThrottleFirst restarts its window.
enum class ThrottleWindow {
    FromPassed,  // a passed value opens the window; values inside it are dropped
    FromEvery,   // a dropped value starts the window again too
};

// A composable stream description. Subscribing runs the chain; each subscription has its own
// operator state (Skip counts, throttle windows, pending delays). Everything is synchronous on
// the frame-loop thread; time-based operators run on engine::Scheduler after Update.
template <class T>
class Observable {
public:
    using value_type = T;
    using SubscribeFn = InlineFunction<Subscription(Observer<T>)>;
    using Predicate = InlineFunction<bool(const T&)>;

    // An empty observable never publishes.
    Observable() = default;
    explicit Observable(SubscribeFn fn) : subscribe_(std::move(fn)) {}

    // Subscribes a terminal observer. After Dispose (or completion) the observer is never
    // called again, whatever is still pending upstream. Completion disposes the chain.
    Subscription Subscribe(Observer<T> observer) const {
        if (!subscribe_) return {};
        struct Sink {
            Observer<T> out;
            bool stopped = false;
            Subscription up;
            Subscription self;  // the handle given to the caller, disposed on completion
        };
        auto sink = MakePooled<Sink>();
        sink->out = std::move(observer);
        std::weak_ptr<Sink> weak = sink;
        sink->self = Subscription([weak] {
            if (auto s = weak.lock()) {
                s->stopped = true;
                s->up.Dispose();
            }
        });
        Subscription up = subscribe_(Observer<T>{
            [sink](const T& v) {
                if (!sink->stopped) sink->out.OnNext(v);
            },
            [sink] {
                if (sink->stopped) return;
                sink->stopped = true;
                sink->out.OnCompleted();
                sink->self.Dispose();
            }});
        if (sink->stopped) {
            up.Dispose();
            return {};
        }
        sink->up = std::move(up);
        return sink->self;
    }
    Subscription Subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::CompletedFn onCompleted = {}) const {
        return Subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    // Operators (each returns a new observable; this one is unchanged).

    // Passes the values for which `pred` holds.
    Observable Where(Predicate pred) const {
        auto src = subscribe_;
        return Observable([src, pred = std::move(pred)](Observer<T> o) -> Subscription {
            if (!src) return {};
            auto st = MakePooled<Link<T, Predicate>>(std::move(o), pred);
            return src(Observer<T>{[st](const T& v) {
                                       if (!st->fn || st->fn(v)) st->out.OnNext(v);
                                   },
                                   [st] { st->out.OnCompleted(); }});
        });
    }

    // Publishes fn(value).
    template <class F, class R = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<R> Select(F fn) const {
        auto src = subscribe_;
        return Observable<R>([src, fn = std::move(fn)](Observer<R> o) -> Subscription {
            if (!src) return {};
            auto st = MakePooled<Link<R, F>>(std::move(o), fn);
            return src(Observer<T>{[st](const T& v) { st->out.OnNext(st->fn(v)); }, [st] { st->out.OnCompleted(); }});
        });
    }

    // Calls `fn` with each value, then passes it on.
    Observable Do(typename Observer<T>::NextFn fn) const {
        auto src = subscribe_;
        return Observable([src, fn = std::move(fn)](Observer<T> o) -> Subscription {
            if (!src) return {};
            auto st = MakePooled<Link<T, typename Observer<T>::NextFn>>(std::move(o), fn);
            return src(Observer<T>{[st](const T& v) {
                                       if (st->fn) st->fn(v);
                                       st->out.OnNext(v);
                                   },
                                   [st] { st->out.OnCompleted(); }});
        });
    }

    // Drops the first `count` values of each subscription.
    Observable Skip(int count) const {
        auto src = subscribe_;
        return Observable([src, count](Observer<T> o) -> Subscription {
            if (!src) return {};
            auto st = MakePooled<Link<T, int>>(std::move(o), count);  // fn: values still to drop
            return src(Observer<T>{[st](const T& v) {
                                       if (st->fn > 0) {
                                           --st->fn;
                                           return;
                                       }
                                       st->out.OnNext(v);
                                   },
                                   [st] { st->out.OnCompleted(); }});
        });
    }

    // The first value (for which `pred` holds), then completes and leaves the source.
    Observable First(Predicate pred = {}) const {
        auto src = subscribe_;
        return Observable([src, pred = std::move(pred)](Observer<T> o) -> Subscription {
            if (!src) return {};
            struct State {
                Observer<T> out;
                Predicate pred;
                bool done = false;
                Subscription up;
            };
            auto st = MakePooled<State>();
            st->out = std::move(o);
            st->pred = pred;
            Subscription up = src(Observer<T>{[st](const T& v) {
                                                  if (st->done || (st->pred && !st->pred(v))) return;
                                                  st->done = true;
                                                  st->out.OnNext(v);
                                                  st->out.OnCompleted();
                                                  st->up.Dispose();
                                              },
                                              [st] {
                                                  if (st->done) return;
                                                  st->done = true;
                                                  st->out.OnCompleted();
                                                  st->up.Dispose();
                                              }});
            if (st->done) {
                up.Dispose();
                return {};
            }
            st->up = std::move(up);
            // Weak: the source keeps the state alive while it holds this subscriber.
            std::weak_ptr<State> weak = st;
            return Subscription([weak] {
                if (auto s = weak.lock()) {
                    s->done = true;
                    s->up.Dispose();
                }
            });
        });
    }

    // Publishes each value `seconds` later (scaled time unless `unscaled`); completion too.
    Observable Delay(double seconds, bool unscaled = false) const {
        auto src = subscribe_;
        return Observable([src, seconds, unscaled](Observer<T> o) -> Subscription {
            if (!src) return {};
            return Deferred(src, std::move(o), [seconds, unscaled](InlineFunction<void()> fn) {
                return Scheduler::After(OwnerToken(), seconds, std::move(fn), unscaled);
            });
        });
    }

    // Publishes each value `frames` frames later (1: next frame, after Update); completion too.
    // frames < 1 passes values on at once.
    Observable DelayFrame(int frames = 1) const {
        if (frames < 1) return *this;
        auto src = subscribe_;
        return Observable([src, frames](Observer<T> o) -> Subscription {
            if (!src) return {};
            return Deferred(src, std::move(o), [frames](InlineFunction<void()> fn) {
                return Scheduler::AfterFrames(OwnerToken(), frames, std::move(fn));
            });
        });
    }

    // Passes a value, then drops values for `seconds`. With ThrottleWindow::FromEvery a dropped
    // value restarts the window, so values pass only after `seconds` of silence.
    Observable ThrottleFirst(double seconds, ThrottleWindow window = ThrottleWindow::FromPassed,
                             bool unscaled = false) const {
        auto src = subscribe_;
        return Observable([src, seconds, window, unscaled](Observer<T> o) -> Subscription {
            if (!src) return {};
            struct Gate {
                bool open = true;
                double until = 0.0;
            };
            auto st = MakePooled<Link<T, Gate>>(std::move(o), Gate{});
            return src(Observer<T>{[st, seconds, window, unscaled](const T& v) {
                                       Gate& gate = st->fn;
                                       const double now = unscaled ? Time::unscaledTime() : Time::time();
                                       constexpr double eps = 1e-6;
                                       if (gate.open || now + eps >= gate.until) {
                                           gate.open = false;
                                           gate.until = now + seconds;
                                           st->out.OnNext(v);
                                       } else if (window == ThrottleWindow::FromEvery) {
                                           gate.until = now + seconds;
                                       }
                                   },
                                   [st] { st->out.OnCompleted(); }});
        });
    }

    const SubscribeFn& subscribeFunction() const { return subscribe_; }

private:
    // The downstream observer of one subscription with the operator's own piece (a function, a
    // count, a gate), in one pooled block shared by the upstream observer's two callbacks.
    template <class Out, class Piece>
    struct Link {
        Link(Observer<Out> o, Piece p) : out(std::move(o)), fn(std::move(p)) {}
        Observer<Out> out;
        Piece fn;
    };

    template <class Schedule>
    static Subscription Deferred(const SubscribeFn& src, Observer<T> o, Schedule schedule) {
        struct State {
            Observer<T> out;
            std::vector<Scheduler::Id, BlockPoolAllocator<Scheduler::Id>> pending;  // in firing order
            bool disposed = false;
        };
        auto st = MakePooled<State>();
        st->out = std::move(o);
        // `deliver` gets the downstream observer; the scheduled call holds the state and it alone.
        auto push = [st, schedule](auto deliver) {
            st->pending.push_back(schedule([st, deliver = std::move(deliver)] {
                if (!st->pending.empty()) st->pending.erase(st->pending.begin());
                if (!st->disposed) deliver(st->out);
            }));
        };
        Subscription up = src(Observer<T>{[st, push](const T& v) { push([v](const Observer<T>& out) { out.OnNext(v); }); },
                                          [st, push] { push([](const Observer<T>& out) { out.OnCompleted(); }); }});
        std::weak_ptr<State> weak = st;  // held by the source and by pending deliveries
        return Subscription([weak, up]() mutable {
            if (auto s = weak.lock()) {
                s->disposed = true;
                for (auto id : s->pending) Scheduler::Cancel(id);
                s->pending.clear();
            }
            up.Dispose();
        });
    }

    SubscribeFn subscribe_;
};

// Unit value for streams that carry no data.
struct Unit {
    constexpr bool operator==(const Unit&) const { return true; }
};

namespace rx {

// Publishes the frame number every frame (after Update), from the next frame on.
inline Observable<std::int64_t> EveryUpdate() {
    return Observable<std::int64_t>([](Observer<std::int64_t> o) -> Subscription {
        auto out = MakePooled<Observer<std::int64_t>>(std::move(o));
        auto id = Scheduler::EveryFrame(OwnerToken(), [out] { out->OnNext(Time::frameCount()); });
        return Subscription([id] { Scheduler::Cancel(id); });
    });
}
inline Observable<std::int64_t> EveryFrame() { return EveryUpdate(); }

// Publishes 0 after `seconds`, then completes.
inline Observable<std::int64_t> Timer(double seconds, bool unscaled = false) {
    return Observable<std::int64_t>([seconds, unscaled](Observer<std::int64_t> o) -> Subscription {
        struct State {
            Observer<std::int64_t> out;
            Scheduler::Id id = 0;
            bool fired = false;
        };
        auto st = MakePooled<State>();
        st->out = std::move(o);
        st->id = Scheduler::After(OwnerToken(), seconds, [st] {
            st->fired = true;
            st->out.OnNext(0);
            st->out.OnCompleted();
        }, unscaled);
        return Subscription([st] {
            if (!st->fired) Scheduler::Cancel(st->id);
        });
    });
}

// Publishes 0, 1, 2, ... every `period` seconds (the first after one period). The due times
// do not drift with the frame length. A period <= 0 publishes once per frame.
inline Observable<std::int64_t> Interval(double period, bool unscaled = false) {
    return Observable<std::int64_t>([period, unscaled](Observer<std::int64_t> o) -> Subscription {
        struct State {
            Observer<std::int64_t> out;
            Scheduler::Id id = 0;
            std::int64_t count = 0;
            double due = 0.0;
            bool disposed = false;
        };
        auto st = MakePooled<State>();
        st->out = std::move(o);
        auto now = [unscaled] { return unscaled ? Time::unscaledTime() : Time::time(); };
        st->due = now() + period;
        // The tick reschedules itself through a weak reference (no cycle through the scheduler).
        auto tick = MakePooled<InlineFunction<void()>>();
        std::weak_ptr<InlineFunction<void()>> weakTick = tick;
        *tick = [st, weakTick, period, unscaled, now] {
            st->id = 0;  // this call is no longer pending
            if (st->disposed) return;
            st->out.OnNext(st->count++);
            if (st->disposed) return;
            st->due = period > 0 ? st->due + period : now();
            if (auto t = weakTick.lock())
                st->id = Scheduler::After(OwnerToken(), st->due - now(), [t] { (*t)(); }, unscaled);
        };
        st->id = Scheduler::After(OwnerToken(), st->due - now(), [tick] { (*tick)(); }, unscaled);
        std::weak_ptr<State> weak = st;  // held by the pending tick
        return Subscription([weak] {
            if (auto s = weak.lock()) {
                s->disposed = true;
                if (s->id != 0) Scheduler::Cancel(s->id);
            }
        });
    });
}

}  // namespace rx

}  // namespace engine
