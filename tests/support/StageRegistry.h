#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/bossfight/BossfightManager.h"
#include "game/gameplay/field/StageFieldManager.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/meta/upgrades/UpgradesManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

#include <memory>
#include <vector>

namespace TestSupport {

// The stage controller as a bare registry: tests register the in-run services
// they need (real ones or doubles) in its slots. It is disabled, so no stage
// starts; the registry answers as the game's does.
inline Fernhollow::StageController* StageRegistry()
{
    auto* controller = Engine::Core::GameObject::Create("Stage Registry")->AddComponent<Fernhollow::StageController>();
    controller->SetEnabled(false);
    return controller;
}

// A real field manager (no ground until Init or SetField) and the boss fights
// beside it, registered in the stage registry.
inline Fernhollow::Field::StageFieldManager* RegisterField(Fernhollow::StageController& registry)
{
    registry.bossfightManager =
        Engine::Core::GameObject::Create("Bossfights")->AddComponent<Fernhollow::Bossfight::BossfightManager>();
    registry.fieldManager =
        Engine::Core::GameObject::Create("Field")->AddComponent<Fernhollow::Field::StageFieldManager>();
    return registry.fieldManager;
}

// The upgrades service over `database` (nothing bought until the test buys
// it) in the game controller's registry, as the main menu registers it; the
// live controller is used when there is one.
inline Fernhollow::UpgradesManager*
RegisterUpgrades(std::shared_ptr<const Fernhollow::Upgrades::UpgradesDatabase> database = nullptr)
{
    if (!database) {
        database = std::make_shared<const Fernhollow::Upgrades::UpgradesDatabase>(
            std::vector<Fernhollow::Upgrades::UpgradeData>{});
    }
    Fernhollow::GameController* controller = Fernhollow::GameController::Instance();
    Engine::Core::World::AwakeHold hold;
    if (controller == nullptr) {
        controller = Engine::Core::GameObject::Create("Game Controller")->AddComponent<Fernhollow::GameController>();
    }
    controller->upgradesManager = Fernhollow::UpgradesManager::CreateService(controller->GetGameObject(), database);
    return controller->upgradesManager;
}

} // namespace TestSupport
