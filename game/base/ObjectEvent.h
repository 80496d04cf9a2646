#pragma once
#include <any>

namespace engine {
class GameObject;
}

namespace Utility {

// A component that takes a value sent to its object (an alpha for a scrolling layer ...).
class IRecieveEventObject {
public:
    virtual ~IRecieveEventObject() = default;
    virtual void OnRecieveEvent(const std::any& value) = 0;
};

// A component that reacts to a bare event sent to its object.
class IReceiveEvent {
public:
    virtual ~IReceiveEvent() = default;
    virtual void OnReceiveEvent() = 0;
};

// Hands `value` to every IRecieveEventObject component of `object`; an object without one passes
// it on to each of its children in order, by the same rule. Returns how many components got it.
int SendEvent(engine::GameObject* object, const std::any& value);
// The same for IReceiveEvent.
int SendEvent(engine::GameObject* object);

}  // namespace Utility
