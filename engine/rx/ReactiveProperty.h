#pragma once
#include <memory>
#include <utility>

#include "engine/rx/ObserverList.h"

namespace engine {

// When a reactive property treats a new value as unchanged (and does not publish it).
// A type that compares by identity declares its own version, e.g.
//   template <> struct engine::EqualityPolicy<Handle> {
//       static bool Equals(const Handle& a, const Handle& b) { return a.SameInstance(b); }
//   };
template <class T>
struct EqualityPolicy {
    static bool Equals(const T& a, const T& b) { return a == b; }
};

// A policy under which every assignment publishes.
template <class T>
struct NeverEqual {
    static bool Equals(const T&, const T&) { return false; }
};

// The read-only view of a value with change notification.
template <class T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    virtual const T& Value() const = 0;
    // The current value at once, then every published change.
    virtual Observable<T> AsObservable() const = 0;
    operator Observable<T>() const { return AsObservable(); }  // NOLINT: implicit on purpose
    Subscription Subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::CompletedFn onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
};

// A value with change notification: keeps its value, hands it to a new subscriber at once, and
// publishes a new value only when `Eq::Equals(old, new)` is false. Publishing follows the
// Subject rules (subscribers present when it starts, in subscription order).
template <class T, class Eq = EqualityPolicy<T>>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : core_(MakePooled<Core>()) {}
    explicit ReactiveProperty(T initial) : core_(MakePooled<Core>()) { core_->value = std::move(initial); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return core_->value; }
    void SetValue(T v) {
        if (Eq::Equals(core_->value, v)) return;
        Publish(std::move(v));
    }
    // Publishes even when the value is equal to the current one.
    void SetValueAndForceNotify(T v) { Publish(std::move(v)); }
    ReactiveProperty& operator=(T v) {
        SetValue(std::move(v));
        return *this;
    }

    std::size_t ObserverCount() const { return core_->list->Count(); }

    Observable<T> AsObservable() const override {
        std::weak_ptr<Core> weak = core_;
        return Observable<T>([weak](Observer<T> o) -> Subscription {
            auto c = weak.lock();
            if (!c) return {};
            auto first = o.onNext;
            auto sub = c->list->Add(std::move(o));
            // Registered first, so a change made while receiving the current value reaches it too.
            T current = c->value;
            if (first) first(current);
            return sub;
        });
    }
    const IReadOnlyReactiveProperty<T>& ReadOnly() const { return *this; }

private:
    struct Core {
        T value{};
        std::shared_ptr<detail::ObserverList<T>> list = MakePooled<detail::ObserverList<T>>();
    };
    void Publish(T v) {
        auto c = core_;  // a subscriber may destroy this property meanwhile
        c->value = v;
        c->list->Publish(v);
    }
    std::shared_ptr<Core> core_;
};

}  // namespace engine
