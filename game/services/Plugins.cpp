/*
 * Provides the desktop answers for sharing, the store page, alerts and screen density. The share
 * calls all meet in ShareByClipboard, which copies the text and opens the address built by
 * ShareAddress. Alerts go to the installed presenter, or to standard output when there is none.
 */
#include "game/services/Plugins.h"

#include <iostream>

#include "engine/platform/Platform.h"
#include "game/data/ResourceManager.h"
#include "game/services/WebAddress.h"

namespace {

Plugins::AlertPresenter& Presenter() {
    // Created on first use and empty until SetAlertPresenter fills it, so the order of static
    // initialization does not matter.
    static Plugins::AlertPresenter presenter;
    return presenter;
}

bool ShareByClipboard(const std::string& text) {
    // Copied before the address opens, so the text can be pasted even if opening fails; the result
    // reports only the opening.
    engine::Platform::SetClipboard(text);
    const auto settings = App::ResourceManager::CurrentSettings();
    return Utility::WebAddress::Open(Plugins::ShareAddress(settings.ShareUrl, text));
}

}  // namespace

std::string Plugins::ShareAddress(const std::string& shareUrl, const std::string& text) {
    std::string url = shareUrl;
    // Only the first "{text}" is replaced, and 6 is its length: "t={text}" with "Hi" gives "t=Hi".
    if (auto at = url.find("{text}"); at != std::string::npos) url.replace(at, 6, Utility::WebAddress::Encode(text));
    return url;
}

bool Plugins::SaveImage(const std::string& path) { return false; }
bool Plugins::ShareLine(const std::string& comment, const std::string&) { return ShareByClipboard(comment); }
bool Plugins::ShareInstagram(const std::string& comment, const std::string&) { return ShareByClipboard(comment); }
bool Plugins::ShareTextAndImage(const std::string& text, const std::string&) { return ShareByClipboard(text); }
bool Plugins::ShareText(const std::string& text) { return ShareByClipboard(text); }
bool Plugins::ShareTwitter(const std::string& comment, const std::string& path) {
    // A web share address takes no file: the picture stays in the data folder, to attach by hand.
    if (!path.empty() && path.find("http") == std::string::npos) std::cout << "Share image " << path << '\n';
    return ShareByClipboard(comment);
}

bool Plugins::ShowReviewPage(const std::string&) {
    return Utility::WebAddress::Open(App::ResourceManager::CurrentSettings().StoreUrl);
}

void Plugins::ShowAlert(const std::string& title, const std::string& message, const std::string&, const std::string&,
                        const std::string&, const std::string&) {
    // An empty std::function tests false, which selects the printed fallback; that prints the
    // title only.
    if (auto& p = Presenter()) {
        p(title, message);
        return;
    }
    std::cout << "Alert: " << title << '\n';
}

float Plugins::GetDensity() { return engine::Platform::density(); }
float Plugins::GetScreenScale() { return engine::Platform::density(); }

void Plugins::SetAlertPresenter(AlertPresenter presenter) { Presenter() = std::move(presenter); }
