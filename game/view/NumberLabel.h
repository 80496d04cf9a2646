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
    // The last value and its text, kept so that a new value is formatted without new storage.
    struct Shown {
        CustomInteger value;
        std::string text;
    };
    auto shown = std::make_shared<Shown>();
    stream.Subscribe([&text, shown](const CustomInteger& v) {
              shown->value = v;
              v.ToUnitInto(shown->text);
              Core::UI::SetLabel(text.get(), shown->text);
          })
        .AddTo(owner);
    NumberFormatChanged()
        .AsObservable()
        .Subscribe([&text, shown](const engine::Unit&) {
            shown->value.ToUnitInto(shown->text);
            Core::UI::SetLabel(text.get(), shown->text);
        })
        .AddTo(owner);
}

}  // namespace App::View
