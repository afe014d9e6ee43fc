/*
 * Runs the shared pickup steps and passes the gem's XP to the current experience manager.
 */
#include "game/gameplay/drops/GemBehavior.h"

#include "engine/core/Log.h"
#include "game/gameplay/drops/ExperienceManager.h"

namespace Fernhollow::Drops {

void GemBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    // Comes before AddXP, which can raise a level at once and call its listeners.
    PutAway();
    // Rewire to: StageController::ExperienceManager().
    if (ExperienceManager* experience = ExperienceManager::Instance()) {
        experience->AddXP(xp);
    } else {
        Engine::Core::Log::Warning("A gem was picked up, but there is no experience manager");
    }
}

} // namespace Fernhollow::Drops
