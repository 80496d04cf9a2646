/*
 * Turns each analytics call into a JSON record and appends it to the log through EventLog. The
 * SendEvent overloads differ only in how they build the parameters object; all of them, like the
 * fixed events, end in Send.
 */
#include "game/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "game/services/EventLog.h"

namespace App {

namespace {

void Send(const std::string& name, nlohmann::ordered_json parameters) {
    nlohmann::ordered_json record = {{"source", "Analytics"}, {"event", name}};
    // Null marks an event without parameters, and the key is then left out.
    if (!parameters.is_null()) record["parameters"] = std::move(parameters);
    Utility::EventLog::Append(Analytics::LogFileName(), std::move(record));
}

}  // namespace

void Analytics::SendEvent(const std::string& name, const std::string& parameterName, int value) {
    // The inner pair becomes one object member: "Stage" and 5 give {"Stage":5}.
    Send(name, {{parameterName, value}});
}
void Analytics::SendEvent(const std::string& name, const std::string& parameterName, std::int64_t value) {
    Send(name, {{parameterName, value}});
}
void Analytics::SendEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
    Send(name, {{parameterName, value}});
}
void Analytics::SendEvent(const std::string& name, const std::vector<std::pair<std::string, int>>& parameters) {
    // Starting from an object rather than null keeps "parameters":{} for an empty list.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : parameters) p[k] = v;
    Send(name, std::move(p));
}
void Analytics::StartTutorial() { Send("tutorial_begin", nullptr); }
void Analytics::EndTutorial() { Send("tutorial_complete", nullptr); }
void Analytics::Share() { Send("share", nullptr); }

}  // namespace App
