#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/time/Clock.h"
#include "game/ads/AdsManager.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

namespace TestSupport {

// Every piece of state the game keeps outside its scenes, cleared at once: the
// world and frame loop, both registries, the enemies' shared state, the
// ads manager and the time scale. Game fixtures call it when they
// set up and tear down, so each test starts as a fresh process would. Loaded
// content (databases, templates, sprites) is kept: it does not change.
inline void ResetGameStatics()
{
    Engine::Core::FrameLoop::Reset();
    Fernhollow::GameController::ResetStatics();
    Fernhollow::StageController::ResetStatics();
    Fernhollow::Enemy::EnemyBehavior::ResetStatics();
    Fernhollow::Ads::AdsManager::ResetStatics();
    Engine::Time::Clock::SetTimeScale(1.0f);
}

} // namespace TestSupport
