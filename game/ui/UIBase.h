#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/rx/Rx.h"
#include "engine/tween/Tween.h"
#include "game/ui/PopupParam.h"

namespace engine {
class GameObject;
class CanvasGroup;
class Button;
}  // namespace engine

namespace Core::UI {

// A screen that waits hidden in the scene until it is asked for by its type name. Its screen
// object (its own object when named like the type, else the direct child of that name) holds a
// "Root" child with the visible content and, optionally, a canvas group that fades.
class UIBase : public engine::Component {
public:
    explicit UIBase(std::string typeName);
    ~UIBase() override;

    const std::string& TypeName() const { return typeName_; }

    virtual float AnimSec() const { return animSec_; }
    virtual void SetAnimSec(float v) { animSec_ = v; }
    // The screen wants the shared background dimmer.
    virtual bool IsEnableBg() const { return true; }
    // The dimmer is drawn at its authored alpha (else almost transparent, still catching touches).
    virtual bool IsBgMask() const { return true; }
    // Header title while open; empty: none.
    virtual std::string HeaderTextId() const { return {}; }

    virtual void OnOpen();
    virtual void OnClose();
    virtual void OnDecide();
    virtual void OnCancel();

    bool IsShow() const { return isShow_; }
    int SiblingIndex() const;
    static bool IsTransition() { return _IsTransition; }
    // Screen object and its "Root".
    engine::GameObject* ScreenObject() const { return screen_.get(); }
    engine::GameObject* RootObject() const { return _UI.get(); }
    engine::CanvasGroup* RootCanvasGroup() const { return _CanvasGroup.get(); }
    const PopupParamPtr& CurrentParam() const { return _PopupParam; }

    // Drops the shared fade flag (world resets, tests).
    static void ResetTransition() { _IsTransition = false; }

    void Awake() override;
    void OnDestroy() override;

protected:
    // Runs once when the component is created, after the screen objects are found.
    virtual void OnCreate() {}
    virtual void OpenAnim();
    virtual void CloseAnim(std::function<void()> cb);
    virtual void PlaySeOpen() {}
    virtual void PlaySeClose();
    virtual void PlaySeDecide();
    virtual void PlaySeCancel();
    void SetHeaderText(const std::string& id);

    engine::Ref<engine::GameObject> _UI;
    engine::Ref<engine::CanvasGroup> _CanvasGroup;
    engine::Vec2 _CanvasSize{1080.f, 1920.f};
    PopupParamPtr _PopupParam;
    bool _IsIgnoreCloseSe = false;
    inline static bool _IsTransition = false;

private:
    void SetHeader(bool isSet);
    void BindButton(const char* name, void (UIBase::*action)());

    std::string typeName_;
    float animSec_ = 0.3f;
    bool isShow_ = false;
    bool closing_ = false;  // the fade-out runs; its close callback is still to come
    engine::Ref<engine::GameObject> screen_;
    engine::TweenHandle fade_;
};

// First object named `name` in the tree of `root` (itself first, parents before children,
// inactive ones included), or null.
engine::GameObject* FindInTree(engine::GameObject* root, const std::string& name);

}  // namespace Core::UI
