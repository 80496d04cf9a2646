#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace App {

// The analytics event sink. The desktop build writes each event as one JSON line to
// "analytics.log" in the persistent data folder:
// {"time":<unix ms>,"source":"Analytics","event":"Gacha","parameters":{"Count":1}}
class Analytics {
public:
    static void SendEvent(const std::string& name, const std::string& parameterName, int value);
    static void SendEvent(const std::string& name, const std::string& parameterName, std::int64_t value);
    static void SendEvent(const std::string& name, const std::string& parameterName, const std::string& value);
    static void SendEvent(const std::string& name, const std::vector<std::pair<std::string, int>>& parameters);
    static void StartTutorial();
    static void EndTutorial();
    static void Share();

    static const char* LogFileName() { return "analytics.log"; }
};

}  // namespace App
