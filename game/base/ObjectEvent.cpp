/*
 * Delivers an event down an object tree to the nearest components that implement the receiving
 * interface. Both SendEvent forms share one recursive template and differ only in the interface
 * searched for and the method called on it.
 */
#include "game/base/ObjectEvent.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Utility {

namespace {

// Receivers on an object end the descent there, so its children hear nothing. If the object has
// none and its two children hold one and two receivers, the result is 3.
template <class I, class Call>
int Deliver(engine::GameObject* object, const Call& call) {
    if (!object || object->IsDestroyed()) return 0;
    std::vector<I*> receivers = object->GetComponents<I>();
    if (!receivers.empty()) {
        for (I* r : receivers) call(*r);
        return int(receivers.size());
    }
    // A receiver may re-parent or destroy objects: walk a copy of the children.
    const auto& kids = object->transform()->children();
    std::vector<engine::Transform*> children(kids.begin(), kids.end());
    int n = 0;
    for (engine::Transform* child : children) n += Deliver<I>(child->gameObject(), call);
    return n;
}

}  // namespace

int SendEvent(engine::GameObject* object, const std::any& value) {
    return Deliver<IRecieveEventObject>(object, [&value](IRecieveEventObject& r) { r.OnRecieveEvent(value); });
}

int SendEvent(engine::GameObject* object) {
    return Deliver<IReceiveEvent>(object, [](IReceiveEvent& r) { r.OnReceiveEvent(); });
}

}  // namespace Utility
