#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetError.h"
#include "game/data/DataShell.h"
#include "game/data/DataWeapon.h"
#include "game/data/DataWeaponBasic.h"
#include "game/data/DataWeaponOrbit.h"
#include "game/data/DataWeaponSpecial.h"
#include "game/numbers/CustomInteger.h"
#include "game/tables/WeaponParameter.h"

namespace App {

// The weapon tables and the damage and cost model. One instance serves the process; the static
// operations go through it (SetInstance) and degrade safely while none is set.
class WeaponManager {
public:
    WeaponManager(DataWeapon weapon, DataWeaponBasic basic, DataWeaponOrbit orbit, DataWeaponSpecial special,
                  DataShell shell);

    // Over tables loaded elsewhere (shared, read-only).
    WeaponManager(std::shared_ptr<const DataWeapon> weapon, std::shared_ptr<const DataWeaponBasic> basic,
                  std::shared_ptr<const DataWeaponOrbit> orbit, std::shared_ptr<const DataWeaponSpecial> special,
                  std::shared_ptr<const DataShell> shell);

    // The tables DataWeapon, DataWeaponBasic, DataWeaponOrbit, DataWeaponSpecial and DataShell through
    // Resources; null when one cannot be read, with the errors (file, JSON path, problem) in `errors`
    // (or reported, when null).
    static std::shared_ptr<WeaponManager> Load(engine::AssetErrors* errors = nullptr);

    static WeaponManager* Instance() { return s_Instance.get(); }
    static void SetInstance(std::shared_ptr<WeaponManager> instance) { s_Instance = std::move(instance); }

    // Static operations (on the instance).
    // The weapon `no` at level `lv`; null when no instance is set or the number is unknown.
    static WeaponParameterPtr GetWeaponData(int no, std::uint64_t lv);
    // A copy of `param` whose next-level price reads `nextCost` (a gacha refund shows as its negative).
    static WeaponParameterPtr WithNextCost(const WeaponParameter& param, const CustomInteger& nextCost);
    // The weapons with a shell template, in list order; empty without an instance.
    static std::vector<std::shared_ptr<const WeaponData>> GetValidWeaponData();
    // The price of `add` levels from `lv`; lowers `add` (to add / 10, ..., 1) until the price fits
    // `limitcoin`. Without an instance `add` becomes 0 and the price 0.
    static CustomInteger GetCostSum(std::uint64_t lv, std::uint64_t& add, const CustomInteger& limitcoin);

    // Instance operations.
    WeaponParameterPtr MakeWeaponData(int no, std::uint64_t lv) const;
    std::vector<std::shared_ptr<const WeaponData>> ValidWeaponData() const;
    CustomInteger CostSum(std::uint64_t lv, std::uint64_t& add, const CustomInteger& limitcoin) const;
    CustomInteger GetDamage(std::uint64_t lv, DamageRatioType ratio) const;
    CustomInteger GetDamage(const CustomInteger& lv, DamageRatioType ratio) const;
    CustomInteger GetNextDamage(const WeaponParameter& param) const;
    CustomInteger GetNextCost(std::uint64_t lv) const;
    CustomInteger GetDps(const WeaponParameter& param) const;
    CustomInteger GetSpDamage(const WeaponParameter& param) const;

    // Lookups by key (first match), null when nothing matches.
    std::shared_ptr<const WeaponData> FindWeapon(int no) const;
    std::shared_ptr<const ShellData> FindShell(int no) const;
    std::shared_ptr<const OrbitData> FindOrbit(const std::string& name) const;
    std::shared_ptr<const SpecialData> FindSpecial(SpecialType type) const;

    // Every broken reference or unusable value in the tables, one line each; empty when sound.
    std::vector<std::string> Validate() const;

    const DataWeapon& GetDataWeapon() const { return *_DataWeapon; }
    const DataWeaponBasic& GetDataWeaponBasic() const { return *_DataWeaponBasic; }
    const DataWeaponOrbit& GetDataWeaponOrbit() const { return *_DataWeaponOrbit; }
    const DataWeaponSpecial& GetDataWeaponSpecial() const { return *_DataWeaponSpecial; }
    const DataShell& GetShellData() const { return *_ShellData; }

private:
    // Cumulative price of levels 1 ... n.
    CustomInteger CostF(const CustomInteger& n) const;

    std::shared_ptr<const DataWeapon> _DataWeapon;
    std::shared_ptr<const DataWeaponBasic> _DataWeaponBasic;
    std::shared_ptr<const DataWeaponOrbit> _DataWeaponOrbit;
    std::shared_ptr<const DataWeaponSpecial> _DataWeaponSpecial;
    std::shared_ptr<const DataShell> _ShellData;

    static std::shared_ptr<WeaponManager> s_Instance;
};

}  // namespace App
