#pragma once

#include "game/tables/ShellParameter.h"

namespace App {

// Receives a shell's orders: the shell unit and every shell action.
class IDeliveryShellParameter {
public:
    virtual ~IDeliveryShellParameter() = default;
    virtual void SetDelivaryShellParameter(ShellParameterPtr param) = 0;
};

}  // namespace App
