/*
 * Turns the weapon tables and a level into finished weapon figures, and prices level upgrades. The
 * static calls forward to the shared instance, whose Make and Find methods look up rows and whose
 * Get methods do the arithmetic. Damage and cost both grow with the square of the level. Lookups
 * and formulas accept flawed tables by giving null or zero, while Validate goes through the same
 * tables and describes such flaws in words.
 */
#include "game/tables/WeaponManager.h"

#include <cmath>
#include <set>

#include "engine/assets/Resources.h"
#include "game/data/DataRegistration.h"
#include "game/tables/TutorialWeapon.h"

namespace App {

// While this is null, the static calls answer with null, an empty list or a cost of zero.
std::shared_ptr<WeaponManager> WeaponManager::s_Instance;

namespace {

// Table factors enter products only when usable; Validate reports the others.
float Factor(float f) { return std::isfinite(f) && f >= 0.0f ? f : 0.0f; }

// A type past the end of the list gives 0, so its term drops out of the damage formula. A negative
// type turns into a huge index and ends the same way.
float At(const std::vector<float>& list, DamageRatioType t) {
    const auto i = static_cast<std::size_t>(t);
    return i < list.size() ? Factor(list[i]) : 0.0f;
}

CustomInteger Squared(const CustomInteger& v) { return v * v; }

// a + f with the two-decimal float addition; floats too large for it add their exact whole value.
CustomInteger AddFloat(const CustomInteger& a, float f) {
    // The limit is 2^64 for f times 100, so values up to about 1.8e17 take the first path. Above
    // it, the conversion to double loses nothing, because every float fits a double exactly.
    if (f * 100.0f < 18446744073709551616.0f) return a + f;
    return a + CustomInteger(mpz_class(static_cast<double>(f)));
}

template <class T>
std::shared_ptr<const T> Alias(const std::shared_ptr<const void>& owner, const T& element) {
    // The result points at one row but shares ownership of the whole table. A row handed out this
    // way stays valid even after the manager is gone, and nothing is copied.
    return std::shared_ptr<const T>(owner, &element);
}

}  // namespace

WeaponManager::WeaponManager(DataWeapon weapon, DataWeaponBasic basic, DataWeaponOrbit orbit,
                             DataWeaponSpecial special, DataShell shell)
    : _DataWeapon(std::make_shared<const DataWeapon>(std::move(weapon))),
      _DataWeaponBasic(std::make_shared<const DataWeaponBasic>(std::move(basic))),
      _DataWeaponOrbit(std::make_shared<const DataWeaponOrbit>(std::move(orbit))),
      _DataWeaponSpecial(std::make_shared<const DataWeaponSpecial>(std::move(special))),
      _ShellData(std::make_shared<const DataShell>(std::move(shell))) {}

// All five pointers must be set, as the lookups and formulas use them without a null test. Load
// makes sure of that before it builds a manager.
WeaponManager::WeaponManager(std::shared_ptr<const DataWeapon> weapon, std::shared_ptr<const DataWeaponBasic> basic,
                             std::shared_ptr<const DataWeaponOrbit> orbit,
                             std::shared_ptr<const DataWeaponSpecial> special, std::shared_ptr<const DataShell> shell)
    : _DataWeapon(std::move(weapon)),
      _DataWeaponBasic(std::move(basic)),
      _DataWeaponOrbit(std::move(orbit)),
      _DataWeaponSpecial(std::move(special)),
      _ShellData(std::move(shell)) {}

std::shared_ptr<WeaponManager> WeaponManager::Load(engine::AssetErrors* errors) {
    using engine::Resources;
    // The data types have to be registered before LoadData can read them; finding DataWeapon is
    // taken as the sign that this was done.
    if (!engine::Registry::Find(typeid(DataWeapon))) RegisterDataComponents();
    auto weapon = Resources::LoadData<DataWeapon>("DataWeapon", errors);
    auto basic = Resources::LoadData<DataWeaponBasic>("DataWeaponBasic", errors);
    auto orbit = Resources::LoadData<DataWeaponOrbit>("DataWeaponOrbit", errors);
    auto special = Resources::LoadData<DataWeaponSpecial>("DataWeaponSpecial", errors);
    auto shell = Resources::LoadData<DataShell>("DataShell", errors);
    // Tested only after all five loads, so one run can collect the errors of every table.
    if (!weapon || !basic || !orbit || !special || !shell) return nullptr;
    return std::make_shared<WeaponManager>(weapon, basic, orbit, special, shell);
}

WeaponParameterPtr WeaponManager::GetWeaponData(int no, std::uint64_t lv) {
    return s_Instance ? s_Instance->MakeWeaponData(no, lv) : nullptr;
}

WeaponParameterPtr WeaponManager::WithNextCost(const WeaponParameter& param, const CustomInteger& nextCost) {
    // Others may hold the same parameter, so the new price goes into a copy and theirs keeps its
    // own.
    auto copy = std::make_shared<WeaponParameter>(param);
    copy->_NextCost = nextCost;
    return copy;
}

std::vector<std::shared_ptr<const WeaponData>> WeaponManager::GetValidWeaponData() {
    return s_Instance ? s_Instance->ValidWeaponData() : std::vector<std::shared_ptr<const WeaponData>>{};
}

CustomInteger WeaponManager::GetCostSum(std::uint64_t lv, std::uint64_t& add, const CustomInteger& limitcoin) {
    if (!s_Instance) {
        // Without tables no level can be priced, so add is cleared too; otherwise the caller would
        // see levels on offer for nothing.
        add = 0;
        return CustomInteger(0);
    }
    return s_Instance->CostSum(lv, add, limitcoin);
}

std::shared_ptr<const WeaponData> WeaponManager::FindWeapon(int no) const {
    // The first match wins, so a later row with the same No is never reached from here.
    for (const auto& w : _DataWeapon->WeaponList)
        if (w.No == no) return Alias(_DataWeapon, w);
    return nullptr;
}

std::shared_ptr<const ShellData> WeaponManager::FindShell(int no) const {
    for (const auto& s : _ShellData->ShellList)
        if (s.No == no) return Alias(_ShellData, s);
    return nullptr;
}

std::shared_ptr<const OrbitData> WeaponManager::FindOrbit(const std::string& name) const {
    for (const auto& o : _DataWeaponOrbit->Orbit)
        if (o.Name == name) return Alias(_DataWeaponOrbit, o);
    return nullptr;
}

std::shared_ptr<const SpecialData> WeaponManager::FindSpecial(SpecialType type) const {
    // A special is found by its position in the table, not by a number or name, so the order of
    // the rows must follow SpecialType.
    const auto i = static_cast<std::size_t>(type);
    if (i >= _DataWeaponSpecial->Special.size()) return nullptr;
    return Alias(_DataWeaponSpecial, _DataWeaponSpecial->Special[i]);
}

// Only an unknown weapon number gives null. If the shell, orbit or special is missing, its pointer
// stays null and the figures that need it become zero.
WeaponParameterPtr WeaponManager::MakeWeaponData(int no, std::uint64_t lv) const {
    auto weapon = FindWeapon(no);
    if (!weapon) return nullptr;
    auto p = std::make_shared<WeaponParameter>();
    p->_Lv = lv;
    p->_Weapon = weapon;
    p->_Shell = FindShell(weapon->ShellNo);
    p->_Orbit = FindOrbit(weapon->OrbitName);
    p->_Special = FindSpecial(weapon->Special);
    if (p->_Special) p->_SpShell = FindShell(p->_Special->ShellNo);

    // The order matters: the helpers below read the weapon, shell, orbit and special set above,
    // and GetSpDamage also reads _Damage.
    p->_Damage = GetDamage(lv, weapon->DamageRatio);
    p->_NextDamage = GetNextDamage(*p);
    p->_NextCost = GetNextCost(lv);
    p->_Dps = GetDps(*p);
    p->_SpDamage = GetSpDamage(*p);

    const std::string& name = weapon->WeaponName();
    // Only the first space splits the name: "Big Red Gun" becomes "Big" and "Red Gun". Without a
    // space the second part stays empty.
    const auto space = name.find(' ');
    if (space == std::string::npos) {
        p->_Name1 = name;
    } else {
        p->_Name1 = name.substr(0, space);
        p->_Name2 = name.substr(space + 1);
    }
    return p;
}

std::vector<std::shared_ptr<const WeaponData>> WeaponManager::ValidWeaponData() const {
    std::vector<std::shared_ptr<const WeaponData>> list;
    // Weapons without a shell template are left out here, though FindWeapon still finds them by
    // number.
    for (const auto& w : _DataWeapon->WeaponList)
        if (!w.ShellTemplate.empty()) list.push_back(Alias(_DataWeapon, w));
    return list;
}

CustomInteger WeaponManager::GetDamage(std::uint64_t lv, DamageRatioType ratio) const {
    return GetDamage(CustomInteger::FromUInt64(lv), ratio);
}

CustomInteger WeaponManager::GetDamage(const CustomInteger& lv, DamageRatioType ratio) const {
    const CustomInteger p = Squared(lv);
    const DataWeaponBasic& b = *_DataWeaponBasic;
    // Level 10 with ratio 3, sub ratio 1 and base damage 5 gives 300 - 100 + 5 = 205.
    return p * At(b.DamageRatio, ratio) - p * At(b.DamageRatioSub, ratio) + b.Damage;
}

CustomInteger WeaponManager::GetNextDamage(const WeaponParameter& param) const {
    if (!param.Weapon()) return CustomInteger(0);
    const DamageRatioType t = param.Weapon()->DamageRatio;
    const CustomInteger lv = CustomInteger::FromUInt64(param.Lv());
    // The gain from one more level, in which the base damage cancels out. With ratio 3 and sub
    // ratio 1, level 10 gives (363 - 121) - (300 - 100) = 42.
    return GetDamage(lv + 1, t) - GetDamage(lv, t);  // no wrap at the top level
}

CustomInteger WeaponManager::GetNextCost(std::uint64_t lv) const {
    const DataWeaponBasic& b = *_DataWeaponBasic;
    // The price of going up from lv: level 3 with CostRatio 2 and CostInitValue 10 costs 9 * 2 +
    // 10 = 28. CostF is the closed sum of this formula, so the two must change together.
    return Squared(CustomInteger::FromUInt64(lv)) * Factor(b.CostRatio) + Factor(b.CostInitValue);
}

CustomInteger WeaponManager::GetDps(const WeaponParameter& param) const {
    if (!param.Weapon() || !param.Shell() || !param.Orbit()) return CustomInteger(0);
    // A lasting shell hurts again at each IntervalHit, so the firing interval plays no part in its
    // rate; other shells count once per shot.
    const float interval = IsLastingShellType(param.Shell()->Type) ? param.Shell()->IntervalHit : param.Weapon()->IntervalShot;
    const float perSecond = 1.0f / interval;  // single precision on purpose
    // An interval of zero, below zero or NaN fails the first test. The second drops intervals so
    // short that the rate would be too large for the float product.
    if (!(interval > 0.0f) || !(perSecond * 100.0f < 18446744073709551616.0f)) return CustomInteger(0);
    const int barrels = static_cast<int>(param.Orbit()->Barrel.size());
    // Each barrel counts as one hit: 100 damage, 3 barrels and an interval of 0.5 s give 600.
    return (GetDamage(param.Lv(), param.Weapon()->DamageRatio) * barrels) * perSecond;
}

CustomInteger WeaponManager::GetSpDamage(const WeaponParameter& param) const {
    if (!param.Special()) return CustomInteger(0);
    // Uses the damage stored in param, unlike GetDps, which works it out again from the level.
    return param.Damage() * Factor(param.Special()->DamageRate);
}

CustomInteger WeaponManager::CostF(const CustomInteger& n) const {
    const DataWeaponBasic& b = *_DataWeaponBasic;
    // The sum of the squares 1 to n, where the division by 6 is always exact: n = 3 gives 3 * 4 *
    // 7 / 6 = 14. With CostRatio 2 and CostInitValue 10, CostF(3) is 28 + 30 = 58, the same as 12
    // + 18 + 28.
    const CustomInteger squares = n * (n + 1) * (n * 2 + 1) / 6;
    return squares * Factor(b.CostRatio) + n * Factor(b.CostInitValue);
}

CustomInteger WeaponManager::CostSum(std::uint64_t lv, std::uint64_t& add, const CustomInteger& limitcoin) const {
    const CustomInteger L = CustomInteger::FromUInt64(lv);
    // Levels lv ... lv + add - 1 cost F(lv + add - 1) - F(lv - 1). At level 0, F(-1) = -CostInitValue
    // keeps the price of level 0 itself in the sum (clamping to F(0) would make it free).
    const CustomInteger base = CostF(L - 1);
    const auto price = [&](std::uint64_t levels) {
        const CustomInteger last = AddFloat(L, static_cast<float>(levels)) - 1;
        // With CostRatio 2 and CostInitValue 10, two levels from level 3 cost F(4) - F(2) = 100 -
        // 30 = 70, which is 28 + 42. Zero levels end at lv - 1 and cost 0.
        return CustomInteger::Max(CostF(last) - base, CustomInteger(0));
    };
    CustomInteger total = price(add);
    if (total <= limitcoin) return total;
    while (add > 1) {
        // Steps down by tens until the price fits: 1000, 100, 10, 1. Below ten it goes straight to
        // 1, so 25 tries 2 and then 1.
        add = add < 10 ? 1 : add / 10;
        total = price(add);
        if (total <= limitcoin) break;
    }
    // If even one level is too dear, add is 1 and the total is above limitcoin, so the caller
    // still has to compare the two before buying.
    return total;
}

// Collects every problem instead of stopping at the first, and changes nothing in the tables. An
// empty list means no rule was broken.
std::vector<std::string> WeaponManager::Validate() const {
    std::vector<std::string> problems;
    const auto bad = [&](const std::string& what) { problems.push_back(what); };
    // The same test as in Factor, so a factor reported here is one the formulas count as zero.
    const auto usable = [](float f) { return std::isfinite(f) && f >= 0.0f; };

    const DataWeaponBasic& b = *_DataWeaponBasic;
    if (!usable(b.CostRatio)) bad("DataWeaponBasic.CostRatio must be a number >= 0");
    if (!usable(b.CostInitValue)) bad("DataWeaponBasic.CostInitValue must be a number >= 0");
    for (std::size_t i = 0; i < b.DamageRatio.size(); ++i)
        if (!usable(b.DamageRatio[i])) bad("DataWeaponBasic.DamageRatio[" + std::to_string(i) + "] must be a number >= 0");
    for (std::size_t i = 0; i < b.DamageRatioSub.size(); ++i)
        if (!usable(b.DamageRatioSub[i])) bad("DataWeaponBasic.DamageRatioSub[" + std::to_string(i) + "] must be a number >= 0");

    std::set<int> shellNos;
    for (const auto& s : _ShellData->ShellList) {
        const std::string id = "shell " + std::to_string(s.No);
        if (!shellNos.insert(s.No).second) bad(id + ": duplicate No (the first one is used)");
        // Written as a negated comparison so that NaN is caught too, since NaN > 0 is false. The
        // other checks of this shape rely on the same thing.
        if (IsLastingShellType(s.Type) && !(s.IntervalHit > 0.0f)) bad(id + ": a lasting shell needs IntervalHit > 0");
        if (s.PoolNum < 0) bad(id + ": PoolNum must not be negative");
    }

    std::set<std::string> orbitNames;
    for (const auto& o : _DataWeaponOrbit->Orbit) {
        const std::string id = "orbit \"" + o.Name + "\"";
        if (!orbitNames.insert(o.Name).second) bad(id + ": duplicate Name (the first one is used)");
        if (o.Barrel.empty()) bad(id + ": no barrel");
    }

    for (std::size_t i = 0; i < _DataWeaponSpecial->Special.size(); ++i) {
        const SpecialData& sp = _DataWeaponSpecial->Special[i];
        const std::string id = "special " + std::to_string(i) + " \"" + sp.Name + "\"";
        // Checked before the skip below because GetSpDamage reads DamageRate even for an entry
        // without a weapon template.
        if (!usable(sp.DamageRate)) bad(id + ": DamageRate must be a number >= 0");
        for (float r : sp.GaugeCountRate)
            if (!usable(r)) bad(id + ": GaugeCountRate entries must be numbers >= 0");
        if (sp.WeaponTemplate.empty()) continue;  // no special: nothing else is read
        if (sp.ShellTemplate.empty()) bad(id + ": no ShellTemplate");
        if (sp.GaugeEnemyNum <= 0) bad(id + ": GaugeEnemyNum must be positive");
        const auto shell = FindShell(sp.ShellNo);
        if (!shell) bad(id + ": ShellNo " + std::to_string(sp.ShellNo) + " has no shell");
        else if (!(shell->Life > 0.0f)) bad(id + ": its shell needs Life > 0 (the gauge drains over it)");
        if (i == static_cast<std::size_t>(SpecialType::Sp2) && !(sp.IntervalShot > 0.0f)) bad(id + ": IntervalShot must be positive");
    }

    std::set<int> weaponNos;
    for (const auto& w : _DataWeapon->WeaponList) {
        const std::string id = "weapon " + std::to_string(w.No);
        if (!weaponNos.insert(w.No).second) bad(id + ": duplicate No (the first one is used)");
        if (w.Name.empty() || w.Name_en.empty()) bad(id + ": Name and Name_en must be set");
        const auto shell = FindShell(w.ShellNo);
        if (!shell) bad(id + ": ShellNo " + std::to_string(w.ShellNo) + " has no shell");
        if (!FindOrbit(w.OrbitName)) bad(id + ": OrbitName \"" + w.OrbitName + "\" has no orbit");
        // Fails only for a type beyond the end of the table; an entry without templates still
        // counts as found.
        if (!FindSpecial(w.Special)) bad(id + ": Special " + std::to_string(static_cast<int>(w.Special)) + " has no special");
        const auto ratio = static_cast<std::size_t>(w.DamageRatio);
        // Both lists need the entry: a missing one would count as 0 and quietly remove its half of
        // the damage formula.
        if (ratio >= b.DamageRatio.size() || ratio >= b.DamageRatioSub.size())
            bad(id + ": DamageRatio " + std::to_string(ratio) + " has no entry in DamageRatio and DamageRatioSub");
        // Lasting shells are excused because GetDps times them by IntervalHit, which was checked
        // with the shells.
        if (shell && !IsLastingShellType(shell->Type) && !(w.IntervalShot > 0.0f)) bad(id + ": IntervalShot must be positive");
        if (!(w.Scale > 0.0f)) bad(id + ": Scale must be positive");
    }

    for (int no : {TutorialWeapon::FirstWeaponNo, TutorialWeapon::GachaFirstWeaponNo}) {
        const auto w = FindWeapon(no);
        // FindWeapon also returns weapons that ValidWeaponData leaves out, so the template is
        // tested separately.
        if (!w || w->ShellTemplate.empty()) bad("weapon " + std::to_string(no) + " must exist with a ShellTemplate");
    }
    return problems;
}

}  // namespace App
