/*
 * Keeps a component's enabled flag and answers for its active state and tag through the owning
 * object, so both tag calls need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before attachment only the flag changes.
    if (gameObject_) World::ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

}  // namespace engine
