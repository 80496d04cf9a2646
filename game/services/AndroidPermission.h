#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Utility {

// The permissions that can be asked for.
enum class AndroidPermissionDef {
    ACCESS_COARSE_LOCATION, ACCESS_FINE_LOCATION, ADD_VOICEMAIL, BODY_SENSORS, CALL_PHONE, CAMERA, GET_ACCOUNTS,
    PROCESS_OUTGOING_CALLS, READ_CALENDAR, READ_CALL_LOG, READ_CONTACTS, READ_EXTERNAL_STORAGE, READ_PHONE_STATE,
    READ_SMS, RECEIVE_MMS, RECEIVE_SMS, RECEIVE_WAP_PUSH, RECORD_AUDIO, SEND_SMS, USE_SIP, WRITE_CALENDAR,
    WRITE_CALL_LOG, WRITE_CONTACTS, WRITE_EXTERNAL_STORAGE,
};

// Asks the platform for permissions. A desktop game holds every permission it could ask for: the
// answer comes at once and is always yes.
class AndroidPermission : public engine::Component {
public:
    static inline std::function<void()> permitCallBack;
    static inline std::function<void()> notPermitCallBack;

    // "android.permission." followed by the permission's name.
    static std::string PermissionName(AndroidPermissionDef permission);
    static bool IsPermitted(AndroidPermissionDef permission);
    static void RequestPremission(AndroidPermissionDef permission, std::function<void()> onPermit,
                                  std::function<void()> notPermit);

    // The platform's answers: run the matching callback, then forget both.
    static void OnPermit();
    static void NotPermit();
};

}  // namespace Utility
