#pragma once

#include "game/tables/ShellParameter.h"

namespace App {

// Receives a shell's orders: the shell unit and every shell action.
class IDeliveryShellParameter {
public:
    virtual ~IDeliveryShellParameter() = default;
    // Keeps `param` (a pooled shell is mostly given the one it holds already).
    virtual void SetDelivaryShellParameter(const ShellParameterPtr& param) = 0;
};

}  // namespace App
