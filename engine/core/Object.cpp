/*
 * Gives each object an increasing id and a shared handle block that points back to it. Clearing
 * the block's target makes every Ref and OwnerToken on it read empty, even while the object's
 * memory still exists.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), handle_(MakePooled<HandleBlock>()) {
    handle_->target = this;
}

Object::~Object() {
    if (handle_) handle_->target = nullptr;
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    destroyPending_ = false;
    handle_->target = nullptr;
}

std::uint64_t Object::AddDestroyCallback(InlineFunction<void()> fn) {
    std::uint64_t id = nextCallbackId_++;
    destroyCallbacks_.emplace_back(id, std::move(fn));
    return id;
}

void Object::RemoveDestroyCallback(std::uint64_t id) {
    for (auto it = destroyCallbacks_.begin(); it != destroyCallbacks_.end(); ++it)
        if (it->first == id) {
            destroyCallbacks_.erase(it);
            return;
        }
}

void Object::RunDestroyCallbacks() {
    // The list is moved out first, so a callback may add or remove callbacks without disturbing
    // this loop.
    auto callbacks = std::move(destroyCallbacks_);
    destroyCallbacks_.clear();
    for (auto& [id, fn] : callbacks)
        if (fn) fn();
}

}  // namespace engine
