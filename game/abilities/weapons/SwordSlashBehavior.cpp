/*
 * Times one slash from launch to its return to the pool. Init scales it, switches its collider on
 * and starts two timers: one ends the damage early, the other reports the finish and then disables
 * the slash. Disable can also be called from outside to cut a slash short, and in that case
 * onFinished is not raised.
 */
#include "game/abilities/weapons/SwordSlashBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Easing::EasingManager;

void SwordSlashBehavior::Init()
{
    ProjectileBehavior::Init();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    // The two factors multiply: a size of 1.2 and a player multiplier of 1.5 give a scale of 1.8.
    const float scale = size * (player != nullptr ? player->SizeMultiplier() : 1.0f);
    GetTransform()->SetLocalScale(Engine::Core::Vector3::One() * scale);

    // Timers from an earlier use would otherwise switch off or disable the slash in the middle of
    // this one.
    StopTimers();
    if (slashCollider != nullptr) {
        slashCollider->SetEnabled(true);
    }
    auto self = SelfRef<SwordSlashBehavior>();
    colliderTimer = EasingManager::DoAfter(HIT_WINDOW, [self] {
        if (self && self->slashCollider != nullptr) {
            self->slashCollider->SetEnabled(false);
        }
    });
    finishTimer = EasingManager::DoAfter(duration, [self] {
        if (self) {
            self->onFinished.Invoke(self.Get());
            // Checked again because a handler of onFinished may have destroyed the slash.
            if (self) {
                self->Disable();
            }
        }
    });
}

void SwordSlashBehavior::Disable()
{
    StopTimers();
    GetGameObject()->SetActive(false);
    if (slashCollider != nullptr) {
        // Switched back on only after the object is inactive, so the next use starts with a
        // working collider.
        slashCollider->SetEnabled(true);
    }
}

void SwordSlashBehavior::StopTimers()
{
    EasingExtensions::StopIfExists(colliderTimer);
    EasingExtensions::StopIfExists(finishTimer);
    colliderTimer.reset();
    finishTimer.reset();
}

void SwordSlashBehavior::OnDestroy() { StopTimers(); }

} // namespace Fernhollow::Abilities
