#pragma once
#include "engine/core/InlineFunction.h"

namespace Utility {

// What hands a pooled object back (kept in place: a pool's hand-back captures a few handles).
using HandBackFn = engine::InlineFunction<void()>;

// A pooled object's task: started with the callback that hands it back, ended early by Invalidation.
class IPooler {
public:
    virtual ~IPooler() = default;
    virtual void Activation(HandBackFn actFinished) = 0;
    // Activation again with the hand-back its last activation was given (for a pool's owner,
    // whose hand-back for one object is always the same); false when there is none.
    virtual bool Reactivation() { return false; }
    // Once, when a pool builds the object (ahead of its first activation): set-up it would
    // otherwise make on its first start, such as stream subscriptions, can be made here.
    // `handBack` returns the object to that pool (empty when the pool cannot make one); until
    // an activation gives it another, it is the one Reactivation uses.
    virtual void Prepare(HandBackFn handBack) { (void)handBack; }
    virtual void Invalidation() = 0;
};

}  // namespace Utility
