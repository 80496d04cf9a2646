#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

// Alpha, interactability and raycast blocking for a subtree. Nested groups multiply their alpha
// and AND their flags, up to a group that ignores its parents.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() : UIBehaviour(kCanvasGroup) {}
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = mathf::Clamp01(a); }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

    // Combined values for an object from the enabled groups on it and above it.
    static float EffectiveAlpha(const GameObject* go);
    static bool EffectiveInteractable(const GameObject* go);
    static bool EffectiveBlocksRaycasts(const GameObject* go);

private:
    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
