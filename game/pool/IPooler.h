#pragma once
#include <functional>

namespace Utility {

// A pooled unit: Activation starts its task and keeps the callback it calls once when done;
// Invalidation ends the task early.
class IPooler {
public:
    virtual ~IPooler() = default;
    virtual void Activation(std::function<void()> actFinished) = 0;
    virtual void Invalidation() = 0;
};

}  // namespace Utility
