#pragma once
#include <memory>
#include <string>

#include "game/base/Singleton.h"
#include "game/save/SaveManager.h"

namespace App {

// The save service as a scene component: owns the process's SaveManager, made and loaded when the
// component is created (data folder: the platform's persistent data folder, unless _DataPath is
// set). A second copy brought by a scene load destroys its object.
class SaveManagerComponent : public Core::Singleton<SaveManagerComponent> {
public:
    std::string _DataPath;

    SaveManager* Manager() const { return manager_.get(); }

    void Awake() override;
    bool IsBehaviour() const override { return false; }

private:
    std::unique_ptr<SaveManager> manager_;
};

}  // namespace App
