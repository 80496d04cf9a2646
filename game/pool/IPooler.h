#pragma once
#include <functional>

namespace Utility {

// A pooled object's task: started with the callback that hands it back, ended early by Invalidation.
class IPooler {
public:
    virtual ~IPooler() = default;
    virtual void Activation(std::function<void()> actFinished) = 0;
    virtual void Invalidation() = 0;
};

}  // namespace Utility
