/*
 * Turns the weapon, shell and player data files into records, checking them strictly on the way. A
 * Load function gets the JSON tree from ReadFile and hands it to the matching Parse function,
 * which walks it with one ObjectReader per JSON object. A reader notes the keys it was asked for,
 * so Finish has to come after the last read; it then rejects whatever is left over. Problems leave
 * as DataLoadError with file and path, so the caller gets a complete record or an exception.
 */
#include "game/data/DataJson.h"

#include <climits>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace App::DataJson {
namespace {

using nlohmann::json;

// Never returns, so code after a failed check can rely on the value. Paths grow from "$", as in
// "$.WeaponList[2].Rarity".
[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& problem) {
    throw DataLoadError(file + ": " + path + ": " + problem);
}

std::string TypeName(const json& v) { return v.type_name(); }

// Reads the members of one JSON object into a record, tracking which keys were used.
class ObjectReader {
public:
    // Keeps references to `j` and `file`, so both must outlive the reader; the path is owned
    // because callers build it on the fly.
    ObjectReader(const json& j, const std::string& file, std::string path)
        : j_(j), file_(file), path_(std::move(path)) {
        // Checked before anything else, since the member lookups and Finish assume an object.
        if (!j_.is_object()) Fail(file_, path_, "expected an object, found " + TypeName(j_));
    }

    std::string PathOf(const char* key) const { return path_ + "." + key; }
    const std::string& File() const { return file_; }

    // The member, or null when absent (the field keeps its default).
    const json* Get(const char* key) {
        // Noted even when the key is absent, which is harmless: Finish looks only at keys present
        // in the object.
        known_.insert(key);
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    void Read(const char* key, int& out) {
        if (const json* v = Get(key)) out = ToInt(*v, PathOf(key));
    }

    void Read(const char* key, float& out) {
        if (const json* v = Get(key)) out = ToFloat(*v, PathOf(key));
    }

    void Read(const char* key, std::string& out) {
        if (const json* v = Get(key)) {
            if (!v->is_string()) Fail(file_, PathOf(key), "expected a string, found " + TypeName(*v));
            out = v->get<std::string>();
        }
    }

    void Read(const char* key, Vec2& out) {
        if (const json* v = Get(key)) {
            // The vector is a JSON object with its own reader, so a missing axis keeps its value
            // and a stray "z" is an unknown field.
            ObjectReader r(*v, file_, PathOf(key));
            r.Read("x", out.x);
            r.Read("y", out.y);
            r.Finish();
        }
    }

    void Read(const char* key, std::vector<float>& out) {
        ReadList(key, out, [this](const json& e, const std::string& p, float& f) { f = ToFloat(e, p); });
    }

    template <class E>
    void ReadEnum(const char* key, E& out, int count, const char* enumName) {
        if (const json* v = Get(key)) {
            // The range is checked on the integer, because the cast itself would accept values
            // that name no enumerator. With `count` 3, 0 to 2 pass and 3 fails with "3 is not a
            // Rarity (0..2)". The enumerators must therefore run from 0 without gaps.
            const int n = ToInt(*v, PathOf(key));
            if (n < 0 || n >= count)
                Fail(file_, PathOf(key),
                     std::to_string(n) + " is not a " + enumName + " (0.." + std::to_string(count - 1) + ")");
            out = static_cast<E>(n);
        }
    }

    template <class T, class F>
    void ReadList(const char* key, std::vector<T>& out, F readElement) {
        const json* v = Get(key);
        if (!v) return;
        if (!v->is_array()) Fail(file_, PathOf(key), "expected an array, found " + TypeName(*v));
        // A list in the file replaces the default contents instead of adding to them; an empty
        // array gives an empty list.
        out.clear();
        out.reserve(v->size());
        for (std::size_t i = 0; i < v->size(); ++i) {
            // A fresh element per entry, so fields left out get the record's defaults and not the
            // values of the entry before.
            T element{};
            readElement((*v)[i], PathOf(key) + "[" + std::to_string(i) + "]", element);
            out.push_back(std::move(element));
        }
    }

    // Every member must have been read: an unknown key is most likely a misspelt field.
    void Finish() const {
        for (const auto& [k, v] : j_.items()) {
            if (!known_.count(k)) Fail(file_, path_ + "." + k, "unknown field");
        }
    }

    int ToInt(const json& v, const std::string& path) const {
        // A number written as 3.0 is a float to the JSON library and is refused here.
        if (!v.is_number_integer()) Fail(file_, path, "expected an integer, found " + TypeName(v));
        // The parser stores non-negative integers as unsigned. They are compared as such, since a
        // huge value turned into a signed one first could wrap into range: 2147483647 passes,
        // 2147483648 fails.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(INT_MAX)) Fail(file_, path, "integer out of range");
            return static_cast<int>(u);
        }
        const auto s = v.get<std::int64_t>();
        if (s < INT_MIN || s > INT_MAX) Fail(file_, path, "integer out of range");
        return static_cast<int>(s);
    }

    float ToFloat(const json& v, const std::string& path) const {
        // Whole numbers are welcome too: 3 is read as 3.0f.
        if (!v.is_number()) Fail(file_, path, "expected a number, found " + TypeName(v));
        return v.get<float>();
    }

private:
    const json& j_;
    const std::string& file_;
    std::string path_;
    std::set<std::string, std::less<>> known_;
};

// Reads the shared name and returns the reader still open. It remembers "Name", so the caller's
// Finish accepts that key.
ObjectReader Root(const json& j, const std::string& file, DataBase& base) {
    ObjectReader r(j, file, "$");
    r.Read("Name", base.Name);
    return r;
}

// The temporary JSON tree and file name live until `parse` has returned, which covers the
// references held by the readers.
template <class T, class Parse>
T LoadWith(const std::filesystem::path& file, Parse parse) {
    return parse(ReadFile(file), file.string());
}

}  // namespace

json ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataLoadError(file.string() + ": cannot open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        return json::parse(buffer.str());
    } catch (const json::parse_error& e) {
        // Rethrown so that callers have one exception type to catch; a syntax error concerns the
        // whole document, hence the path "$".
        throw DataLoadError(file.string() + ": $: not valid JSON (" + e.what() + ")");
    }
}

// The parsers below share this pattern: Root, the fields, then Finish. A new record field needs
// its own Read here, or Finish rejects the files that contain it.
DataWeapon ParseDataWeapon(const json& j, const std::string& file) {
    DataWeapon d;
    ObjectReader r = Root(j, file, d);
    r.ReadList("WeaponList", d.WeaponList, [&](const json& e, const std::string& path, WeaponData& w) {
        ObjectReader o(e, file, path);
        o.Read("No", w.No);
        o.Read("Name", w.Name);
        o.Read("Name_en", w.Name_en);
        o.Read("ShellTemplate", w.ShellTemplate);
        o.Read("ShellNo", w.ShellNo);
        o.Read("OrbitName", w.OrbitName);
        // The counts passed to ReadEnum here are literals and must follow when an enumeration
        // grows, or its new values are refused.
        o.ReadEnum("Rarity", w.Rarity, 3, "Rarity");
        o.ReadEnum("Special", w.Special, 3, "SpecialType");
        o.Read("IntervalShot", w.IntervalShot);
        o.ReadEnum("DamageRatio", w.DamageRatio, 6, "DamageRatioType");
        o.Read("Scale", w.Scale);
        o.Finish();
    });
    r.Finish();
    return d;
}

DataWeaponBasic ParseDataWeaponBasic(const json& j, const std::string& file) {
    DataWeaponBasic d;
    ObjectReader r = Root(j, file, d);
    r.Read("Damage", d.Damage);
    r.Read("CostRatio", d.CostRatio);
    r.Read("CostInitValue", d.CostInitValue);
    r.Read("DamageRatio", d.DamageRatio);
    r.Read("DamageRatioSub", d.DamageRatioSub);
    r.Finish();
    return d;
}

DataWeaponOrbit ParseDataWeaponOrbit(const json& j, const std::string& file) {
    DataWeaponOrbit d;
    ObjectReader r = Root(j, file, d);
    r.ReadList("Orbit", d.Orbit, [&](const json& e, const std::string& path, OrbitData& o) {
        ObjectReader rd(e, file, path);
        rd.Read("Name", o.Name);
        rd.ReadEnum("WeaponAction", o.WeaponAction, 4, "WeaponActionType");
        rd.Read("Angle", o.Angle);
        rd.Read("Speed", o.Speed);
        // The inner list starts from the orbit's path, so an error in a barrel reads like
        // "$.Orbit[1].Barrel[0].Angle".
        rd.ReadList("Barrel", o.Barrel, [&](const json& be, const std::string& bpath, BarrelData& b) {
            ObjectReader br(be, file, bpath);
            br.Read("Angle", b.Angle);
            br.Read("Offset", b.Offset);
            br.Finish();
        });
        rd.Finish();
    });
    r.Finish();
    return d;
}

DataWeaponSpecial ParseDataWeaponSpecial(const json& j, const std::string& file) {
    DataWeaponSpecial d;
    ObjectReader r = Root(j, file, d);
    r.ReadList("Special", d.Special, [&](const json& e, const std::string& path, SpecialData& s) {
        ObjectReader o(e, file, path);
        o.Read("Name", s.Name);
        o.Read("WeaponTemplate", s.WeaponTemplate);
        o.Read("ShellTemplate", s.ShellTemplate);
        o.Read("ShellNo", s.ShellNo);
        o.Read("DamageRate", s.DamageRate);
        o.Read("GaugeEnemyNum", s.GaugeEnemyNum);
        o.Read("GaugeCountRate", s.GaugeCountRate);
        o.Read("ShotNum", s.ShotNum);
        o.Read("IntervalShot", s.IntervalShot);
        o.Finish();
    });
    r.Finish();
    return d;
}

DataShell ParseDataShell(const json& j, const std::string& file) {
    DataShell d;
    ObjectReader r = Root(j, file, d);
    r.ReadList("ShellList", d.ShellList, [&](const json& e, const std::string& path, ShellData& s) {
        ObjectReader o(e, file, path);
        o.Read("No", s.No);
        o.Read("PoolNum", s.PoolNum);
        o.ReadEnum("Type", s.Type, static_cast<int>(ShellType::Max), "ShellType");  // Max is no type
        o.Read("Speed", s.Speed);
        o.Read("Life", s.Life);
        o.Read("IntervalHit", s.IntervalHit);
        o.Read("Length", s.Length);
        o.Read("RefractionSec", s.RefractionSec);
        o.Read("CrossDistance", s.CrossDistance);
        o.Read("Description", s.Description);
        o.Finish();
    });
    r.Finish();
    return d;
}

DataPlayer ParseDataPlayer(const json& j, const std::string& file) {
    DataPlayer d;
    ObjectReader r = Root(j, file, d);
    r.Read("PenaltySec", d.PenaltySec);
    r.Finish();
    return d;
}

// The Load functions add only the file access; with a tree already in memory, call the Parse
// function directly.
DataWeapon LoadDataWeapon(const std::filesystem::path& file) { return LoadWith<DataWeapon>(file, ParseDataWeapon); }
DataWeaponBasic LoadDataWeaponBasic(const std::filesystem::path& file) {
    return LoadWith<DataWeaponBasic>(file, ParseDataWeaponBasic);
}
DataWeaponOrbit LoadDataWeaponOrbit(const std::filesystem::path& file) {
    return LoadWith<DataWeaponOrbit>(file, ParseDataWeaponOrbit);
}
DataWeaponSpecial LoadDataWeaponSpecial(const std::filesystem::path& file) {
    return LoadWith<DataWeaponSpecial>(file, ParseDataWeaponSpecial);
}
DataShell LoadDataShell(const std::filesystem::path& file) { return LoadWith<DataShell>(file, ParseDataShell); }
DataPlayer LoadDataPlayer(const std::filesystem::path& file) { return LoadWith<DataPlayer>(file, ParseDataPlayer); }

}  // namespace App::DataJson
