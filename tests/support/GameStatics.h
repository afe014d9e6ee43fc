#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/time/Clock.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/localization/Strings.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

#include <memory>
#include <vector>

namespace TestSupport {

// A strings service over the shipped tables in the default language, as the
// game registers one at start. Each call makes a fresh one (no listener of an
// earlier test stays subscribed); the old ones are kept, since a label that
// outlived its test may still unsubscribe from them.
inline Fernhollow::Localization::Strings* FreshShippedStrings()
{
    static std::vector<std::unique_ptr<Fernhollow::Localization::Strings>> made;
    made.push_back(std::make_unique<Fernhollow::Localization::Strings>(
        Fernhollow::Localization::StringTables::Load(FERNHOLLOW_CONTENT_DIR)));
    return made.back().get();
}

// Every piece of state the game keeps outside its scenes, cleared at once: the
// world and frame loop, both registries (the ads service among them), the
// enemies' shared state and the time scale. Game fixtures call it when they
// set up and tear down, so each test starts as a fresh process would (with
// the shipped texts in the default language). Loaded content (databases,
// templates, sprites) is kept: it does not change.
inline void ResetGameStatics()
{
    Engine::Core::FrameLoop::Reset();
    Fernhollow::GameController::ResetStatics();
    Fernhollow::GameController::RegisterStrings(FreshShippedStrings());
    Fernhollow::StageController::ResetStatics();
    Fernhollow::Enemy::EnemyBehavior::ResetStatics();
    Engine::Time::Clock::SetTimeScale(1.0f);
}

} // namespace TestSupport
