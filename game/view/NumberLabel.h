#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Text.h"
#include "game/numbers/CustomInteger.h"
#include "game/ui/UiExtension.h"

namespace App::View {

// Published when the number notation or the language changes: bound number labels show their
// value again in the new form.
inline engine::Subject<engine::Unit>& NumberFormatChanged() {
    static engine::Subject<engine::Unit> changed;
    return changed;
}

// Shows every value of a number stream on `text` with its unit word (the owner's own label when
// `text` is empty), for as long as `owner` lives.
template <class Stream>
void BindNumber(engine::Component* owner, engine::Ref<engine::Text>& text, const Stream& stream) {
    if (!text) text = owner->GetComponent<engine::Text>();
    auto last = std::make_shared<CustomInteger>();
    stream.Subscribe([&text, last](const CustomInteger& v) {
              *last = v;
              Core::UI::SetLabel(text.get(), v.ToUnit(false, false));
          })
        .AddTo(owner);
    NumberFormatChanged()
        .AsObservable()
        .Subscribe([&text, last](const engine::Unit&) { Core::UI::SetLabel(text.get(), last->ToUnit(false, false)); })
        .AddTo(owner);
}

}  // namespace App::View
