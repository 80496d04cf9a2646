#pragma once
#include <memory>

#include "engine/rx/ObserverList.h"

namespace engine {

// A stream: publishes each value synchronously, in subscription order, to the subscribers
// present when publishing starts, and keeps nothing. After OnCompleted it publishes nothing
// more and a new subscriber is completed at once.
template <class T>
class Subject {
public:
    Subject() : list_(MakePooled<detail::ObserverList<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& v) {
        if (!list_->completed) list_->Publish(v);
    }
    void OnCompleted() {
        if (list_->completed) return;
        list_->completed = true;
        list_->Complete();
    }
    bool IsCompleted() const { return list_->completed; }
    bool HasObservers() const { return list_->Count() > 0; }
    std::size_t ObserverCount() const { return list_->Count(); }

    Subscription Subscribe(typename Observer<T>::NextFn onNext, typename Observer<T>::CompletedFn onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }

    // The read-only side, for callers that only listen. Subscribing after the subject is gone
    // yields nothing.
    Observable<T> AsObservable() const {
        std::weak_ptr<detail::ObserverList<T>> weak = list_;
        return Observable<T>([weak](Observer<T> o) -> Subscription {
            auto l = weak.lock();
            if (!l) return {};
            if (l->completed) {
                o.OnCompleted();
                return {};
            }
            return l->Add(std::move(o));
        });
    }
    operator Observable<T>() const { return AsObservable(); }  // NOLINT: implicit on purpose

private:
    std::shared_ptr<detail::ObserverList<T>> list_;
};

}  // namespace engine
