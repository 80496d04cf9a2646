/*
 * Polls the save manager on each update and turns a pending notice into a message popup. Update
 * first looks at the notice without consuming it, then takes it, maps it to a title key and a
 * comment key, and shows the two texts.
 */
#include "game/view/SaveNoticePresenter.h"

#include <memory>

#include "game/save/SaveManager.h"
#include "game/text/TextData.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/PopupSystem.h"

namespace App::View {

namespace {
using Notice = Core::SaveSystem::Notice;
}

// Takes the notice as an int, so the header needs no save types. A value outside the enum drops
// out of the switch and gives null, as None does.
const char* SaveNoticePresenter::TitleKey(int notice) {
    switch (static_cast<Notice>(notice)) {
        case Notice::RestoredFromBackup: return "Text_Save_Restored_Title";
        case Notice::StartedAnew: return "Text_Save_New_Title";
        case Notice::WriteFailed: return "Text_Save_WriteFailed_Title";
        case Notice::None: break;
    }
    return nullptr;
}

const char* SaveNoticePresenter::CommentKey(int notice) {
    switch (static_cast<Notice>(notice)) {
        case Notice::RestoredFromBackup: return "Text_Save_Restored_Comment";
        case Notice::StartedAnew: return "Text_Save_New_Comment";
        case Notice::WriteFailed: return "Text_Save_WriteFailed_Comment";
        case Notice::None: break;
    }
    return nullptr;
}

void SaveNoticePresenter::Update() {
    auto* save = SaveManager::Instance();
    auto* popup = Core::UI::PopupSystem::Instance();
    // The popup system is checked before the notice is taken; the other way round, a notice taken
    // while there is no popup system would be lost.
    if (!save || !popup || save->PendingNotice() == Notice::None) return;
    const int notice = static_cast<int>(save->TakeNotice());
    auto param = std::make_shared<Core::UI::PopupParam>();
    param->ArgmentObject = MessagePopup::PopupParam{TextData::Get(TitleKey(notice)), TextData::Get(CommentKey(notice))};
    popup->Show("MessagePopup", param);
}

}  // namespace App::View
