#pragma once
#include "engine/render/SpriteRenderer.h"
#include "game/action/ActionEventBase.h"

namespace App::Action {

// Moves the object's sprite to `_OrderInLayer` (back to its authored order at each start).
class ActionEventSpriteOrder : public ActionEventBase {
public:
    void Awake() override {
        _Sprite = GetComponent<engine::SpriteRenderer>();
        if (_Sprite) _DefaultOrderInLayer = _Sprite->sortingOrder();
    }

    int _OrderInLayer = 0;
    engine::Ref<engine::SpriteRenderer> _Sprite;
    int _DefaultOrderInLayer = 0;

protected:
    void ActionStart() override {
        if (_Sprite) _Sprite->SetSortingOrder(_DefaultOrderInLayer);
    }
    void OnEvent() override {
        if (_Sprite) _Sprite->SetSortingOrder(_OrderInLayer);
    }
};

}  // namespace App::Action
