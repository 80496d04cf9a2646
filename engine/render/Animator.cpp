/*
 * Plays keyframed states on a GameObject and on objects found by path from it, driven by a
 * controller of states, parameters and transitions. Enabled animators stand in one shared
 * registry, and a single frame hook steps them through StepAll. Advance moves the clock, takes at
 * most one transition and writes the pose with ApplyPose. Parameter values are addressed by the
 * parameter's index in the controller, so a controller must be set before triggers and bools are.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/assets/JsonFile.h"
#include "engine/assets/Registry.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// State shared by all animators. live holds the enabled ones; while iterating is true, entries are
// nulled, not erased. properties maps a Float track's name to its setter, and alphaHandlers serve
// objects without a SpriteRenderer.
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
    // The size is read again each turn, so an animator enabled during the pass is appended and
    // stepped in this same pass; one disabled meanwhile shows up as null.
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

// Expects keys in time order, as SortKeys leaves them. Outside the keys the end values hold.
// Between keys of 0 at 1 s and 10 at 3 s, t = 1.5 gives (1.5 - 1) / 2 = 0.25, so 2.5.
Vec3 AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Strictly less: when two keys after the first share a time, t at that time passes both
        // and the last one's value applies, which makes a jump.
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
    // Stable, so keys with equal times keep the order they were given in, which decides the
    // direction of a jump.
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

// Stops at the first problem: returns its text and puts its place in where, such as
// "/transitions/2/conditions/0" for the third transition's first condition. An empty result means
// no problem was found.
std::string AnimatorController::Validate(std::string* where) const {
    auto fail = [&](std::string at, std::string what) {
        if (where) *where = std::move(at);
        return what;
    };
    if (!defaultState.empty() && FindState(defaultState) < 0)
        return fail("/defaultState", "no state \"" + defaultState + "\"");
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const auto& t = transitions[i];
        std::string at = "/transitions/" + std::to_string(i);
        if (!IsAny(t.from) && FindState(t.from) < 0) return fail(at + "/from", "no state \"" + t.from + "\"");
        if (FindState(t.to) < 0) return fail(at + "/to", "no state \"" + t.to + "\"");
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            int p = FindParameter(t.conditions[c].parameter);
            std::string cat = at + "/conditions/" + std::to_string(c);
            if (p < 0) return fail(cat, "no parameter \"" + t.conditions[c].parameter + "\"");
            if (parameters[std::size_t(p)].type == AnimatorParameter::Type::Trigger &&
                t.conditions[c].mode != AnimatorCondition::Mode::If)
                return fail(cat, "a trigger can only be tested with \"if\"");
        }
        // With nothing to wait for, it could hold on every step and keep cutting in ahead of the
        // current state's own transitions.
        if (IsAny(t.from) && t.conditions.empty() && !t.hasExitTime)
            return fail(at, "an any-state transition needs a condition");
    }
    return {};
}

std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(const std::string& text, std::string& error,
                                                                     const std::string& file) {
    RegisterAnimatorTypes();
    AssetErrors errors;
    auto c = std::make_shared<AnimatorController>();
    auto json = ParseJsonText(text, file, errors);
    if (!json || !ReadAs(*c, *json, file, errors)) {
        // Only the first error is passed on; the general text covers a failure that recorded none.
        // error is left alone on success.
        error = errors.empty() ? file + ": could not be read" : errors.front().ToString();
        return nullptr;
    }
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
    // One value per parameter, in the controller's order, so parameters must be added before
    // SetController. Triggers start unset whatever their defaultValue says.
    for (auto& p : controller_->parameters) values_.push_back(p.type == AnimatorParameter::Type::Bool && p.defaultValue);
    int first = controller_->defaultState.empty() ? 0 : controller_->FindState(controller_->defaultState);
    // A default name that is not found falls back to the first state; without states -1 is kept,
    // which Advance and ApplyPose take as nothing to do.
    if (first < 0 || controller_->states.empty()) first = controller_->states.empty() ? -1 : 0;
    Enter(first, 0.f);
}

// Takes a valid index or -1. Cached targets are dropped because they are matched to tracks by
// index, and another state has other tracks. No pose is written here; after Reset that waits for
// the next Advance.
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

// Stays set until a transition that tests it is taken, or ResetTrigger or Reset clears it.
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
    // A normalizedTime of 0.5 in a 4 s state starts at 2 s. The pose is written at once, without
    // waiting for the next step.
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
    // Not wrapped: 5 s into a looping 2 s state reads 2.5, two full passes and a half.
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
    // The floor keeps a zero-length state from dividing by zero.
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
                // From 1 on, exitTime counts whole passes and takes the other branch: 2 on a
                // looping state means after two full passes.
                if (cur->loop && at < 1.f) {
                    // Checked once per pass: crossing the fraction within this step.
                    float passStart = std::floor(now);
                    // The latest crossing at or before now. With at = 0.75, before = 0.7 and now =
                    // 1.1: 1.75 lies ahead, so mark becomes 0.75, which is past before, and carry
                    // is 0.35 of the length. With before = 0.8 the mark was already passed and the
                    // transition waits.
                    float mark = passStart + at;
                    if (mark > now) mark -= 1.f;
                    // before itself is excluded so that a mark landed on exactly counts once; the
                    // extra case lets an exitTime of 0 fire in a state's first step.
                    if (!(mark > before || (before == 0.f && mark == 0.f)) || mark < 0.f) continue;
                    carry = (now - mark) * len;
                } else {
                    if (now < at) continue;
                    // Time past the mark goes into the next state. When the mark was passed in an
                    // earlier step and only a condition held things up, the next state starts at
                    // 0.
                    carry = before < at ? (now - at) * len : 0.f;
                }
            }
            if (!ConditionsHold(t)) continue;
            // Only now is the transition certain, so only its own triggers are used up; others
            // stay set for later.
            for (const auto& c : t.conditions) {
                int p = ctl.FindParameter(c.parameter);
                if (p >= 0 && ctl.parameters[std::size_t(p)].type == AnimatorParameter::Type::Trigger)
                    values_[std::size_t(p)] = 0;
            }
            if (t.hasExitTime) {
                // The state being left ends on its pose at the exit time.
                time_ -= carry;
                // Must come before Enter, which switches the state and drops its targets. Final
                // keys that a long step jumped over are still written this way.
                ApplyPose();
            }
            Enter(target, carry);
            ApplyPose();
            // One transition per step: carry is not tested against the new state's transitions
            // until the next Advance.
            return;
        }
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    if (!controller_ || state_ < 0) return;
    const AnimatorState& s = controller_->states[std::size_t(state_)];
    float len = std::max(1e-6f, s.length);
    // A looping 2 s state at 5 s samples at 1 s; a non-looping one stays on its end pose.
    float t = s.loop ? std::fmod(std::max(0.f, time_), len) : mathf::Clamp(time_, 0.f, len);
    auto& reg = Reg();
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const AnimationTrack& tr = s.tracks[i];
        GameObject* go = targets_[i].get();
        if (!go) {
            if (resolved_[i]) continue;  // missing: looked up again when the state is entered
            // Set before the search, so a missing path is reported once per state entry and not
            // every frame.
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
            // The animator's own object is never switched, and SetActive is called only on a
            // change.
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
    // With keepAnimatorStateOnDisable set, state, time and parameters carry on from where
    // OnDisable left them.
    if (fresh_ || !keepAnimatorStateOnDisable) Reset();
}

Animator::~Animator() { OnDisable(); }

void Animator::OnDisable() {
    auto& r = Reg();
    auto it = std::find(r.live.begin(), r.live.end(), this);
    if (it != r.live.end()) {
        // Erasing during StepAll would shift the later entries under its index and skip one;
        // StepAll removes the nulls when its pass ends.
        if (r.iterating) *it = nullptr;
        else r.live.erase(it);
    }
}

}  // namespace engine
