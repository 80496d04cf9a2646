/*
 * Equips the parts below it in two stages: movements are added and given data first, so that the
 * later search for enemy components sees the finished set.
 */
#include "game/action/ActionGeneratorInvoker.h"

#include "engine/core/GameObject.h"
#include "game/action/ActionGenerator.h"
#include "game/action/GeneratorAction.h"

namespace App::Action {

void ActionGeneratorInvoker::StartAction() {
    for (auto* g : GetComponentsInChildren<ActionGenerator>(false)) {
        // GeneratorAction derives from ActionGenerator and would otherwise be found here too.
        if (dynamic_cast<GeneratorAction*>(g)) continue;
        auto data = g->GetActionData();
        if (IAction* a = g->AddComponent(g->gameObject())) a->SetData(data);
    }
    for (auto* e : GetComponentsInChildren<IActionEnemy>(false)) {
        auto* c = dynamic_cast<engine::Component*>(e);
        // Leaves out components on its own object, itself among them.
        if (!c || c->gameObject() == gameObject()) continue;
        _ListActionEnemy.push_back(e);
        _Refs.push_back(c);
    }
    // _Refs runs parallel to the list and skips components destroyed meanwhile.
    for (std::size_t i = 0; i < _ListActionEnemy.size(); ++i)
        if (_Refs[i]) _ListActionEnemy[i]->StartAction();
}

void ActionGeneratorInvoker::FinishAction() {
    for (std::size_t i = 0; i < _ListActionEnemy.size(); ++i)
        if (_Refs[i]) _ListActionEnemy[i]->FinishAction();
    _ListActionEnemy.clear();
    _Refs.clear();
}

}  // namespace App::Action
