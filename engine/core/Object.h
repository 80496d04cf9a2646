#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/InlineFunction.h"

namespace engine {

class Object;

// Shared control block: a weak handle reads empty once `target` is cleared at destruction.
struct HandleBlock {
    Object* target = nullptr;
};

// Base of everything that lives in a scene (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    // Objects and components come from the engine's block pool: an object made after another
    // of its size went takes that one's memory again, not the heap's.
    static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Release(p, bytes); }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    std::uint64_t instanceId() const { return id_; }

    // True once destroyed (immediately or at the end of the frame of a deferred destroy).
    bool IsDestroyed() const { return destroyed_; }
    // True while a deferred destroy is pending.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<HandleBlock>& handle() const { return handle_; }

    // Callbacks run once when the object is destroyed (before its memory is released).
    // Used to tie subscriptions, delays and tweens to an owner's lifetime.
    // Returns an id for RemoveDestroyCallback.
    std::uint64_t AddDestroyCallback(InlineFunction<void()> fn);
    void RemoveDestroyCallback(std::uint64_t id);
    std::size_t destroyCallbackCount() const { return destroyCallbacks_.size(); }

protected:
    void MarkDestroyed();
    void RunDestroyCallbacks();

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    std::uint64_t id_;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    std::shared_ptr<HandleBlock> handle_;
    using Callback = std::pair<std::uint64_t, InlineFunction<void()>>;
    std::vector<Callback, BlockPoolAllocator<Callback>> destroyCallbacks_;
    std::uint64_t nextCallbackId_ = 1;
};

// Weak handle to an Object (or a class derived from it). Empty once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose
        if (p) block_ = static_cast<const Object*>(p)->handle();
        if (p) ptr_ = p;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : block_(o.block()), ptr_(o.get()) {}

    T* get() const { return block_ && block_->target ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void Reset() { block_.reset(); ptr_ = nullptr; }
    const std::shared_ptr<HandleBlock>& block() const { return block_; }

private:
    std::shared_ptr<HandleBlock> block_;
    T* ptr_ = nullptr;
};

// A handle that only tells whether an owner is still alive.
class OwnerToken {
public:
    OwnerToken() = default;
    explicit OwnerToken(const Object* o) : block_(o ? o->handle() : nullptr), hasOwner_(o != nullptr) {}
    // An empty token (no owner) is always alive.
    bool Alive() const { return !hasOwner_ || (block_ && block_->target); }
    Object* get() const { return block_ ? block_->target : nullptr; }

private:
    std::shared_ptr<HandleBlock> block_;
    bool hasOwner_ = false;
};

}  // namespace engine
