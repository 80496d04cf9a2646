#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace Utility {

// The game-analytics wrapper. Desktop builds keep the sent events in memory (SentEvents) and write
// each as one JSON line to "analytics.log" in the persistent data folder.
class GAUtility {
public:
    enum class ProgressionStatus { Start, Complete, Fail };

    // One event as handed to the analytics service.
    struct Event {
        enum class Kind { Progression, Design, Error } kind = Kind::Design;
        ProgressionStatus status = ProgressionStatus::Start;
        std::vector<std::string> progression;  // the progression levels
        std::string name;                       // design event name, or the error text
        float value = 0.f;
        bool operator==(const Event&) const = default;
    };

    static bool IsInitialized() { return s_IsInitialized; }
    static std::chrono::system_clock::time_point _FirstRunDate() { return s_FirstRunDate; }

    static bool AdsInterstitialEnable() { return s_AdsInterstitialEnable; }
    static void SetAdsInterstitialEnable(bool v) { s_AdsInterstitialEnable = v; }
    static int AdsInterstitialIntervalNum() { return s_AdsInterstitialIntervalNum; }
    static void SetAdsInterstitialIntervalNum(int v) { s_AdsInterstitialIntervalNum = v; }
    static float AdsInterstitialIntervalSec() { return s_AdsInterstitialIntervalSec; }
    static void SetAdsInterstitialIntervalSec(float v) { s_AdsInterstitialIntervalSec = v; }

    static void Initialize();

    // Sent before Initialize, these three wait for the first frame on which it has happened and
    // are then sent once.
    static void SendLevelStart(int stageNo);
    static void SendDesignEvent(const std::string& eventName, float value);
    static void SendRestoreSaveData(const std::string& type);

    static void SendLevelComplete(int stageNo);
    static void SendLevelFail(int stageNo);
    static void NewProgressionEvent(ProgressionStatus status, const std::string& p0, const std::string& p1,
                                    const std::string& p3);
    static void SendSample(int stageNo);
    static void SendError(const std::string& text);

    static const std::vector<Event>& SentEvents() { return s_Sent; }
    // Tests: back to the state before Initialize, with no events.
    static void ResetForTest();

private:
    static void SendProgression(ProgressionStatus status, int stageNo);
    static void Record(Event e);
    // Repeats `call` once on the first frame on which IsInitialized is true.
    template <class F>
    static void WhenInitialized(F call);

    static inline bool s_IsInitialized = false;
    static inline std::chrono::system_clock::time_point s_FirstRunDate = std::chrono::system_clock::time_point::min();
    static inline bool s_AdsInterstitialEnable = true;
    static inline int s_AdsInterstitialIntervalNum = 1;
    static inline float s_AdsInterstitialIntervalSec = 0.f;
    static inline std::vector<Event> s_Sent;
};

}  // namespace Utility
