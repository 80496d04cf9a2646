/*
 * Builds a stamped JSON line and appends it to the named log, opening and closing the file on each
 * call.
 */
#include "game/services/EventLog.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include <nlohmann/json.hpp>

#include "game/base/Utility.h"

namespace Utility {

void EventLog::Append(const std::string& fileName, const nlohmann::ordered_json& record) {
    nlohmann::ordered_json line;
    line["time"] = UnixMilliseconds(std::chrono::system_clock::now());
    // A "time" member in the record would replace the stamp but keep its first place.
    for (const auto& [k, v] : record.items()) line[k] = v;
    const std::string path = GetPath(fileName);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) {
        static std::set<std::string> reported;
        // insert reports true only for a new path, so each unwritable log is named once per run.
        if (reported.insert(path).second) std::cerr << "Log \"" << path << "\" cannot be written\n";
        return;
    }
    out << line.dump() << '\n';
}

}  // namespace Utility
