#include "game/abilities/orbiting/VoidStarAbility.h"

#include "game/audio/IAudioManager.h"
#include "game/run/GameController.h"

namespace Fernhollow::Abilities {

// The shooting star grown: bigger, more points, a magenta heart and wake.
void VoidStarAbilityBehavior::BuildParts()
{
    starTemplate = ShootingStarProjectile::Template("Void Star", "abilities/orbiting/void_star", 1.0f, 0.42f,
                                                    Engine::Core::Color(1.0f, 0.4f, 0.7f, 0.75f));
}

void VoidStarAbilityBehavior::Init(AbilityData& abilityData, int level)
{
    OrbitingStarsAbilityBehavior::Init(abilityData, level);
    if (Audio::IAudioManager* audio = GameController::AudioManager()) {
        audio->PlaySound(VOID_STARS_LAUNCH_HASH, 1.0f, 1.0f);
    }
}

void VoidStarAbilityBehavior::SetAbilityLevel(int level)
{
    OrbitingStarsAbilityBehavior::SetAbilityLevel(level);
    // A new level brings a new ring, spreading out from the character.
    DeactivateStars();
    LaunchStars(Level().projectilesCount);
    TweenRadius(0.0f, 1.0f);
}

void VoidStarAbilityBehavior::Clear()
{
    ClearStarsAndPool();
    OrbitingStarsAbilityBehavior::Clear();
}

} // namespace Fernhollow::Abilities
