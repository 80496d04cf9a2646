#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Utility {

// The install-attribution service. Desktop builds record the events locally: in memory, and one
// line per event ("<unix ms>\t<name>") appended to "attribution.log" in the persistent data folder.
class Attribution {
public:
    // The service instance for an API key (one per process; a later key replaces the first).
    static Attribution& GetInstance(const std::string& apiKey);
    // The instance, whatever its key.
    static Attribution& Instance();

    void Connect() { connected_ = true; }
    bool IsConnected() const { return connected_; }
    const std::string& ApiKey() const { return apiKey_; }

    // Sends a named event ("stage1_clear", "SSR5").
    void SendEvent(const std::string& name);

    // Events sent since start (or the last ClearForTest), in order.
    const std::vector<std::string>& Events() const { return events_; }
    static const char* LogFileName() { return "attribution.log"; }

    // Tests: forget the events and the connection; `toFile` false keeps the log file untouched.
    void ClearForTest(bool toFile = false);

private:
    std::string apiKey_;
    bool connected_ = false;
    bool toFile_ = true;
    std::vector<std::string> events_;
};

}  // namespace Utility
