/*
 * Runs a ground marker through two timed phases, growth and stay, and then switches its object
 * off. Play starts the growth, whose end calls DelayBeforeDisable; both keep their handle in the
 * same tween field, so IsPlaying covers both and a restart or OnDisable stops whichever is
 * running. Following is separate: LateUpdate moves the marker towards its target until the target
 * is gone, StopFollowing is called or the object is disabled.
 */
#include "game/gameplay/enemies/WarningCircleBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/easing/IEasingCoroutine.h"

#include <algorithm>

namespace Fernhollow::Enemy {

using Easing::EasingExtensions;
using Easing::EasingManager;

void WarningCircleBehavior::Play(float size, float spawnDuration, float stayDuration, std::function<void()> onFinished)
{
    EasingExtensions::StopIfExists(tween);
    SetSize(0.0f);
    auto self = SelfRef<WarningCircleBehavior>();
    tween = EasingManager::DoFloat(0.0f, size, spawnDuration,
                                   [self](float value) {
                                       if (WarningCircleBehavior* circle = self.Get()) {
                                           circle->SetSize(value);
                                       }
                                   })
                ->SetEasing(Easing::EasingType::SineOut)
                ->SetOnFinish([self, stayDuration, onFinished = std::move(onFinished)]() mutable {
                    if (WarningCircleBehavior* circle = self.Get()) {
                        circle->DelayBeforeDisable(stayDuration, std::move(onFinished));
                    }
                });
}

void WarningCircleBehavior::DelayBeforeDisable(float duration, std::function<void()> onFinished)
{
    auto self = SelfRef<WarningCircleBehavior>();
    tween = EasingManager::DoAfter(duration, [self, onFinished = std::move(onFinished)]() {
        if (onFinished) {
            onFinished();
        }
        // Looked up only after the callback, which may itself have destroyed the circle. Switching
        // the object off also runs OnDisable, which ends the following.
        if (WarningCircleBehavior* circle = self.Get()) {
            circle->GetGameObject()->SetActive(false);
        }
    });
}

bool WarningCircleBehavior::IsPlaying() const { return EasingExtensions::ExistsAndActive(tween); }

void WarningCircleBehavior::SetSize(float size)
{
    if (sprite != nullptr) {
        sprite->SetSize({size, size / 2.0f});
    }
}

void WarningCircleBehavior::Follow(Engine::Core::Transform* target, Engine::Core::Vector3 offset, float drag)
{
    isFollowing = target != nullptr;
    followTarget =
        target != nullptr ? target->SelfRef<Engine::Core::Transform>() : Engine::Core::Ref<Engine::Core::Transform>{};
    followOffset = offset;
    followDrag = drag;
}

void WarningCircleBehavior::StopFollowing()
{
    isFollowing = false;
    followTarget.Reset();
}

void WarningCircleBehavior::LateUpdate()
{
    if (!isFollowing) {
        return;
    }
    Engine::Core::Transform* target = followTarget.Get();
    if (target == nullptr) {
        StopFollowing();
        return;
    }
    Engine::Core::Transform* t = GetTransform();
    const Engine::Core::Vector3 position = t->Position();
    // Closes a share of the remaining gap: with a drag of 0.25 a gap of 4 shrinks to 3, then to
    // 2.25. A drag of 1 lands on the target at once, and clamping prevents overshoot.
    t->SetPosition(position + (target->Position() + followOffset - position) * std::clamp(followDrag, 0.0f, 1.0f));
}

void WarningCircleBehavior::OnDisable()
{
    EasingExtensions::StopIfExists(tween);
    // The object is reused, so a target left here would pull the marker along in its next use.
    StopFollowing();
}

} // namespace Fernhollow::Enemy
