/*
 * Turns JSON objects into C++ objects, driven by per-type descriptions held in one process-wide
 * table. Registration fills that table through Add and AddEnum, and readers look descriptions up
 * by name or by C++ type. ReadFields walks the keys of a JSON object, runs the matching field
 * reader and can record a plan; CopyFields later uses that plan and the already filled object to
 * fill another one with less parsing. Failures are appended to the context's error list under the
 * current JSON path and reported as false. The tables have no lock, so registration must not
 * overlap with lookups.
 */
#include "engine/assets/Registry.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace engine {

std::string AssetError::ToString() const {
    std::string s = file.empty() ? std::string("(no file)") : file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + message;
}

namespace {

// Escapes a key as one JSON Pointer segment, so a slash inside it is not taken for a separator:
// "a/b~c" becomes "a~1b~0c". A key with neither character is appended whole.
void AppendEscaped(std::string& out, const std::string& key) {
    bool plain = true;
    for (char c : key) plain &= c != '~' && c != '/';
    if (plain) {
        out += key;
        return;
    }
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

}  // namespace

std::string JsonPointerEscape(const std::string& key) {
    std::string out;
    AppendEscaped(out, key);
    return out;
}

// The result is false in every case, so a reader can report and fail with one return. Without an
// error list the message is dropped but the failure still counts.
bool ReadContext::Error(std::string message) {
    if (errors) errors->push_back({file, path, std::move(message)});
    return false;
}

bool ReadContext::ErrorAt(const std::string& subPath, std::string message) {
    // subPath is appended as it stands, so the caller supplies its leading slash and any escaping.
    if (errors) errors->push_back({file, path + subPath, std::move(message)});
    return false;
}

// len_ takes the path length before the segment is appended; it marks where the enclosing path
// ends.
ReadContext::Scope::Scope(ReadContext& c, const std::string& key) : ctx_(c), len_(c.path.size()) {
    c.path += '/';
    AppendEscaped(c.path, key);
}
ReadContext::Scope::Scope(ReadContext& c, std::size_t index) : ctx_(c), len_(c.path.size()) {
    c.path += '/';
    c.path += std::to_string(index);
}

// The result points into `fields`, so adding a field to the type can invalidate it.
const TypeInfo::Reader* TypeInfo::FindField(const std::string& field) const {
    for (auto& f : fields)
        if (f.first == field) return &f.second;
    return nullptr;
}

namespace {

// byName owns the descriptions and byType only points at them, so an entry removed from one must
// leave the other too.
struct RegistryState {
    std::map<std::string, std::unique_ptr<TypeInfo>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
};

RegistryState& R() {
    static RegistryState r;
    return r;
}

const char* KindName(TypeInfo::Kind k) {
    switch (k) {
        case TypeInfo::Kind::Component: return "component";
        case TypeInfo::Kind::Data: return "data";
        case TypeInfo::Kind::Record: return "record";
    }
    return "?";
}

}  // namespace

TypeInfo& Registry::Add(const std::string& name, std::type_index type, TypeInfo::Kind kind) {
    auto& r = R();
    // Re-registration of a type (under its name or another one) replaces the old description.
    if (auto it = r.byType.find(type); it != r.byType.end() && it->second->name != name) {
        // This destroys the description, so pointers to it obtained from Find end here. The byType
        // entry goes next, before anything can follow it.
        r.byName.erase(it->second->name);
        r.byType.erase(it);
    }
    auto& slot = r.byName[name];
    if (slot && slot->type != type) {
        std::fprintf(stderr, "engine: type name \"%s\" registered again for another %s type\n", name.c_str(),
                     KindName(kind));
        // The slot's old description is about to be replaced, and the other type's entry would be
        // left pointing at freed memory.
        r.byType.erase(slot->type);
    }
    if (slot && slot->type == type) {
        // Same type again: refill the description in place, so templates already loaded (which
        // point at it) stay valid.
        *slot = TypeInfo{};
    } else {
        slot = std::make_unique<TypeInfo>();
    }
    // Counting starts at 1, so a default FieldPlan, with version 0, does not match a registered
    // type. The number is set after the reset above, which would otherwise clear it.
    static unsigned registrations = 0;
    slot->version = ++registrations;
    slot->name = name;
    slot->kind = kind;
    slot->type = type;
    r.byType[type] = slot.get();
    return *slot;
}

void Registry::AddEnum(std::type_index type, EnumInfo info) { R().enums[type] = std::move(info); }

const TypeInfo* Registry::Find(const std::string& name) {
    auto& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) {
    auto& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type) {
    auto& r = R();
    auto it = r.enums.find(type);
    return it == r.enums.end() ? nullptr : &it->second;
}

// The result is sorted by type name, because byName is an ordered map.
std::vector<const TypeInfo*> Registry::All(TypeInfo::Kind kind) {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : R().byName)
        if (t->kind == kind) out.push_back(t.get());
    return out;
}

std::string RegisteredTypeName(std::type_index t) {
    if (auto* info = Registry::Find(t)) return info->name;
    if (auto* e = Registry::FindEnum(t)) return e->name;
    if (t == typeid(Transform)) return "Transform";
    if (t == typeid(GameObject)) return "GameObject";
    // The text of this last resort depends on the compiler; use it in messages, not as a key.
    return t.name();
}

bool ReadFields(const TypeInfo& info, void* obj, const Json& value, ReadContext& ctx,
                std::initializer_list<const char*> skip) {
    return ReadFields(info, obj, value, ctx, skip, nullptr);
}

namespace {

bool Skipped(const std::string& key, std::initializer_list<const char*> skip) {
    return std::any_of(skip.begin(), skip.end(), [&](const char* s) { return key == s; });
}

// Turns an exception from a reader into an ordinary error at the current path, so one bad field
// does not stop the rest from being read.
bool ReadOne(const TypeInfo::Reader& reader, void* obj, const Json& v, ReadContext& ctx) {
    try {
        return reader(obj, v, ctx);
    } catch (const std::exception& e) {
        return ctx.Error(std::string("could not be read: ") + e.what());
    }
}

bool RunAfter(const TypeInfo& info, void* obj, const Json& value, ReadContext& ctx) {
    try {
        return info.after(obj, value, ctx);
    } catch (const std::exception& e) {
        return ctx.Error(std::string("could not be read: ") + e.what());
    }
}

}  // namespace

bool ReadFields(const TypeInfo& info, void* obj, const Json& value, ReadContext& ctx,
                std::initializer_list<const char*> skip, FieldPlan* plan) {
    // The plan is reset before any early return, so a failed or whole-value read leaves no indices
    // from an earlier use.
    if (plan) {
        plan->version = info.version;
        plan->fields.clear();
        plan->values.clear();
    }
    // A whole reader takes over completely: `skip`, the field list and `after` play no part.
    if (info.wholeReader) return info.wholeReader(obj, value, ctx);
    if (!value.is_object())
        return ctx.Error("expected an object for " + info.name + ", got " + detail::JsonTypeName(value));
    bool ok = true;
    if (plan) plan->fields.reserve(value.size());
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        if (Skipped(key, skip)) {
            // Skipped keys still take a place, keeping the plan in step with the object's key
            // order. With "type" skipped and fields hp, speed, the keys hp, speed, type give {0,
            // 1, -1}.
            if (plan) plan->fields.push_back(-1);
            continue;
        }
        ReadContext::Scope scope(ctx, key);
        int index = -1;
        for (std::size_t f = 0; f < info.fields.size() && index < 0; ++f)
            if (info.fields[f].first == key) index = int(f);
        if (plan) plan->fields.push_back(index);
        const TypeInfo::Reader* reader = index < 0 ? nullptr : &info.fields[std::size_t(index)].second;
        if (!reader) {
            if (!ctx.lenient) ok = ctx.Error("unknown field \"" + key + "\" for " + info.name);
            continue;
        }
        // Only this level's setter fields keep their values, never those of nested records.
        std::shared_ptr<const void> kept;
        // Saved and put back around the call because a nested record's ReadFields changes the same
        // pointer. ReadOne catches standard exceptions, so the restore is reached after those too.
        std::shared_ptr<const void>* outer = ctx.keep;
        ctx.keep = plan ? &kept : nullptr;
        // The read comes before `&& ok`, so later fields are still read after a failure and their
        // errors are reported in the same pass.
        ok = ReadOne(*reader, obj, it.value(), ctx) && ok;
        ctx.keep = outer;
        if (kept) {
            // `values` grows only when something is kept, and may end shorter than `fields`. If
            // only the third of five keys keeps a value, it has three entries, the first two null.
            plan->values.resize(plan->fields.size());
            plan->values.back() = std::move(kept);
        }
    }
    if (ok && info.after) ok = RunAfter(info, obj, value, ctx);
    return ok;
}

bool CopyFields(const TypeInfo& info, void* obj, const void* checked, const Json& value, const FieldPlan& plan,
                ReadContext& ctx, std::initializer_list<const char*> skip) {
    // The plan is usable only for this registration and an object with the same number of keys;
    // otherwise everything is read from JSON. `skip` matters only on this path, since the plan
    // already marks skipped keys with -1.
    if (info.wholeReader || !checked || plan.version != info.version || !value.is_object() ||
        plan.fields.size() != value.size())
        return ReadFields(info, obj, value, ctx, skip);
    bool ok = true;
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        // A skipped key, or one the check let pass unread.
        const int f = plan.fields[i];
        if (f < 0) continue;
        const std::string& key = it.key();
        const bool same = std::size_t(f) < info.fields.size();
        if (same && std::size_t(f) < info.copiers.size() && info.copiers[std::size_t(f)]) {
            // Takes the value from the checked object without touching the JSON, so this step
            // cannot report an error.
            info.copiers[std::size_t(f)](obj, checked);
            continue;
        }
        if (same && i < plan.values.size() && plan.values[i] && std::size_t(f) < info.replays.size() &&
            info.replays[std::size_t(f)]) {
            // A setter field has no member to copy from, so the value kept by the check is passed
            // to the setter of the new object.
            info.replays[std::size_t(f)](obj, plan.values[i].get());
            continue;
        }
        // Only fields that are read again need a path for errors, so copied and replayed ones
        // avoid building it. Object references come this way because they bind to a member of this
        // particular object.
        ReadContext::Scope scope(ctx, key);
        const TypeInfo::Reader* reader = same ? &info.fields[std::size_t(f)].second : info.FindField(key);
        if (!reader) {
            if (!ctx.lenient) ok = ctx.Error("unknown field \"" + key + "\" for " + info.name);
            continue;
        }
        ok = ReadOne(*reader, obj, it.value(), ctx) && ok;
    }
    // Runs for the new object as well, since values it derives may not be covered by the field
    // copies.
    if (ok && info.after) ok = RunAfter(info, obj, value, ctx);
    return ok;
}

namespace detail {

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        default: return "an unsupported value";
    }
}

// Accepts two spellings of a reference: "#A/B" and {"ref": "A/B"} both give "A/B". The '#' is
// required and removed only in the string form; "#" alone succeeds with an empty path. The object
// form must have "ref" as its single key, and its text is taken unchanged.
bool ParseObjectRefPath(const Json& v, ReadContext& ctx, std::string& path) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty() || s[0] != '#')
            return ctx.Error("expected an object reference \"#Path/To/Object\", got \"" + s + "\"");
        path = s.substr(1);
        return true;
    }
    if (v.is_object() && v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
        path = v["ref"].get<std::string>();
        return true;
    }
    return ctx.Error(std::string("expected an object reference (\"#Path\" or {\"ref\": \"Path\"}), got ") +
                     JsonTypeName(v));
}

}  // namespace detail

}  // namespace engine
