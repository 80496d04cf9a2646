#pragma once
#include "engine/assets/Registry.h"

namespace engine {

// A template field that goes through a setter: reads a `V` and hands it to `set(component, v)`.
template <class V, class T, class Set>
void PropertyField(Registry::Builder<T>& b, const std::string& key, Set set) {
    b.Custom(key, [set](T& t, const Json& j, ReadContext& ctx) {
        V v{};
        if (!Registry::Read(v, j, ctx)) return false;
        set(t, v);
        return true;
    });
}

}  // namespace engine
