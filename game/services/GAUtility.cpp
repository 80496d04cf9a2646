/*
 * Collects game-analytics events, writing each to the shared analytics log and keeping it in
 * s_Sent. All senders end in Record. Level start, design and restore events wait for Initialize by
 * polling each frame, while the other senders record at once whatever the flag says.
 */
#include "game/services/GAUtility.h"

#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/rx/Observable.h"
#include "game/services/Analytics.h"
#include "game/services/EventLog.h"

namespace Utility {

namespace {

std::string StageText(int stageNo) {
    char buf[16];
    // Three digits are a minimum width: 5 becomes "005" and 1234 stays "1234".
    std::snprintf(buf, sizeof buf, "%03d", stageNo);
    return buf;
}

}  // namespace

template <class F>
void GAUtility::WhenInitialized(F call) {
    // Shared, because the callback needs the subscription that exists only once Subscribe has
    // returned.
    auto sub = std::make_shared<engine::Subscription>();
    *sub = engine::rx::EveryUpdate().Subscribe([sub, call](const std::int64_t&) {
        if (!s_IsInitialized || sub->IsDisposed()) return;
        // Disposed before the call, so the event goes out once.
        sub->Dispose();
        call();
    });
}

void GAUtility::Initialize() {
    // A repeated call writes no second "initialize" line.
    if (s_IsInitialized) return;
    s_IsInitialized = true;
    EventLog::Append(App::Analytics::LogFileName(), {{"source", "GameAnalytics"}, {"type", "initialize"}});
}

void GAUtility::Record(Event e) {
    nlohmann::ordered_json line = {{"source", "GameAnalytics"}};
    switch (e.kind) {
        case Event::Kind::Progression: {
            // Indexed by ProgressionStatus, so the order must follow that enum: Complete is 1 and
            // gives "Complete".
            static const char* status[] = {"Start", "Complete", "Fail"};
            line["type"] = "progression";
            line["status"] = status[static_cast<int>(e.status)];
            line["progression"] = e.progression;
            break;
        }
        case Event::Kind::Design:
            line["type"] = "design";
            line["event"] = e.name;
            line["value"] = e.value;
            break;
        case Event::Kind::Error:
            line["type"] = "error";
            line["severity"] = "error";
            line["message"] = e.name;
            break;
    }
    EventLog::Append(App::Analytics::LogFileName(), line);
    // The move comes last because the log line is built from e.
    s_Sent.push_back(std::move(e));
}

void GAUtility::NewProgressionEvent(ProgressionStatus status, const std::string& p0, const std::string& p1,
                                    const std::string& p3) {
    Event e;
    e.kind = Event::Kind::Progression;
    e.status = status;
    e.progression = {p0, p1, p3};
    Record(std::move(e));
}

void GAUtility::SendProgression(ProgressionStatus status, int stageNo) {
    NewProgressionEvent(status, "All", StageText(stageNo), "Level_Progress");
}

void GAUtility::SendLevelStart(int stageNo) {
    if (!s_IsInitialized) {
        // When the repeat runs the flag is true, so it goes straight on to SendProgression and
        // does not queue again. Each early call has its own subscription.
        WhenInitialized([stageNo] { SendLevelStart(stageNo); });
        return;
    }
    SendProgression(ProgressionStatus::Start, stageNo);
}

// Complete and Fail do not wait, so they can be logged ahead of a level start that is still
// waiting for Initialize.
void GAUtility::SendLevelComplete(int stageNo) { SendProgression(ProgressionStatus::Complete, stageNo); }
void GAUtility::SendLevelFail(int stageNo) { SendProgression(ProgressionStatus::Fail, stageNo); }

void GAUtility::SendDesignEvent(const std::string& eventName, float value) {
    if (!s_IsInitialized) {
        WhenInitialized([eventName, value] { SendDesignEvent(eventName, value); });
        return;
    }
    Event e;
    e.kind = Event::Kind::Design;
    e.name = eventName;
    e.value = value;
    Record(std::move(e));
}

void GAUtility::SendSample(int stageNo) {
    Event e;
    e.kind = Event::Kind::Design;
    // A fixed event name; only the value varies, stage 7 being recorded as 7.0.
    e.name = "Sample1:Sample2:Sample3";
    e.value = static_cast<float>(stageNo);
    Record(std::move(e));
}

void GAUtility::SendError(const std::string& text) {
    Event e;
    e.kind = Event::Kind::Error;
    e.name = text;
    Record(std::move(e));
}

void GAUtility::SendRestoreSaveData(const std::string& type) {
    if (!s_IsInitialized) {
        WhenInitialized([type] { SendRestoreSaveData(type); });
        return;
    }
    // The type becomes part of the event name: "Cloud" gives "RestoreSaveData:Cloud" with value 1.
    // The flag is already set here, so SendDesignEvent records at once.
    SendDesignEvent("RestoreSaveData:" + type, 1.f);
}

void GAUtility::ResetForTest() {
    // The ads settings are not touched and keep their last values.
    s_IsInitialized = false;
    s_FirstRunDate = std::chrono::system_clock::time_point::min();
    s_Sent.clear();
}

}  // namespace Utility
