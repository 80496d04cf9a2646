#pragma once

namespace App {

// Implemented by every shell action: started at each flight, finished when it ends.
class IActionShell {
public:
    virtual ~IActionShell() = default;
    virtual void StartShell() = 0;
    virtual void FinishShell() = 0;
};

}  // namespace App
