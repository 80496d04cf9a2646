#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

struct AnimatorRegistry {
    std::vector<Animator*> live;
    bool iterating = false;
    bool installed = false;
    std::map<std::string, std::function<void(GameObject&, float)>> properties;
    std::vector<std::function<bool(GameObject&, float)>> alphaHandlers;
};

AnimatorRegistry& Reg() {
    static AnimatorRegistry r;
    return r;
}

void StepAll() {
    auto& r = Reg();
    r.iterating = true;
    for (std::size_t i = 0; i < r.live.size(); ++i) {
        Animator* a = r.live[i];
        if (!a) continue;
        a->Advance((a->unscaledTime() ? Time::unscaledDeltaTime() : Time::deltaTime()) * a->speed());
    }
    r.iterating = false;
    r.live.erase(std::remove(r.live.begin(), r.live.end(), nullptr), r.live.end());
}

bool IsAny(const std::string& from) { return from.empty() || from == "Any" || from == "AnyState"; }

}  // namespace

Vec3 AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            if (property == Property::Active) return a.value;
            float span = b.time - a.time;
            return span <= 0.f ? b.value : Vec3::Lerp(a.value, b.value, (t - a.time) / span);
        }
    }
    return keys.back().value;
}

namespace {
AnimationTrack MakeTrack(const std::string& path, AnimationTrack::Property p) {
    AnimationTrack t;
    t.path = path;
    t.property = p;
    return t;
}
void SortKeys(AnimationTrack& t) {
    std::stable_sort(t.keys.begin(), t.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}
}  // namespace

AnimatorState& AnimatorState::Alpha(const std::string& path, std::vector<std::pair<float, float>> keys) {
    auto t = MakeTrack(path, AnimationTrack::Property::Alpha);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v, 0.f, 0.f}});
    SortKeys(t);
    tracks.push_back(std::move(t));
    return *this;
}
AnimatorState& AnimatorState::Scale(const std::string& path, std::vector<std::pair<float, Vec3>> keys) {
    auto t = MakeTrack(path, AnimationTrack::Property::Scale);
    for (auto& [time, v] : keys) t.keys.push_back({time, v});
    SortKeys(t);
    tracks.push_back(std::move(t));
    return *this;
}
AnimatorState& AnimatorState::Position(const std::string& path, std::vector<std::pair<float, Vec3>> keys) {
    auto t = MakeTrack(path, AnimationTrack::Property::Position);
    for (auto& [time, v] : keys) t.keys.push_back({time, v});
    SortKeys(t);
    tracks.push_back(std::move(t));
    return *this;
}
AnimatorState& AnimatorState::Active(const std::string& path, std::vector<std::pair<float, bool>> keys) {
    auto t = MakeTrack(path, AnimationTrack::Property::Active);
    for (auto& [time, v] : keys) t.keys.push_back({time, {v ? 1.f : 0.f, 0.f, 0.f}});
    SortKeys(t);
    tracks.push_back(std::move(t));
    return *this;
}
AnimatorState& AnimatorState::Float(const std::string& path, const std::string& property,
                                    std::vector<std::pair<float, float>> keys) {
    auto t = MakeTrack(path, AnimationTrack::Property::Float);
    t.name = property;
    for (auto& [time, v] : keys) t.keys.push_back({time, {v, 0.f, 0.f}});
    SortKeys(t);
    tracks.push_back(std::move(t));
    return *this;
}

AnimatorTransition& AnimatorTransition::When(const std::string& parameter, AnimatorCondition::Mode mode) {
    conditions.push_back({parameter, mode});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

AnimatorState& AnimatorController::AddState(const std::string& name, float length, bool loop) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    transitions.push_back(std::move(t));
    return transitions.back();
}

void AnimatorController::AddTrigger(const std::string& name) { parameters.push_back({name, AnimatorParameter::Type::Trigger, false}); }
void AnimatorController::AddBool(const std::string& name, bool v) { parameters.push_back({name, AnimatorParameter::Type::Bool, v}); }

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

std::string AnimatorController::Validate() const {
    if (!defaultState.empty() && FindState(defaultState) < 0) return "defaultState: no state \"" + defaultState + "\"";
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        std::string at = "transitions[" + std::to_string(i) + "]";
        if (!IsAny(t.from) && FindState(t.from) < 0) return at + ".from: no state \"" + t.from + "\"";
        if (FindState(t.to) < 0) return at + ".to: no state \"" + t.to + "\"";
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            int p = FindParameter(t.conditions[c].parameter);
            std::string cat = at + ".conditions[" + std::to_string(c) + "]";
            if (p < 0) return cat + ": no parameter \"" + t.conditions[c].parameter + "\"";
            if (parameters[std::size_t(p)].type == AnimatorParameter::Type::Trigger &&
                t.conditions[c].mode != AnimatorCondition::Mode::If)
                return cat + ": a trigger can only be tested with \"if\"";
        }
        if (IsAny(t.from) && t.conditions.empty() && !t.hasExitTime) return at + ": an any-state transition needs a condition";
    }
    return {};
}

namespace {

using nlohmann::json;

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& at, const std::string& what) { throw JsonError(at + ": " + what); }

float Num(const json& j, const std::string& at) {
    if (!j.is_number()) Fail(at, "expected a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) Fail(at, "not a finite number");
    return v;
}

Vec3 Vec(const json& j, const std::string& at, AnimationTrack::Property p) {
    using P = AnimationTrack::Property;
    if (p == P::Active) {
        if (j.is_boolean()) return {j.get<bool>() ? 1.f : 0.f, 0.f, 0.f};
        return {Num(j, at) >= 0.5f ? 1.f : 0.f, 0.f, 0.f};
    }
    if (p == P::Alpha || p == P::Float) return {Num(j, at), 0.f, 0.f};
    if (!j.is_array() || j.size() < 2 || j.size() > 3) Fail(at, "expected [x, y] or [x, y, z]");
    Vec3 v{Num(j[0], at + "[0]"), Num(j[1], at + "[1]"), p == P::Scale ? 1.f : 0.f};
    if (j.size() == 3) v.z = Num(j[2], at + "[2]");
    return v;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(const std::string& text, std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    if (!root.is_object()) {
        error = "(root): expected an object";
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    try {
        auto list = [&](const char* key) -> const json& {
            static const json empty = json::array();
            if (!root.contains(key)) return empty;
            if (!root[key].is_array()) Fail(key, "expected an array");
            return root[key];
        };
        auto str = [](const json& o, const char* key, const std::string& at, bool required) -> std::string {
            if (!o.contains(key)) {
                if (required) Fail(at + "." + key, "missing");
                return {};
            }
            if (!o[key].is_string()) Fail(at + "." + key, "expected a string");
            return o[key].get<std::string>();
        };
        auto flag = [](const json& o, const char* key, const std::string& at, bool fallback) {
            if (!o.contains(key)) return fallback;
            if (!o[key].is_boolean()) Fail(at + "." + key, "expected true or false");
            return o[key].get<bool>();
        };
        const json& params = list("parameters");
        for (std::size_t i = 0; i < params.size(); ++i) {
            std::string at = "parameters[" + std::to_string(i) + "]";
            const json& p = params[i];
            if (!p.is_object()) Fail(at, "expected an object");
            AnimatorParameter ap;
            ap.name = str(p, "name", at, true);
            std::string type = str(p, "type", at, true);
            if (type == "trigger") ap.type = AnimatorParameter::Type::Trigger;
            else if (type == "bool") ap.type = AnimatorParameter::Type::Bool;
            else Fail(at + ".type", "unknown type \"" + type + "\"");
            ap.defaultValue = flag(p, "default", at, false);
            if (c->FindParameter(ap.name) >= 0) Fail(at + ".name", "duplicate parameter \"" + ap.name + "\"");
            c->parameters.push_back(ap);
        }
        const json& states = list("states");
        for (std::size_t i = 0; i < states.size(); ++i) {
            std::string at = "states[" + std::to_string(i) + "]";
            const json& s = states[i];
            if (!s.is_object()) Fail(at, "expected an object");
            AnimatorState st;
            st.name = str(s, "name", at, true);
            if (c->FindState(st.name) >= 0) Fail(at + ".name", "duplicate state \"" + st.name + "\"");
            if (s.contains("length")) st.length = Num(s["length"], at + ".length");
            if (st.length <= 0.f) Fail(at + ".length", "must be positive");
            st.loop = flag(s, "loop", at, false);
            if (s.contains("speed")) st.speed = Num(s["speed"], at + ".speed");
            if (s.contains("tracks")) {
                if (!s["tracks"].is_array()) Fail(at + ".tracks", "expected an array");
                for (std::size_t k = 0; k < s["tracks"].size(); ++k) {
                    std::string tat = at + ".tracks[" + std::to_string(k) + "]";
                    const json& t = s["tracks"][k];
                    if (!t.is_object()) Fail(tat, "expected an object");
                    AnimationTrack tr;
                    tr.path = str(t, "path", tat, false);
                    std::string prop = str(t, "property", tat, true);
                    using P = AnimationTrack::Property;
                    if (prop == "alpha") tr.property = P::Alpha;
                    else if (prop == "scale") tr.property = P::Scale;
                    else if (prop == "position") tr.property = P::Position;
                    else if (prop == "active") tr.property = P::Active;
                    else if (prop == "float") { tr.property = P::Float; tr.name = str(t, "name", tat, true); }
                    else Fail(tat + ".property", "unknown property \"" + prop + "\"");
                    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                        Fail(tat + ".keys", "expected a non-empty array of [time, value]");
                    for (std::size_t n = 0; n < t["keys"].size(); ++n) {
                        std::string kat = tat + ".keys[" + std::to_string(n) + "]";
                        const json& key = t["keys"][n];
                        if (!key.is_array() || key.size() != 2) Fail(kat, "expected [time, value]");
                        tr.keys.push_back({Num(key[0], kat + "[0]"), Vec(key[1], kat + "[1]", tr.property)});
                    }
                    SortKeys(tr);
                    st.tracks.push_back(std::move(tr));
                }
            }
            c->states.push_back(std::move(st));
        }
        if (c->states.empty()) Fail("states", "at least one state is needed");
        if (root.contains("defaultState")) {
            if (!root["defaultState"].is_string()) Fail("defaultState", "expected a string");
            c->defaultState = root["defaultState"].get<std::string>();
        }
        const json& trans = list("transitions");
        for (std::size_t i = 0; i < trans.size(); ++i) {
            std::string at = "transitions[" + std::to_string(i) + "]";
            const json& t = trans[i];
            if (!t.is_object()) Fail(at, "expected an object");
            AnimatorTransition tr;
            tr.from = str(t, "from", at, false);
            tr.to = str(t, "to", at, true);
            tr.hasExitTime = flag(t, "hasExitTime", at, false);
            if (t.contains("exitTime")) tr.exitTime = Num(t["exitTime"], at + ".exitTime");
            tr.canTransitionToSelf = flag(t, "canTransitionToSelf", at, false);
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) Fail(at + ".conditions", "expected an array");
                for (std::size_t k = 0; k < t["conditions"].size(); ++k) {
                    std::string cat = at + ".conditions[" + std::to_string(k) + "]";
                    const json& cj = t["conditions"][k];
                    if (!cj.is_object()) Fail(cat, "expected an object");
                    AnimatorCondition cond;
                    cond.parameter = str(cj, "parameter", cat, true);
                    std::string mode = cj.contains("mode") ? str(cj, "mode", cat, true) : "if";
                    if (mode == "if") cond.mode = AnimatorCondition::Mode::If;
                    else if (mode == "ifNot") cond.mode = AnimatorCondition::Mode::IfNot;
                    else Fail(cat + ".mode", "unknown mode \"" + mode + "\" (if, ifNot)");
                    tr.conditions.push_back(cond);
                }
            }
            c->transitions.push_back(std::move(tr));
        }
        if (std::string v = c->Validate(); !v.empty()) throw JsonError(v);
    } catch (const JsonError& e) {
        error = e.what();
        return nullptr;
    } catch (const json::exception& e) {
        error = e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJsonFile(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot be read";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto c = FromJsonText(ss.str(), error);
    if (!c) error = file + ": " + error;
    return c;
}

// ---- Animator

void Animator::RegisterProperty(const std::string& name, std::function<void(GameObject&, float)> setter) {
    Reg().properties[name] = std::move(setter);
}

void Animator::AddAlphaHandler(std::function<bool(GameObject&, float)> handler) {
    Reg().alphaHandlers.push_back(std::move(handler));
}

void Animator::SetController(AnimatorControllerPtr c) {
    controller_ = std::move(c);
    Reset();
}

void Animator::Reset() {
    values_.clear();
    state_ = -1;
    time_ = 0.f;
    fresh_ = false;
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_.push_back(p.type == AnimatorParameter::Type::Bool && p.defaultValue);
    int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
    if (first < 0 || controller_->states.empty()) first = controller_->states.empty() ? -1 : 0;
    Enter(first, 0.f);
}

void Animator::Enter(int state, float seconds) {
    state_ = state;
    time_ = seconds;
    targets_.assign(state >= 0 ? controller_->states[std::size_t(state)].tracks.size() : 0, Ref<GameObject>());
    resolved_.assign(targets_.size(), 0);
}

namespace {
int ParamIndex(const AnimatorControllerPtr& c, const std::string& name, const char* what) {
    int i = c ? c->FindParameter(name) : -1;
    if (i < 0) std::fprintf(stderr, "engine: animator has no parameter \"%s\" (%s)\n", name.c_str(), what);
    return i;
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    int i = ParamIndex(controller_, name, "SetTrigger");
    if (i >= 0) values_[std::size_t(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = ParamIndex(controller_, name, "ResetTrigger");
    if (i >= 0) values_[std::size_t(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = ParamIndex(controller_, name, "SetBool");
    if (i >= 0) values_[std::size_t(i)] = value;
}

bool Animator::GetBool(const std::string& name) const {
    int i = ParamIndex(controller_, name, "GetBool");
    return i >= 0 && values_[std::size_t(i)];
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int s = controller_ ? controller_->FindState(state) : -1;
    if (s < 0) {
        std::fprintf(stderr, "engine: animator has no state \"%s\"\n", state.c_str());
        return;
    }
    Enter(s, normalizedTime * controller_->states[std::size_t(s)].length);
    ApplyPose();
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const auto& s = controller_->states[std::size_t(state_)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    info.speed = s.speed;
    info.normalizedTime = s.length > 0.f ? time_ / s.length : 0.f;
    return info;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        int p = controller_->FindParameter(c.parameter);
        if (p < 0) return false;
        bool v = values_[std::size_t(p)] != 0;
        if ((c.mode == AnimatorCondition::Mode::If) != v) return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    if (!controller_ || state_ < 0) return;
    const AnimatorController& ctl = *controller_;
    const AnimatorState* cur = &ctl.states[std::size_t(state_)];
    float len = std::max(1e-6f, cur->length);
    float before = time_ / len;
    time_ += seconds * cur->speed;
    float now = time_ / len;

    // Any-state transitions first, then the current state's, in order; the first that holds wins.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : ctl.transitions) {
            bool any = IsAny(t.from);
            if ((pass == 0) != any) continue;
            if (!any && t.from != cur->name) continue;
            int target = ctl.FindState(t.to);
            if (target < 0 || (any && target == state_ && !t.canTransitionToSelf)) continue;
            float carry = 0.f;
            if (t.hasExitTime) {
                float at = t.exitTime;
                if (cur->loop && at < 1.f) {
                    // Checked once per pass: crossing the fraction within this step.
                    float passStart = std::floor(now);
                    float mark = passStart + at;
                    if (mark > now) mark -= 1.f;
                    if (!(mark > before || (before == 0.f && mark == 0.f)) || mark < 0.f) continue;
                    carry = (now - mark) * len;
                } else {
                    if (now < at) continue;
                    carry = before < at ? (now - at) * len : 0.f;
                }
            }
            if (!ConditionsHold(t)) continue;
            for (const auto& c : t.conditions) {
                int p = ctl.FindParameter(c.parameter);
                if (p >= 0 && ctl.parameters[std::size_t(p)].type == AnimatorParameter::Type::Trigger)
                    values_[std::size_t(p)] = 0;
            }
            if (t.hasExitTime) {
                // The state being left ends on its pose at the exit time.
                time_ -= carry;
                ApplyPose();
            }
            Enter(target, carry);
            ApplyPose();
            return;
        }
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& s = controller_->states[std::size_t(state_)];
    float len = std::max(1e-6f, s.length);
    float t = s.loop ? std::fmod(std::max(0.f, time_), len) : mathf::Clamp(time_, 0.f, len);
    auto& reg = Reg();
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimationTrack& tr = s.tracks[i];
        GameObject* go = targets_[i].get();
        if (!go) {
            if (resolved_[i]) continue;  // missing: looked up again when the state is entered
            resolved_[i] = 1;
            if (tr.path.empty()) go = gameObject();
            else if (Transform* found = transform()->Find(tr.path)) go = found->gameObject();
            if (!go) {
                std::fprintf(stderr, "engine: animator state \"%s\": no object \"%s\"\n", s.name.c_str(), tr.path.c_str());
                continue;
            }
            targets_[i] = go;
        }
        Vec3 v = tr.Evaluate(t);
        switch (tr.property) {
        case AnimationTrack::Property::Alpha: {
            if (auto* sr = go->GetComponent<SpriteRenderer>()) {
                sr->SetColor(sr->color().WithAlpha(v.x));
                break;
            }
            for (auto& h : reg.alphaHandlers)
                if (h(*go, v.x)) break;
            break;
        }
        case AnimationTrack::Property::Scale: go->transform()->SetLocalScale(v); break;
        case AnimationTrack::Property::Position: go->transform()->SetLocalPosition(v); break;
        case AnimationTrack::Property::Active: {
            bool on = v.x >= 0.5f;
            if (go->activeSelf() != on && go != gameObject()) go->SetActive(on);
            break;
        }
        case AnimationTrack::Property::Float: {
            auto it = reg.properties.find(tr.name);
            if (it != reg.properties.end()) it->second(*go, v.x);
            break;
        }
        }
    }
}

void Animator::OnEnable() {
    auto& r = Reg();
    if (!r.installed) {
        r.installed = true;
        FrameLoop::AddHook(FramePhase::AfterUpdate, [] { StepAll(); }, 100);
    }
    r.live.push_back(this);
    if (fresh_ || !keepAnimatorStateOnDisable) Reset();
}

Animator::~Animator() { OnDisable(); }

void Animator::OnDisable() {
    auto& r = Reg();
    auto it = std::find(r.live.begin(), r.live.end(), this);
    if (it != r.live.end()) {
        if (r.iterating) *it = nullptr;
        else r.live.erase(it);
    }
}

}  // namespace engine
