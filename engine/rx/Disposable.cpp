/*
 * Runs an undo action at most once, whichever comes first: a direct Dispose, the end of its owner
 * or the end of its group. Copies of a handle share one state block, so ending one ends them all.
 * Both ways of ending a subscription go through Run, which also unhooks it from its owner.
 */
#include "engine/rx/Disposable.h"

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"

namespace engine {

Subscription::Subscription(InlineFunction<void()> onDispose) : state_(MakePooled<State>()) {
    state_->onDispose = std::move(onDispose);
}

void Subscription::Run(State& s) {
    if (s.disposed) return;
    // Set before the action runs, so an action that disposes its own subscription returns at the
    // check above.
    s.disposed = true;
    // Forget the owner's destroy callback: an owner that lives on keeps no dead entries.
    if (s.owner && s.owner->target && s.ownerCallback) s.owner->target->RemoveDestroyCallback(s.ownerCallback);
    s.owner.reset();
    // Moved to a local so that what the action captured is released when Run returns, even if
    // handles remain.
    auto fn = std::move(s.onDispose);
    s.onDispose = nullptr;
    if (fn) fn();
}

void Subscription::Dispose() {
    if (state_) Run(*state_);
}

Subscription& Subscription::AddTo(Object* owner) {
    if (IsDisposed()) return *this;
    if (!owner || owner->IsDestroyed()) {
        Dispose();
        return *this;
    }
    // The owner keeps the subscription: a handle dropped after AddTo still ends with the owner.
    state_->owner = owner->handle();
    state_->ownerCallback = owner->AddDestroyCallback([s = state_] { Run(*s); });
    return *this;
}

Subscription& Subscription::AddTo(CompositeDisposable& group) {
    group.Add(*this);
    return *this;
}

CompositeDisposable::~CompositeDisposable() {
    if (self_) *self_ = nullptr;
    Dispose();
}

void CompositeDisposable::Add(Subscription s) {
    if (disposed_) {
        s.Dispose();
        return;
    }
    if (s.IsDisposed()) return;
    // Forget members that ended on their own once the list has grown.
    if (items_.size() >= 16 && items_.size() == items_.capacity())
        std::erase_if(items_, [](const Subscription& x) { return x.IsDisposed(); });
    // The sweep above runs only when this push would have to grow the vector: with 16 of 16 slots
    // used and 10 ended, 6 stay and the push fits.
    items_.push_back(std::move(s));
}

void CompositeDisposable::Clear() {
    // Emptied first: an undo action may call Add or Clear on this group without touching the
    // vector being walked.
    auto items = std::move(items_);
    items_.clear();
    for (auto& s : items) s.Dispose();
}

void CompositeDisposable::Dispose() {
    if (disposed_) return;
    // Set before Clear, so a subscription added by an undo action is disposed in Add instead of
    // being kept.
    disposed_ = true;
    Clear();
}

std::size_t CompositeDisposable::Count() const {
    return std::size_t(std::count_if(items_.begin(), items_.end(), [](const Subscription& s) { return !s.IsDisposed(); }));
}

CompositeDisposable& CompositeDisposable::AddTo(Object* owner) {
    if (disposed_) return *this;
    if (!owner || owner->IsDestroyed()) {
        Dispose();
        return *this;
    }
    // One cell serves every owner tie; the destructor nulls it, and the callbacks hold it weakly,
    // so they never reach a destroyed group.
    if (!self_) self_ = std::make_shared<CompositeDisposable*>(this);
    std::weak_ptr<CompositeDisposable*> weak = self_;
    owner->AddDestroyCallback([weak] {
        if (auto p = weak.lock())
            if (*p) (*p)->Dispose();
    });
    return *this;
}

}  // namespace engine
