/*
 * Describes the pool and effect components to the registry, pairing each text name with a type or
 * member so that templates can refer to them. It works through one function guarded by a static
 * flag, so later calls return at once. The names are part of the template format and must stay in
 * step with the data.
 */
#include "game/pool/PoolRegistration.h"

#include "engine/assets/Registry.h"
#include "game/pool/EffectBurst2.h"
#include "game/pool/EffectManager.h"
#include "game/pool/EffectParticle.h"
#include "game/pool/EffectSpritePulse.h"
#include "game/pool/PoolManager.h"
#include "game/pool/PoolSetter.h"

namespace App {

using engine::Registry;

namespace {

// A template because each Register call returns a builder for its own component type. EffectSystem
// and EffectManager both expose `_Templates`, and binding it here keeps the field name the same
// for both.
template <class B>
void EffectSystemFields(B& b) {
    b.Field("_Templates", &Core::Effect::EffectSystem::_Templates);
}

}  // namespace

void RegisterPoolComponents() {
    // Once per process: loaded templates keep pointers to the registered descriptions.
    static bool done = false;
    if (done) return;
    done = true;

    Registry::Record<Core::Effect::EffectSystem::PoolData>("EffectSystem.PoolData")
        .Field("Template", &Core::Effect::EffectSystem::PoolData::Template)
        .Field("Num", &Core::Effect::EffectSystem::PoolData::Num);
    // PoolSetter::NumOf looks for these two strings in template data, so a rename here without one
    // there would make it fall back to 10.
    Registry::Register<PoolSetter>("PoolSetter").Field("_Num", &PoolSetter::_Num);
    Registry::Register<PoolManager>("PoolManager");
    auto es = Registry::Register<Core::Effect::EffectSystem>("EffectSystem");
    EffectSystemFields(es);
    auto em = Registry::Register<EffectManager>("EffectManager");
    EffectSystemFields(em);
    Registry::Register<Core::Effect::EffectParticle>("EffectParticle");
    Registry::Register<Core::Effect::EffectBurst2>("EffectBurst2")
        .Field("_Ball1", &Core::Effect::EffectBurst2::_Ball1)
        .Field("_Ball1Sec", &Core::Effect::EffectBurst2::_Ball1Sec);
    Registry::Register<Core::Effect::EffectSpritePulse>("EffectSpritePulse")
        .Field("_Delay", &Core::Effect::EffectSpritePulse::_Delay)
        .Field("_Sec", &Core::Effect::EffectSpritePulse::_Sec)
        .Field("_FromScale", &Core::Effect::EffectSpritePulse::_FromScale)
        .Field("_ToScale", &Core::Effect::EffectSpritePulse::_ToScale)
        .Field("_FromAlpha", &Core::Effect::EffectSpritePulse::_FromAlpha)
        .Field("_ToAlpha", &Core::Effect::EffectSpritePulse::_ToAlpha)
        .Field("_Distance", &Core::Effect::EffectSpritePulse::_Distance)
        .Field("_EaseOut", &Core::Effect::EffectSpritePulse::_EaseOut);
}

}  // namespace App
