#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Utility {

// A count-down in scaled time that calls back once and then removes itself.
class Timer : public engine::Component {
public:
    // A new scene object carrying the timer; the whole object goes when it fires.
    static Timer* Set(float sec, std::function<void()> cb);
    // A timer added to `target`; only the timer goes when it fires.
    static Timer* Set(engine::GameObject* target, float sec, std::function<void()> cb);

    float Remain() const { return remain_; }

    void Update() override;

private:
    float remain_ = 0.f;
    std::function<void()> cb_;
    bool ownsObject_ = false;
};

}  // namespace Utility
