#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Utility {

// Appends one JSON object per line to a log file of the persistent data folder, stamped with
// "time" (unix milliseconds) first. A log that cannot be written is reported once on stderr.
class EventLog {
public:
    static void Append(const std::string& fileName, const nlohmann::ordered_json& record);
};

}  // namespace Utility
