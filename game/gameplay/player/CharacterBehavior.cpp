/*
 * Drives a character's animator and hit flash, with two small sequences that span frames. Playing
 * defeat or revive switches the animator to unscaled time and arms realTimeAnimation; Update then
 * watches the animator's state and switches back once the animation has been entered and left. A
 * hit flash is two colour tweens on the body's material, the second started by the first one's
 * finish callback, and OnDisable clears both the tween and its tint.
 */
#include "game/gameplay/player/CharacterBehavior.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/easing/EasingExtensions.h"

namespace Fernhollow::Gameplay {

using Easing::EasingExtensions;

namespace {
// States that play over a paused game.
constexpr int DEFEAT_STATE_HASH = Engine::Anim::Animator::StringToHash("Defeat");
// Same text as the trigger's name, but this hash is compared with states, so renaming the state in
// the controller means changing it here.
constexpr int REVIVE_STATE_HASH = Engine::Anim::Animator::StringToHash("Revive");
} // namespace

int CharacterBehavior::OverlayId()
{
    static const int id = Engine::Render::Material::OverlayId();
    return id;
}

Engine::Core::Transform* CharacterBehavior::Transform() const { return GetTransform(); }

void CharacterBehavior::SetSpeed(float speed)
{
    if (animator != nullptr) {
        animator->SetFloat(SPEED_HASH, speed);
    }
}

void CharacterBehavior::SetLocalScale(Engine::Core::Vector3 scale) { GetTransform()->SetLocalScale(scale); }

void CharacterBehavior::PlayReviveAnimation()
{
    if (animator != nullptr) {
        animator->SetUpdateMode(Engine::Anim::AnimatorUpdateMode::UnscaledTime);
        realTimeAnimation = RealTimeAnimation::Waiting;
        animator->SetTrigger(REVIVE_HASH);
    }
}

void CharacterBehavior::PlayDefeatAnimation()
{
    if (animator != nullptr) {
        animator->SetUpdateMode(Engine::Anim::AnimatorUpdateMode::UnscaledTime);
        realTimeAnimation = RealTimeAnimation::Waiting;
        animator->SetTrigger(DEFEAT_HASH);
    }
}

void CharacterBehavior::SetSortingOrder(int order)
{
    if (playerSpriteRenderer != nullptr) {
        playerSpriteRenderer->SetSortingOrder(order);
    }
}

bool CharacterBehavior::IsFlashing() const { return EasingExtensions::ExistsAndActive(flash); }

void CharacterBehavior::FlashHit(std::function<void()> onFinish)
{
    // A hit during a flash does not restart it, and its onFinish is dropped along with it.
    if (IsFlashing() || playerSpriteRenderer == nullptr) {
        return;
    }
    const std::shared_ptr<Engine::Render::Material> material = playerSpriteRenderer->Material();
    const Engine::Core::Color transparent = hitColor.WithAlpha(0.0f);
    material->SetColor(OverlayId(), transparent);
    // The callback may run after the character is destroyed, so it holds a checked reference and
    // not a bare this.
    auto self = SelfRef<CharacterBehavior>();
    flash = EasingExtensions::DoColor(material, OverlayId(), hitColor, FLASH_HALF_DURATION);
    flash->SetOnFinish([self, material, transparent, onFinish = std::move(onFinish)]() mutable {
        CharacterBehavior* character = self.Get();
        if (character == nullptr) {
            return;
        }
        // Storing the fade-out in the same field lets OnDisable stop whichever half is running.
        // Both halves together last 0.1 seconds.
        character->flash = EasingExtensions::DoColor(material, OverlayId(), transparent, FLASH_HALF_DURATION);
        character->flash->SetOnFinish(std::move(onFinish));
    });
}

void CharacterBehavior::Update()
{
    if (animator == nullptr || realTimeAnimation == RealTimeAnimation::None) {
        return;
    }
    // The two states count as one span: a revive triggered while Defeat is still current goes to
    // Playing at once, and passing straight from Defeat to Revive does not end it.
    const bool inRealTimeState = animator->IsInState(DEFEAT_STATE_HASH) || animator->IsInState(REVIVE_STATE_HASH);
    if (realTimeAnimation == RealTimeAnimation::Waiting) {
        // The trigger may take some frames to act. Without this wait, the state before the
        // transition would look like the animation's end.
        if (inRealTimeState) {
            realTimeAnimation = RealTimeAnimation::Playing;
        }
    } else if (!inRealTimeState) {
        // The revive has handed over to the walk: back on game time.
        animator->SetUpdateMode(Engine::Anim::AnimatorUpdateMode::Normal);
        realTimeAnimation = RealTimeAnimation::None;
    }
}

void CharacterBehavior::OnDisable()
{
    // A flash cut short would leave the tint on.
    if (IsFlashing() && playerSpriteRenderer != nullptr) {
        playerSpriteRenderer->Material()->SetColor(OverlayId(), hitColor.WithAlpha(0.0f));
    }
    EasingExtensions::StopIfExists(flash);
}

} // namespace Fernhollow::Gameplay
