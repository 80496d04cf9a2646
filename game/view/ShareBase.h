#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace App::View {

// Hands a text (and optionally the share image) to the platform's share; the share counts as
// complete when the game gets the focus back. On the desktop the text goes to the clipboard and
// the web share address opens in the browser.
class ShareBase : public engine::Component {
public:
    // "<data folder>/images/share.png", set by the first share object.
    static bool IsInit() { return s_IsInit; }
    static const std::string& SharePath() { return s_SharePath; }

    std::function<void()> _CallbackShareComplete;
    bool _IsOpenShare = false;

    void Twitter(const std::string& message, bool isImage, std::function<void()> callback);

    void Awake() override;
    void OnApplicationFocus(bool focused) override;

    // Tests: forget the one-time set-up.
    static void ResetForTest() { s_IsInit = false; s_SharePath.clear(); }

private:
    static inline bool s_IsInit = false;
    static inline std::string s_SharePath;
};

// The share button: shares the text of `_TextId`, and reports a completed share.
class Share : public ShareBase {
public:
    std::string _TextId;

    void Start() override;
};

}  // namespace App::View
