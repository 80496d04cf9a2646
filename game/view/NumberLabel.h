#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/numbers/CustomInteger.h"
#include "game/ui/UiExtension.h"

namespace App::View {

// Shows every value of a number stream on `text` with its unit word (the owner's own label when
// `text` is empty), for as long as `owner` lives.
template <class Stream>
void BindNumber(engine::Component* owner, engine::Ref<engine::Text>& text, const Stream& stream) {
    if (!text) text = owner->GetComponent<engine::Text>();
    stream.Subscribe([&text](const CustomInteger& v) { Core::UI::SetLabel(text.get(), v.ToUnit(false, false)); })
        .AddTo(owner);
}

}  // namespace App::View
