#pragma once
#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include <memory>
#include <vector>

namespace engine {

class Object;
class CompositeDisposable;

// Something that can be released once; releasing again does nothing.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// Handle to a stream subscription (or any undo action). Copies share the same subscription.
// Dropping the handle does not end the subscription: dispose it, tie it to an owner with
// AddTo, or let the stream complete. An empty handle counts as disposed.
class Subscription final : public IDisposable {
public:
    Subscription() = default;
    explicit Subscription(InlineFunction<void()> onDispose);

    // Runs the undo action once. Safe while the stream is publishing (even from inside the
    // subscriber being called).
    void Dispose() override;
    bool IsDisposed() const override { return !state_ || state_->disposed; }

    // Disposes when `owner` (a game object or a component) is destroyed; at once when it
    // already is. Returns *this for chaining.
    Subscription& AddTo(Object* owner);
    Subscription& AddTo(CompositeDisposable& group);

private:
    struct State {
        bool disposed = false;
        InlineFunction<void()> onDispose;
        std::shared_ptr<HandleBlock> owner;  // set by AddTo(Object*)
        std::uint64_t ownerCallback = 0;
    };
    static void Run(State& s);
    std::shared_ptr<State> state_;
};

// A group of subscriptions disposed together. Disposing the group also disposes anything added
// later, at once; Clear() disposes the members but keeps the group usable. The group disposes its
// members when it is destroyed, so a component can keep one as a member.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() override;

    void Add(Subscription s);
    void Clear();
    void Dispose() override;
    bool IsDisposed() const override { return disposed_; }
    // Members not yet disposed.
    std::size_t Count() const;

    // Disposes the group when `owner` is destroyed (the group must outlive the owner or be
    // destroyed first; destroying the group forgets the tie).
    CompositeDisposable& AddTo(Object* owner);

private:
    std::vector<Subscription> items_;
    bool disposed_ = false;
    std::shared_ptr<CompositeDisposable*> self_;  // read by an owner's destroy callback
};

}  // namespace engine
