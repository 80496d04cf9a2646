#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), handle_(std::make_shared<HandleBlock>()) { handle_->target = this; }

Object::~Object() {
    if (handle_) handle_->target = nullptr;
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    destroyPending_ = false;
    handle_->target = nullptr;
}

void Object::RunDestroyCallbacks() {
    auto callbacks = std::move(destroyCallbacks_);
    destroyCallbacks_.clear();
    for (auto& fn : callbacks)
        if (fn) fn();
}

}  // namespace engine
