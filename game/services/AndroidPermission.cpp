/*
 * Answers permission requests at once through a pair of stored callbacks. RequestPremission stores
 * both and calls OnPermit, which runs the first and clears the two. The callbacks are static, so
 * only one request can be pending at a time.
 */
#include "game/services/AndroidPermission.h"

namespace Utility {

namespace {

// Indexed by the enum value, so the order must match AndroidPermissionDef: CAMERA is 5 and
// kNames[5] is "CAMERA".
constexpr const char* kNames[] = {
    "ACCESS_COARSE_LOCATION", "ACCESS_FINE_LOCATION", "ADD_VOICEMAIL", "BODY_SENSORS", "CALL_PHONE", "CAMERA",
    "GET_ACCOUNTS", "PROCESS_OUTGOING_CALLS", "READ_CALENDAR", "READ_CALL_LOG", "READ_CONTACTS",
    "READ_EXTERNAL_STORAGE", "READ_PHONE_STATE", "READ_SMS", "RECEIVE_MMS", "RECEIVE_SMS", "RECEIVE_WAP_PUSH",
    "RECORD_AUDIO", "SEND_SMS", "USE_SIP", "WRITE_CALENDAR", "WRITE_CALL_LOG", "WRITE_CONTACTS",
    "WRITE_EXTERNAL_STORAGE",
};

void Answer(bool permitted) {
    // The callback is taken out and both slots are cleared before it runs, so a new request made
    // inside it keeps its own callbacks.
    auto run = std::move(permitted ? AndroidPermission::permitCallBack : AndroidPermission::notPermitCallBack);
    AndroidPermission::permitCallBack = nullptr;
    AndroidPermission::notPermitCallBack = nullptr;
    if (run) run();
}

}  // namespace

std::string AndroidPermission::PermissionName(AndroidPermissionDef permission) {
    const auto i = static_cast<std::size_t>(permission);
    // A value outside the table yields the bare prefix.
    return std::string("android.permission.") + (i < std::size(kNames) ? kNames[i] : "");
}

bool AndroidPermission::IsPermitted(AndroidPermissionDef) { return true; }

void AndroidPermission::RequestPremission(AndroidPermissionDef, std::function<void()> onPermit,
                                          std::function<void()> notPermit) {
    permitCallBack = std::move(onPermit);
    notPermitCallBack = std::move(notPermit);
    OnPermit();
}

void AndroidPermission::OnPermit() { Answer(true); }
void AndroidPermission::NotPermit() { Answer(false); }

}  // namespace Utility
