/*
 * Runs straight segments in turn, each for its own time. The start loads segment 0; the step moves
 * first, then counts time and loads the next, wrapping at the end of the list. A LoopCount of 0
 * repeats without end.
 */
#include "game/action/move/ActionZigZag.h"

#include "engine/core/Time.h"

namespace App::Action {

void ActionZigZag::StartAction(ActionDataBase* base) {
    auto d = std::dynamic_pointer_cast<ActionZigZagData>(_Data);
    // Only the record held in _Data is accepted, because _Run needs to share its ownership.
    if (!d || d.get() != base || d->ZigZagList.empty()) return;
    const auto& first = d->ZigZagList[0];
    _Index = 0;
    _Loop = d->LoopCount;
    _Timer = 0.0f;
    _Dir = Direction(transform()->rotationZ(), first.Angle);
    _Speed = first.Speed;
    _MoveSec = first.MoveSec;
    _Run = std::move(d);
    _Update = [this] { Step(); };
}

void ActionZigZag::Step() {
    const ActionZigZagData& d = *_Run;
    float dt = engine::Time::deltaTime();
    transform()->SetPosition(transform()->position() + _Dir * (_Speed * dt));
    _Timer += dt;
    if (_Timer < _MoveSec) return;
    _Timer = 0.0f;
    ++_Index;
    if (_Index >= int(d.ZigZagList.size())) {
        _Index = 0;
        if (d.LoopCount > 0) {
            --_Loop;
            if (_Loop <= 0) {
                SetNothing();
                return;
            }
        }
    }
    const auto& seg = d.ZigZagList[std::size_t(_Index)];
    _Dir = Direction(0.0f, seg.Angle);
    _Speed = seg.Speed;
    _MoveSec = seg.MoveSec;
}

}  // namespace App::Action
