#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Core {

// Storage record of every save tree: written and read by SaveSystem itself.
struct SystemData {
    std::int32_t Version = 1;                   // version code of the program that last wrote the file
    std::int32_t SaveCount = 0;                 // saves written, the current one included
    std::optional<std::string> InstallVersion;  // application version at the first load; absent = null
    std::int64_t FirstRunDate = 0;              // 100 ns ticks since 0001-01-01; 0 while unset

    bool operator==(const SystemData&) const = default;
};

// Root of every stored tree.
struct SaveDataBase {
    SystemData System;

    bool operator==(const SaveDataBase&) const = default;
};

}  // namespace Core
