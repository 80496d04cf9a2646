#pragma once
#include <optional>

#include "game/base/ActionBase.h"
#include "game/weapon/IActionShell.h"
#include "game/tables/IDeliveryShellParameter.h"

namespace App {

// Base of the shell movements: started and finished with each flight of the shell.
class ShellActionBase : public Utility::ActionBase, public IActionShell, public IDeliveryShellParameter {
public:
    void StartShell() override;
    void FinishShell() override;
    void SetDelivaryShellParameter(const ShellParameterPtr& param) override {
        if (_ShellParam != param) _ShellParam = param;
    }

    const ShellParameterPtr& ShellParam() const { return _ShellParam; }

protected:
    virtual void StartAction() {}
    virtual void FinishAction() {}
    // Ends the flight through the shell unit (back to its pool).
    void Dead();
    // Turns the shell so that its picture's up axis points along `dir` (default: the orders' direction).
    void AdjustDirection(std::optional<engine::Vec3> dir = std::nullopt);
    engine::Vec3 Direction() const;
    float Speed() const;

    ShellParameterPtr _ShellParam;
};

}  // namespace App
