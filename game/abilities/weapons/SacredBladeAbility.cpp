/*
 * Adds a flying wave to each slash of the shared burst. BuildParts prepares the slash, its
 * directions and the wave template, and the base class then calls the overrides here: CreatePools
 * on a level change, OnSlash for each slash, PutAwayExtras and DestroyPools on the way down. The
 * waves list mirrors the base's own list of slashes, pairing each wave with its onFinished
 * subscription. BuildParts has to come before the first SetAbilityLevel, which builds both pools
 * from the templates.
 */
#include "game/abilities/weapons/SacredBladeAbility.h"

#include "engine/core/Mathf.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/easing/EasingType.h"
#include "game/easing/IEasingCoroutine.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Engine::Core::Vector2;
using Engine::Core::Vector3;

void SacredBladeAbilityBehavior::BuildParts()
{
    slashTemplate = SwordSlashBehavior::Template("Blade Slash", "abilities/weapons/blade_slash");
    AddSlashDirections();
    // A blade of light that keeps flying through what it cuts.
    SimpleProjectileLook look;
    look.sprite = "abilities/weapons/blade_wave";
    look.size = {1.1f, 0.55f};
    // OnSlash sets neither speed nor lifetime from the level, so these two values serve all
    // levels; a level changes only the wave's damage.
    look.speed = 7.5f;
    look.lifetime = 0.8f;
    look.colliderRadius = 0.35f;
    // Keeps the wave alive after a hit, so it can go on to further enemies.
    look.selfDestructOnHit = false;
    waveTemplate = ProjectileTemplates::SimpleProjectileTemplate("Blade Wave", look);
}

std::vector<SimplePlayerProjectileBehavior*> SacredBladeAbilityBehavior::Waves() const
{
    std::vector<SimplePlayerProjectileBehavior*> live;
    for (const Wave& wave : waves) {
        if (SimplePlayerProjectileBehavior* w = wave.wave.Get()) {
            live.push_back(w);
        }
    }
    return live;
}

// Runs on every SetAbilityLevel, so an existing pool is kept; only after DestroyPools is a new one
// made.
void SacredBladeAbilityBehavior::CreatePools()
{
    if (!wavePool) {
        wavePool = std::make_unique<Pool::PoolComponent<SimplePlayerProjectileBehavior>>(WAVE_POOL_NAME, waveTemplate,
                                                                                         WAVE_POOL_SIZE);
    }
}

// Receives the final angle of the slash in degrees, with the look direction and the slash's own
// turn already added. An angle of 90 gives the direction (0, 1), so the wave leaves along the cut.
// If the pool has no wave to give, the slash simply goes without one.
void SacredBladeAbilityBehavior::OnSlash(Vector2 center, float angle)
{
    if (!wavePool) {
        return;
    }
    SimplePlayerProjectileBehavior* wave = wavePool->GetEntity();
    if (wave == nullptr) {
        return;
    }
    // A reused wave may still be listed from its last flight, so its old entry and handler go
    // before it is subscribed again.
    ForgetWave(wave);
    const float radians = angle * Engine::Core::Mathf::DEG_TO_RAD;
    const Vector2 direction{std::cos(radians), std::sin(radians)};
    wave->Init(center, direction);
    wave->KickBack = false;
    wave->DamageMultiplier = Level().waveDamage;
    wave->Source = GetAbilityType();
    // The wave unfolds from zero width to full width while its height stays at 1. The result is
    // checked because there may be no easing to adjust.
    if (auto grow = wave->ScaleRotatingPart(Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f))) {
        grow->SetEasing(Easing::EasingType::SineOut);
    }
    Wave entry;
    entry.wave = wave->SelfRef<SimplePlayerProjectileBehavior>();
    entry.token = wave->onFinished.Subscribe([this](SimplePlayerProjectileBehavior* w) { ForgetWave(w); });
    waves.push_back(entry);
}

// Drops the wave's entry and its subscription. It serves both as the onFinished handler and as the
// clean-up before reuse, and does nothing for a wave that is not listed.
void SacredBladeAbilityBehavior::ForgetWave(SimplePlayerProjectileBehavior* wave)
{
    for (auto it = waves.begin(); it != waves.end(); ++it) {
        if (it->wave.Get() == wave) {
            wave->onFinished.Unsubscribe(it->token);
            waves.erase(it);
            return;
        }
    }
}

void SacredBladeAbilityBehavior::UnsubscribeWaves()
{
    for (const Wave& wave : waves) {
        if (SimplePlayerProjectileBehavior* w = wave.wave.Get()) {
            w->onFinished.Unsubscribe(wave.token);
        }
    }
}

void SacredBladeAbilityBehavior::PutAwayExtras()
{
    // Cutting the handlers first keeps ForgetWave from erasing entries while the loop below runs
    // over them.
    UnsubscribeWaves();
    for (const Wave& wave : waves) {
        if (SimplePlayerProjectileBehavior* w = wave.wave.Get(); w != nullptr && w->GetGameObject()->ActiveSelf()) {
            w->Clear();
        }
    }
    waves.clear();
}

void SacredBladeAbilityBehavior::DestroyPools()
{
    SlashWeaponAbilityBehavior::DestroyPools();
    if (wavePool) {
        wavePool->Destroy();
        wavePool.reset();
    }
}

// The wave handlers capture this, so they are cut here; the base class only knows about the slash
// subscriptions.
void SacredBladeAbilityBehavior::OnDestroy()
{
    UnsubscribeWaves();
    SlashWeaponAbilityBehavior::OnDestroy();
}

} // namespace Fernhollow::Abilities
