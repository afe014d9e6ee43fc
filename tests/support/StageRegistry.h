#pragma once

#include "engine/core/GameObject.h"
#include "game/run/StageController.h"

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

} // namespace TestSupport
