#pragma once
#include <type_traits>

#include "engine/assets/Registry.h"

namespace engine {

// A template field that goes through a setter: reads a `V` and hands it to `set(component, v)`.
template <class V, class T, class Set>
void PropertyField(Registry::Builder<T>& b, const std::string& key, Set set) {
    b.template Setter<V>(key, std::move(set));
}

// An object-reference field that goes through a setter: `set(component, target)` runs when the
// built tree's references are bound, like a Ref<Target> member (Target = GameObject or a component).
template <class Target, class T, class Set>
void RefPropertyField(Registry::Builder<T>& b, const std::string& key, Set set) {
    b.Custom(key, [set](T& t, const Json& j, ReadContext& ctx) {
        Ref<Target> scratch;
        const std::size_t before = ctx.refs ? ctx.refs->size() : 0;
        if (!Registry::Read(scratch, j, ctx)) return false;
        if (ctx.refs && ctx.refs->size() > before && ctx.building) {
            T* self = &t;
            ctx.refs->back().bind = [self, set](Object* o) {
                if constexpr (std::is_same_v<Target, GameObject>)
                    set(*self, static_cast<GameObject*>(o));
                else
                    set(*self, dynamic_cast<Target*>(static_cast<Component*>(o)));
            };
        }
        return true;
    });
}

}  // namespace engine
