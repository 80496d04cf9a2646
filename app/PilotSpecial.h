#pragma once

namespace ov {

class PilotHands;

// The pilot's special attack: when the special button shows ready (enabled, on top), lift the
// thumb from the craft and tap it. True when a tap was planned.
bool TapSpecialWhenReady(PilotHands& hands, int frame);

}  // namespace ov
