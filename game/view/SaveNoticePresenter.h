#pragma once
#include "engine/core/Component.h"

namespace App::View {

// Tells the player, in a message popup in their language, when the save was restored from a
// backup, started anew or could not be written; each notice once.
class SaveNoticePresenter : public engine::Component {
public:
    void Update() override;
    bool IsBehaviour() const override { return true; }

    // Text keys of a notice's title and comment ("Text_Save_Restored_Title", ...); null for none.
    static const char* TitleKey(int notice);
    static const char* CommentKey(int notice);
};

}  // namespace App::View
