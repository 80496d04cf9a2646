#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Refs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// One keyframed property of an object below the animator ("" is the animator's own object,
// "a/b" a descendant by names).
struct AnimationTrack {
    enum class Property { Alpha, Scale, Position, Active, Float };
    struct Key {
        float time;
        Vec3 value;  // Alpha, Active and Float use x
    };
    std::string path;
    Property property = Property::Alpha;
    std::string name;  // Float: the registered property name
    std::vector<Key> keys;  // sorted by time (seconds)

    // Linear between keys (Active steps), held before the first and after the last.
    Vec3 Evaluate(float time) const;
};

struct AnimatorState {
    std::string name;
    float length = 1.f;  // seconds
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimationTrack> tracks;

    AnimatorState& Alpha(const std::string& path, std::vector<std::pair<float, float>> keys);
    AnimatorState& Scale(const std::string& path, std::vector<std::pair<float, Vec3>> keys);
    AnimatorState& Position(const std::string& path, std::vector<std::pair<float, Vec3>> keys);
    AnimatorState& Active(const std::string& path, std::vector<std::pair<float, bool>> keys);
    AnimatorState& Float(const std::string& path, const std::string& property, std::vector<std::pair<float, float>> keys);
};

struct AnimatorCondition {
    enum class Mode { If, IfNot };  // If: trigger set or bool true; IfNot: bool false
    std::string parameter;
    Mode mode = Mode::If;
};

struct AnimatorTransition {
    std::string from;  // "" (or "Any"): from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;  // normalised time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& When(const std::string& parameter, AnimatorCondition::Mode mode = AnimatorCondition::Mode::If);
    AnimatorTransition& ExitTime(float normalized);
};

struct AnimatorParameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Trigger;
    bool defaultValue = false;
};

// The shared description: parameters, states and transitions. Built in code or read, as the data
// asset "AnimatorController" (files under assets/anim/), from JSON:
// {"parameters": [{"name": "IsEnd", "type": "trigger"}, {"name": "IsPlay", "type": "bool", "default": false}],
//  "defaultState": "Idle",
//  "states": [{"name": "Idle", "length": 1, "loop": true, "speed": 1,
//              "tracks": [{"path": "", "property": "alpha", "keys": [[0, 1], [0.5, 0]]},
//                         {"path": "Text", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [2, 2, 1]]]},
//                         {"path": "Mark", "property": "active", "keys": [[0, true], [0.5, false]]},
//                         {"path": "", "property": "float", "name": "CanvasGroup.alpha", "keys": [[0, 0]]}]}],
//  "transitions": [{"from": "Idle", "to": "Play", "conditions": [{"parameter": "IsEnd", "mode": "if"}],
//                   "hasExitTime": false, "exitTime": 1}]}
class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    AnimatorState& AddState(const std::string& name, float length = 1.f, bool loop = false);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to) { return AddTransition("", to); }
    void AddTrigger(const std::string& name);
    void AddBool(const std::string& name, bool defaultValue = false);

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    // The first unknown state or parameter a transition refers to (and its JSON path in `where`);
    // empty when consistent.
    std::string Validate(std::string* where = nullptr) const;

    // Reads a description from JSON text with the registered reader; null with `error` set
    // ("anim.json: /states/1/tracks/0/property: ...") on bad input.
    static std::shared_ptr<AnimatorController> FromJsonText(const std::string& text, std::string& error,
                                                            const std::string& file = "(text)");
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.f;  // keeps growing past 1 (loops count whole passes)
    float length = 0.f;
    bool loop = false;
    float speed = 1.f;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

// Plays an AnimatorController on its object. It is evaluated each frame after Update (so
// LateUpdate sees this frame's state), one transition at most per frame.
class Animator : public Component {
public:
    ~Animator() override;
    void SetController(AnimatorControllerPtr c);
    const AnimatorControllerPtr& controller() const { return controller_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Jumps to a state (at a normalised time) at once.
    void Play(const std::string& state, float normalizedTime = 0.f);
    void Play(const std::string& state, int layer, float normalizedTime) { Play(state, normalizedTime); }

    // One layer only; `layer` is accepted for familiarity. The name stays valid while the controller does.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool u) { unscaled_ = u; }
    // Keeps state and parameters over a disable (otherwise enabling starts over).
    bool keepAnimatorStateOnDisable = false;

    // Advances by `seconds` of animation time (the frame step calls it with the frame's delta).
    void Advance(float seconds);

    // Float properties for tracks of kind Float, by name (UI alphas and the like).
    static void RegisterProperty(const std::string& name, std::function<void(GameObject&, float)> setter);
    // Extra alpha setters tried when the target has no SpriteRenderer; return true when handled.
    static void AddAlphaHandler(std::function<bool(GameObject&, float)> handler);

    void OnEnable() override;
    void OnDisable() override;
    bool IsBehaviour() const override { return true; }

private:
    void Reset();
    void Enter(int state, float seconds);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ApplyPose();

    AnimatorControllerPtr controller_;
    std::vector<char> values_;  // per parameter
    int state_ = -1;
    float time_ = 0.f;          // seconds in the current state (unwrapped)
    float speed_ = 1.f;
    bool unscaled_ = false;
    bool fresh_ = true;         // needs Reset on enable
    std::vector<Ref<GameObject>> targets_;  // per track of the current state
    std::vector<char> resolved_;
};

}  // namespace engine
