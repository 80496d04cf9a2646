#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

// What the registry knows about one type: its fields, and how to make one.
struct TypeInfo {
    enum class Kind { Component, Data, Record };
    using Reader = std::function<bool(void* obj, const Json& value, ReadContext& ctx)>;
    // Copies one field from another object of the type (`dst`, `src`).
    using Copier = std::function<void(void* dst, const void* src)>;

    std::string name;
    Kind kind = Kind::Record;
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, Reader>> fields;  // in registration order
    // Parallel to `fields`: set for values a copy reproduces exactly (numbers, text, enums, colours,
    // paths and lists of them); empty where the value must be read again (references, data, records).
    std::vector<Copier> copiers;
    // Hands a value kept by the check (a `V` of a setter field) to the setter; parallel to `fields`.
    using Replay = std::function<void(void* obj, const void* value)>;
    std::vector<Replay> replays;
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::shared_ptr<DataAsset>()> makeData;
    // Data types only: also used for data files under these folders (assetcheck), e.g. "Stage/".
    std::vector<std::string> folders;
    // Reads the whole value at once (data types registered with `DataFromJson`).
    Reader wholeReader;
    // Runs after every field was read without error, with the whole object: rules that span
    // fields (a required key, a value that depends on another) and derived values.
    Reader after;
    // Data types: the folder of the asset root their files live in ("data", "anim").
    std::string home = "data";
    // New each time the type is registered (again).
    unsigned version = 0;

    const Reader* FindField(const std::string& field) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
};

// Type name for messages: the registered name, else a readable default.
std::string RegisteredTypeName(std::type_index t);

// Reads a JSON object into `obj` field by field. Keys in `skip` are ignored (reserved keys such as
// "type"); any other key the type does not know is an error. Missing keys keep their defaults.
bool ReadFields(const TypeInfo& info, void* obj, const Json& value, ReadContext& ctx,
                std::initializer_list<const char*> skip = {});

// Which field each key of an object was read with.
struct FieldPlan {
    unsigned version = 0;     // the TypeInfo::version the indices belong to
    std::vector<int> fields;  // per key, in order: an index into TypeInfo::fields, -1 when skipped
    std::vector<std::shared_ptr<const void>> values;  // per key: the value a setter field kept, if any
};

// ReadFields that also records, in `plan`, which field each key was read with.
bool ReadFields(const TypeInfo& info, void* obj, const Json& value, ReadContext& ctx,
                std::initializer_list<const char*> skip, FieldPlan* plan);

// Fills `obj` like ReadFields would, given `checked`, an object of the same type that ReadFields
// already filled without error from the same `value` (recording `plan`): fields with a copier are
// copied from it, the others are read again from `value`. A plan from an older registration of the
// type reads everything again.
bool CopyFields(const TypeInfo& info, void* obj, const void* checked, const Json& value, const FieldPlan& plan,
                ReadContext& ctx, std::initializer_list<const char*> skip = {});

// Reads `value` into `out`, a registered data or record type; errors name `file` and the JSON path.
// With `lenient` (the save file's rules) unknown keys are skipped and a null string, list or record
// member keeps its default.
template <class T> bool ReadAs(T& out, const Json& value, const std::string& file, AssetErrors& errors,
                               bool lenient = false);

namespace detail {
bool CheckTemplateExists(const std::string& path, ReadContext& ctx);
std::shared_ptr<const DataAsset> LoadDataForField(const TypeInfo& info, const std::string& path, ReadContext& ctx);
bool CheckAssetFile(const char* kind, const char* folder, const std::vector<std::string>& exts,
                    const std::function<bool(const std::string&)>& exists, const std::string& path, ReadContext& ctx);
const char* JsonTypeName(const Json& j);

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type { using Elem = T; };
template <class T> struct IsObjRef : std::false_type {};
template <class T> struct IsObjRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsDataPtr : std::false_type {};
template <class T> struct IsDataPtr<std::shared_ptr<const T>> : std::bool_constant<std::is_base_of_v<DataAsset, T>> { using Target = T; };
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Elem = T; };
template <class T> struct IsAssetRef : std::false_type {};
template <class T> struct IsAssetRef<AssetRef<T>> : std::true_type { using Target = T; };

// Values a plain copy reproduces exactly, with nothing bound or loaded.
template <class T> struct IsPlainValue
    : std::bool_constant<std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string> ||
                         std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color> ||
                         std::is_same_v<T, TemplateRef>> {};
template <class T, class A> struct IsPlainValue<std::vector<T, A>> : IsPlainValue<T> {};
template <class T> struct IsPlainValue<std::optional<T>> : IsPlainValue<T> {};
template <class T, class C, class A> struct IsPlainValue<std::map<std::string, T, C, A>> : IsPlainValue<T> {};

template <class F> constexpr bool kCopyable = IsPlainValue<F>::value || IsAssetRef<F>::value;

template <class F> void CopyValue(F& dst, const F& src) {
    if constexpr (IsAssetRef<F>::value) dst = F(src.path());  // the path only, never a resolved asset
    else dst = src;
}
}  // namespace detail

// The registry of component, data and record types, keyed by type name and by C++ type.
// Registration is explicit (call it from a registration function: static initialisers in a
// static library are not linked). Registering a name again replaces its description.
class Registry {
public:
    template <class T> class Builder {
    public:
        explicit Builder(TypeInfo& info) : info_(&info) {}
        // A field read from the JSON key `key`. `C` may be a base class of T.
        template <class C, class F> Builder& Field(const std::string& key, F C::*member) {
            static_assert(std::is_base_of_v<C, T>, "member of an unrelated class");
            TypeInfo::Copier copy;
            if constexpr (detail::kCopyable<F>)
                copy = [member](void* dst, const void* src) {
                    detail::CopyValue(static_cast<C*>(static_cast<T*>(dst))->*member,
                                      static_cast<const C*>(static_cast<const T*>(src))->*member);
                };
            Add(key, [member](void* obj, const Json& v, ReadContext& ctx) {
                T* t = static_cast<T*>(obj);
                return Registry::Read(static_cast<C*>(t)->*member, v, ctx);
            }, std::move(copy));
            return *this;
        }
        // A field with its own reader (return false after ctx.Error(...) on bad input).
        Builder& Custom(const std::string& key, std::function<bool(T&, const Json&, ReadContext&)> fn) {
            Add(key, [fn = std::move(fn)](void* obj, const Json& v, ReadContext& ctx) {
                return fn(*static_cast<T*>(obj), v, ctx);
            });
            return *this;
        }
        // A field read as a `V` and handed to `set(obj, v)`; a build from a checked template hands
        // over the value the check read.
        template <class V, class Set> Builder& Setter(const std::string& key, Set set) {
            TypeInfo::Replay replay;
            if constexpr (detail::kCopyable<V>)
                replay = [set](void* obj, const void* value) { set(*static_cast<T*>(obj), *static_cast<const V*>(value)); };
            Add(key, [set](void* obj, const Json& j, ReadContext& ctx) {
                V v{};
                if (!Registry::Read(v, j, ctx)) return false;
                if constexpr (detail::kCopyable<V>)
                    if (ctx.keep) *ctx.keep = std::make_shared<const V>(v);
                set(*static_cast<T*>(obj), v);
                return true;
            }, {}, std::move(replay));
            return *this;
        }
        // Data types: also check data files under `folder` ("Stage/") as this type.
        Builder& Folder(std::string folder) {
            info_->folders.push_back(std::move(folder));
            return *this;
        }
        // Data types: files live in ROOT/folder instead of ROOT/data.
        Builder& Home(std::string folder) {
            info_->home = std::move(folder);
            return *this;
        }
        // A rule checked once the fields are read: `fn(obj, whole object, ctx)`; a key the rule
        // reads itself is declared with `Custom(key, ...)` returning true, so it is not unknown.
        Builder& After(std::function<bool(T&, const Json&, ReadContext&)> fn) {
            info_->after = [fn = std::move(fn)](void* obj, const Json& v, ReadContext& ctx) {
                return fn(*static_cast<T*>(obj), v, ctx);
            };
            return *this;
        }
        TypeInfo& info() { return *info_; }

    private:
        void Add(const std::string& key, TypeInfo::Reader r, TypeInfo::Copier copy = {}, TypeInfo::Replay replay = {}) {
            info_->copiers.resize(info_->fields.size());
            info_->replays.resize(info_->fields.size());
            for (std::size_t i = 0; i < info_->fields.size(); ++i)
                if (info_->fields[i].first == key) {
                    info_->fields[i].second = std::move(r);
                    info_->copiers[i] = std::move(copy);
                    info_->replays[i] = std::move(replay);
                    return;
                }
            info_->fields.emplace_back(key, std::move(r));
            info_->copiers.push_back(std::move(copy));
            info_->replays.push_back(std::move(replay));
        }
        TypeInfo* info_;
    };

    // A component type, made by its default constructor when a template names it.
    template <class T> static Builder<T> Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_default_constructible_v<T>, "components in templates need a default constructor");
        TypeInfo& info = Add(name, typeid(T), TypeInfo::Kind::Component);
        info.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
        return Builder<T>(info);
    }
    // A data asset type (struct X : engine::DataAsset), read field by field.
    template <class T> static Builder<T> Data(const std::string& name) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        TypeInfo& info = Add(name, typeid(T), TypeInfo::Kind::Data);
        info.makeData = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
        return Builder<T>(info);
    }
    // A data asset type read with its nlohmann `from_json` (no per-field paths in errors).
    template <class T> static Builder<T> DataFromJson(const std::string& name) {
        auto b = Data<T>(name);
        b.info().wholeReader = [](void* obj, const Json& v, ReadContext& ctx) {
            try {
                v.get_to(*static_cast<T*>(obj));
                return true;
            } catch (const std::exception& e) {
                return ctx.Error(e.what());
            }
        };
        return b;
    }
    // A plain record used as a field value (nested object in JSON).
    template <class T> static Builder<T> Record(const std::string& name) {
        static_assert(std::is_default_constructible_v<T>);
        return Builder<T>(Add(name, typeid(T), TypeInfo::Kind::Record));
    }
    // Names of an enumeration's values; fields then accept a name or an integer.
    template <class E> static void Enum(const std::string& name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>);
        EnumInfo info{name, {}};
        for (auto& [n, v] : values) info.values.emplace_back(n, static_cast<long long>(v));
        AddEnum(typeid(E), std::move(info));
    }

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    static const EnumInfo* FindEnum(std::type_index type);
    static std::vector<const TypeInfo*> All(TypeInfo::Kind kind);

    // Reads one JSON value into a typed field; false (with an error in ctx) when it does not fit.
    template <class F> static bool Read(F& out, const Json& v, ReadContext& ctx);

private:
    static TypeInfo& Add(const std::string& name, std::type_index type, TypeInfo::Kind kind);
    static void AddEnum(std::type_index type, EnumInfo info);
};

// ---- value readers ----

namespace detail {

inline bool ReadNumberArray(const Json& v, ReadContext& ctx, float* out, int minN, int maxN, const char* const* keys,
                            const char* what) {
    if (v.is_array()) {
        if (int(v.size()) < minN || int(v.size()) > maxN)
            return ctx.Error(std::string("expected ") + what + " with " + std::to_string(minN) +
                             (minN == maxN ? "" : " to " + std::to_string(maxN)) + " numbers, got " +
                             std::to_string(v.size()));
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) {
                ReadContext::Scope s(ctx, i);
                return ctx.Error(std::string("expected a number, got ") + JsonTypeName(v[i]));
            }
            out[i] = v[i].get<float>();
        }
        return true;
    }
    if (v.is_object()) {
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            int idx = -1;
            for (int k = 0; k < maxN; ++k)
                if (it.key() == keys[k]) idx = k;
            ReadContext::Scope s(ctx, it.key());
            if (idx < 0) { ok = ctx.Error("unknown component \"" + it.key() + "\" of " + what); continue; }
            if (!it.value().is_number()) { ok = ctx.Error(std::string("expected a number, got ") + JsonTypeName(it.value())); continue; }
            out[idx] = it.value().get<float>();
        }
        return ok;
    }
    return ctx.Error(std::string("expected ") + what + " (array or object), got " + JsonTypeName(v));
}

bool ParseObjectRefPath(const Json& v, ReadContext& ctx, std::string& path);

}  // namespace detail

template <class F> bool Registry::Read(F& out, const Json& v, ReadContext& ctx) {
    using namespace detail;
    if constexpr (std::is_same_v<F, bool>) {
        if (!v.is_boolean()) return ctx.Error(std::string("expected a boolean, got ") + JsonTypeName(v));
        out = v.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<F>) {
        if (!v.is_number_integer()) {
            if (v.is_number_float()) {
                double d = v.get<double>();
                if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
                    Json asInt = static_cast<long long>(d);
                    return Read(out, asInt, ctx);
                }
            }
            return ctx.Error(std::string("expected an integer, got ") + JsonTypeName(v));
        }
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<F>::max()))
                return ctx.Error("integer " + std::to_string(u) + " out of range");
            out = static_cast<F>(u);
        } else {
            auto i = v.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<F>) {
                if (i < 0) return ctx.Error("expected a non-negative integer, got " + std::to_string(i));
                if (static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<F>::max()))
                    return ctx.Error("integer " + std::to_string(i) + " out of range");
            } else {
                if (i < static_cast<std::int64_t>(std::numeric_limits<F>::min()) ||
                    i > static_cast<std::int64_t>(std::numeric_limits<F>::max()))
                    return ctx.Error("integer " + std::to_string(i) + " out of range");
            }
            out = static_cast<F>(i);
        }
        return true;
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!v.is_number()) return ctx.Error(std::string("expected a number, got ") + JsonTypeName(v));
        out = v.get<F>();
        return true;
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (v.is_null() && ctx.lenient) return true;
        if (!v.is_string()) return ctx.Error(std::string("expected a string, got ") + JsonTypeName(v));
        out = v.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<F>) {
        const EnumInfo* info = FindEnum(typeid(F));
        if (v.is_number_integer()) {
            using U = std::underlying_type_t<F>;
            U raw{};
            if (!Read(raw, v, ctx)) return false;
            if (info) {
                bool known = false;
                std::string names;
                for (auto& [n, val] : info->values) {
                    known = known || val == static_cast<long long>(raw);
                    names += (names.empty() ? "" : ", ") + std::to_string(val) + " " + n;
                }
                if (!known)
                    return ctx.Error(std::to_string(static_cast<long long>(raw)) + " is not a value of " + info->name +
                                     " (" + names + ")");
            }
            out = static_cast<F>(raw);
            return true;
        }
        if (v.is_string() && info) {
            for (auto& [n, val] : info->values)
                if (n == v.get<std::string>()) { out = static_cast<F>(val); return true; }
            std::string names;
            for (auto& [n, val] : info->values) names += (names.empty() ? "" : ", ") + n;
            return ctx.Error("\"" + v.get<std::string>() + "\" is not a value of " + info->name + " (" + names + ")");
        }
        return ctx.Error(std::string("expected ") + (info ? "a name of " + info->name + " or " : "") +
                         "an integer, got " + JsonTypeName(v));
    } else if constexpr (std::is_same_v<F, Vec2>) {
        static const char* const keys[] = {"x", "y"};
        float xy[2] = {out.x, out.y};
        if (!ReadNumberArray(v, ctx, xy, 2, 2, keys, "a 2-D vector")) return false;
        out = {xy[0], xy[1]};
        return true;
    } else if constexpr (std::is_same_v<F, Vec3>) {
        static const char* const keys[] = {"x", "y", "z"};
        float xyz[3] = {out.x, out.y, out.z};
        if (v.is_array() && v.size() == 2) xyz[2] = 0.f;
        if (!ReadNumberArray(v, ctx, xyz, 2, 3, keys, "a vector")) return false;
        out = {xyz[0], xyz[1], xyz[2]};
        return true;
    } else if constexpr (std::is_same_v<F, Color>) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                       s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!hex) return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
            out = Color::FromHex(s.c_str());
            return true;
        }
        static const char* const keys[] = {"r", "g", "b", "a"};
        float c[4] = {out.r, out.g, out.b, out.a};
        if (v.is_array() && v.size() == 3) c[3] = 1.f;
        if (!ReadNumberArray(v, ctx, c, 3, 4, keys, "a colour")) return false;
        out = {c[0], c[1], c[2], c[3]};
        return true;
    } else if constexpr (IsOptional<F>::value) {
        if (v.is_null()) { out.reset(); return true; }
        typename IsOptional<F>::Elem value{};
        if (!Read(value, v, ctx)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<F>::value) {
        if (v.is_null() && ctx.lenient) return true;
        if (!v.is_array()) return ctx.Error(std::string("expected an array, got ") + JsonTypeName(v));
        // Filled in place: object references bind to the element addresses.
        out.clear();
        out.resize(v.size());
        bool ok = true;
        // A null element is no element, not a default one.
        const bool lenient = ctx.lenient;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ReadContext::Scope s(ctx, i);
            if (v[i].is_null() && lenient) {
                ok = ctx.Error("expected a value, got null");
                continue;
            }
            ok = Read(out[i], v[i], ctx) && ok;
        }
        return ok;
    } else if constexpr (IsStringMap<F>::value) {
        if (!v.is_object()) return ctx.Error(std::string("expected an object, got ") + JsonTypeName(v));
        out.clear();
        bool ok = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            ReadContext::Scope s(ctx, it.key());
            ok = Read(out[it.key()], it.value(), ctx) && ok;
        }
        return ok;
    } else if constexpr (IsObjRef<F>::value) {
        using T = typename IsObjRef<F>::Target;
        std::string path;
        if (v.is_null()) { out.Reset(); return true; }
        if (!ParseObjectRefPath(v, ctx, path)) return false;
        if (!ctx.refs) return ctx.Error("object references are only allowed in templates and scenes");
        PendingRef r;
        r.file = ctx.file;
        r.jsonPath = ctx.path;
        r.refPath = path;
        r.from = ctx.node;
        if constexpr (std::is_same_v<T, GameObject>) {
            r.typeName = "GameObject";
            if (ctx.building) r.bind = [&out](Object* o) { out = static_cast<GameObject*>(o); };
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref<T> fields need T = GameObject or a component");
            r.typeName = RegisteredTypeName(typeid(T));
            r.isA = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
            if (ctx.building)
                r.bind = [&out](Object* o) { out = dynamic_cast<T*>(static_cast<Component*>(o)); };
        }
        ctx.refs->push_back(std::move(r));
        return true;
    } else if constexpr (std::is_same_v<F, TemplateRef>) {
        if (v.is_null()) { out = TemplateRef(); return true; }
        if (!v.is_string()) return ctx.Error(std::string("expected a template path, got ") + JsonTypeName(v));
        std::string p = v.get<std::string>();
        // Building from a checked template: the file was found when the template was read.
        if (!p.empty() && !ctx.building && !CheckTemplateExists(p, ctx)) return false;
        out = TemplateRef(p);
        return true;
    } else if constexpr (IsAssetRef<F>::value) {
        using T = typename IsAssetRef<F>::Target;
        using Traits = AssetRefTraits<T>;
        if (v.is_null()) { out = F(); return true; }
        if (!v.is_string()) return ctx.Error(std::string("expected a ") + Traits::kind + " path, got " + JsonTypeName(v));
        std::string p = v.get<std::string>();
        if (!p.empty() && !ctx.building && !CheckAssetFile(Traits::kind, Traits::folder, Traits::extensions(), F::ExistsCheck(), p, ctx))
            return false;
        out = F(p);
        return true;
    } else if constexpr (IsDataPtr<F>::value) {
        using T = typename IsDataPtr<F>::Target;
        if (v.is_null()) { out.reset(); return true; }
        if (!v.is_string()) return ctx.Error(std::string("expected a data asset path, got ") + JsonTypeName(v));
        const TypeInfo* info = Find(typeid(T));
        if (!info) return ctx.Error("data type of this field is not registered");
        auto data = LoadDataForField(*info, v.get<std::string>(), ctx);
        if (!data) return false;
        out = std::static_pointer_cast<const T>(data);
        return true;
    } else {
        static_assert(std::is_class_v<F>, "unsupported field type");
        if (v.is_null() && ctx.lenient) return true;
        const TypeInfo* info = Find(typeid(F));
        if (!info || info->kind != TypeInfo::Kind::Record)
            return ctx.Error("field type is not registered (Registry::Record)");
        return ReadFields(*info, &out, v, ctx);
    }
}

template <class T>
bool ReadAs(T& out, const Json& value, const std::string& file, AssetErrors& errors, bool lenient) {
    ReadContext ctx;
    ctx.file = file;
    ctx.errors = &errors;
    ctx.lenient = lenient;
    const TypeInfo* info = Registry::Find(typeid(T));
    if (!info || info->kind == TypeInfo::Kind::Component)
        return ctx.Error("type is not registered (Registry::Data or Registry::Record)");
    const std::size_t before = errors.size();
    if (!ReadFields(*info, &out, value, ctx) || errors.size() != before) return false;
    if constexpr (std::is_base_of_v<DataAsset, T>) out.OnLoaded();
    return true;
}

}  // namespace engine
