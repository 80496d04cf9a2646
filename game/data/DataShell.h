/*
 * Defines the kinds of shell, the values of one shell and the table listing them.
 */
#pragma once

#include <string>
#include <vector>

#include "game/data/DataBase.h"

namespace App {

// DataJson reads these integers from files, so renumbering changes the meaning of existing data.
// Max bounds its range check: a new type takes 7 and Max moves to 8.
enum class ShellType {
    Normal = 0,
    Laser = 1,
    Refraction = 2,
    Reflection = 3,
    Through = 4,
    BothSideLaser = 5,
    FullScreen = 6,
    Max = 7,
};

// Lasting shells hit repeatedly, paced by IntervalHit.
constexpr bool IsLastingShellType(ShellType t) {
    return t == ShellType::Laser || t == ShellType::Reflection || t == ShellType::BothSideLaser ||
           t == ShellType::FullScreen;
}

struct ShellData {
    int No = 0;
    int PoolNum = 0;
    ShellType Type = ShellType::Normal;
    float Speed = 0.0f;
    float Life = 3.0f;          // seconds; 0 or less: endless
    float IntervalHit = 0.1f;   // seconds
    float Length = 0.0f;
    float RefractionSec = 0.2f;
    float CrossDistance = 9.0f;
    std::string Description;
};

struct DataShell : DataBase {
    std::vector<ShellData> ShellList;
};

}  // namespace App
