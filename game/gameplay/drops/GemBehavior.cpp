/*
 * Puts the gem away before adding its XP, so a level-up finds it already gone.
 */
#include "game/gameplay/drops/GemBehavior.h"

#include "game/gameplay/drops/ExperienceManager.h"
#include "game/run/StageController.h"

namespace Fernhollow::Drops {

void GemBehavior::OnPickedUp()
{
    DropBehavior::OnPickedUp();
    PutAway();
    StageController::ExperienceManager()->AddXP(xp);
}

} // namespace Fernhollow::Drops
