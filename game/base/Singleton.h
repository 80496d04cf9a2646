#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Core {

// Base of every one-per-process service component. The stored reference is weak: it reads empty
// once its object is destroyed, and the next Instance() searches the open scenes again.
template <class T>
class Singleton : public engine::Component {
public:
    // The stored instance, else the first live T in the open scenes (stored), else null.
    static T* Instance() {
        if (T* t = Slot().get()) return t;
        T* found = engine::FindObjectOfType<T>();
        Slot() = found;
        return found;
    }
    // Forgets the stored reference.
    static void Destroy() { Slot().Reset(); }

protected:
    // Stores `self` as the instance (used by services that register themselves when created).
    static void SetInstance(T* self) { Slot() = self; }

private:
    static engine::Ref<T>& Slot() {
        static engine::Ref<T> slot;
        return slot;
    }
};

}  // namespace Core
