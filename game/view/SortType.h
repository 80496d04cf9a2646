#pragma once

namespace App::View {

// Orders of the equipment grid.
enum class SortType {
    Get = 0,     // newest acquisition first
    Atk = 1,     // highest damage per second first
    Rarity = 2,  // highest rarity first, then highest level
};

}  // namespace App::View
