#pragma once
#include <any>
#include <functional>
#include <memory>

namespace Core::UI {

// The callbacks and argument that travel with a screen request. Each callback runs at most once
// per setting: Call* runs it and clears it.
class PopupParam {
public:
    using Action = std::function<void()>;

    Action _CallbackClose;
    Action _CallbackDecide;
    Action _CallbackCancel;
    // The screen-specific argument record (for example a CommonPopup::PopupParam); may be empty.
    std::any ArgmentObject;

    PopupParam& SetClose(Action act) {
        _CallbackClose = std::move(act);
        return *this;
    }
    PopupParam& SetDecide(Action act) {
        _CallbackDecide = std::move(act);
        return *this;
    }
    PopupParam& SetCancel(Action act) {
        _CallbackCancel = std::move(act);
        return *this;
    }
    void CallClose() { Call(_CallbackClose); }
    void CallDecide() { Call(_CallbackDecide); }
    void CallCancel() { Call(_CallbackCancel); }

    // The argument as a T, or null when it holds something else.
    template <class T> T* Argument() { return std::any_cast<T>(&ArgmentObject); }

private:
    static void Call(Action& a) {
        if (!a) return;
        Action run = std::move(a);
        a = nullptr;
        run();
    }
};

using PopupParamPtr = std::shared_ptr<PopupParam>;

}  // namespace Core::UI
