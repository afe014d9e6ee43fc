/*
 * Throws the silver stakes a single time, from Init, and leaves them in flight; a later level
 * change touches only the stored level.
 */
#include "game/abilities/ranged/SilverStakesAbility.h"

namespace Fernhollow::Abilities {

void SilverStakesAbilityBehavior::SetAbilityLevel(int level)
{
    // Only the record: what flies was thrown at acquisition.
    AbilityBehavior::SetAbilityLevel(level);
}

void SilverStakesAbilityBehavior::Init(AbilityData& abilityData, int level)
{
    RangedAbilityBehavior::Init(abilityData, level);
    // Without data there is no level to read, so nothing is thrown and no sound plays.
    if (Data() == nullptr) {
        return;
    }
    EnsurePool();
    const SilverStakesAbilityLevel& values = Level();
    auto stakes = LaunchShards([this] { return Take(); }, values.projectilesCount, values.projectileSize, values.damage,
                               values.projectileSpeed);
    for (IceShardProjectileBehavior* stake : stakes) {
        stake->Init();
        stake->Source = GetAbilityType();
        // No finish event is handed over here, unlike with the twin daggers, as the stakes stay
        // out.
        live.Add(stake);
    }
    PlaySound(SILVER_STAKES_LAUNCH_HASH);
}

void SilverStakesAbilityBehavior::BuildParts()
{
    projectileTemplate =
        IceShardProjectileBehavior::Template("Silver Stake Projectile", "abilities/ranged/silver_stake", {0.52f, 1.2f},
                                             Engine::Core::Color(1.0f, 0.85f, 0.5f, 0.75f));
}

} // namespace Fernhollow::Abilities
