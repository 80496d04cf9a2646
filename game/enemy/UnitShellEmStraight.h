#pragma once
#include "game/enemy/UnitShellEmBase.h"

namespace App {

// An enemy shell that flies straight along its direction.
class UnitShellEmStraight : public UnitShellEmBase {};

}  // namespace App
