#pragma once
#include "engine/assets/Assets.h"
#include "engine/assets/Registry.h"
#include "game/unit/DataEnemy.h"
#include "game/unit/UnitEnemyBase.h"

namespace App {

// Registers the enemy records and the enemy provider for templates (idempotent).
void RegisterUnitComponents();

// The template fields every enemy unit type shares: its enemy data asset and record number.
template <class B>
void EnemyUnitFields(B& b) {
    b.Custom("_Asset", [](UnitBase& u, const engine::Json& j, engine::ReadContext& ctx) {
        if (j.is_null()) {
            u._Asset.reset();
            return true;
        }
        if (!j.is_string()) return ctx.Error("expected a data asset path");
        const engine::TypeInfo* info = engine::Registry::Find(typeid(DataEnemy));
        if (!info) return ctx.Error("DataEnemy is not registered");
        auto data = engine::detail::LoadDataForField(*info, j.get<std::string>(), ctx);
        if (!data) return false;
        u._Asset = data;
        return true;
    });
    b.Field("_DataNo", &UnitEnemyBase::_DataNo);
}

}  // namespace App
