/*
 * Moves a pooled mine through flight, rest, fuse, burst and linger, with one timer slot that holds
 * whichever step is pending. Spawn resets the state and starts the flight, landing arms the
 * trigger, and the player's touch replaces the timer with the fuse. Explode then deals its damage
 * and starts the linger, after which the mine is cleared and onExploded is raised. The collider is
 * enabled only between landing and burst.
 */
#include "game/bossfight/queenwasp/HoneyMineBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/time/Clock.h"
#include "game/bossfight/BossArena.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"
#include "game/save/NameHash.h"

#include <algorithm>

namespace Fernhollow::Bossfight {

using Engine::Core::Vector2;

namespace {

constexpr std::int32_t EXPLODE_HASH = Save::NameHash("Honey Mine Explode");
constexpr std::int32_t SHAKE_SOUND_HASH = Save::NameHash("Honey Mine Shake");

// Quadratic curve: t = 0 gives a and t = 1 gives c, while b only bends the path. At t = 0.5 the
// weights are 0.25, 0.5 and 0.25.
Vector2 Bezier(Vector2 a, Vector2 b, Vector2 c, float t)
{
    const float u = 1.0f - t;
    return a * (u * u) + b * (2.0f * u * t) + c * (t * t);
}

} // namespace

void HoneyMineBehavior::Awake()
{
    if (mineCollider != nullptr) {
        mineCollider->SetEnabled(false);
    }
}

void HoneyMineBehavior::Spawn(Vector2 position, Vector2 direction, Vector2 landing)
{
    // Timers from an earlier use are stopped before the flags are reset, or an old fuse or linger
    // could burst or clear the new mine.
    StopTimer();
    isShaking = false;
    landed = false;
    exploded = false;
    if (mineCollider != nullptr) {
        mineCollider->SetEnabled(false);
    }
    if (blobObject != nullptr) {
        blobObject->SetActive(true);
    }
    if (explosion != nullptr) {
        explosion->SetActive(false);
    }
    if (animator != nullptr) {
        animator->Rebind();
    }
    // With position (0, 0) and direction (1, 0) the mine starts at (-0.3, 0) and is pulled toward
    // (1, 0) before it turns to the landing point.
    const Vector2 start = position - direction * 0.3f;
    const Vector2 key = position + direction;
    Engine::Core::Transform* t = GetTransform();
    t->SetPosition({start.x, start.y, 0.0f});
    t->SetLocalScale({0.1f, 0.1f, 1.0f});
    growTween = Easing::EasingExtensions::DoLocalScale(t, {1.0f, 1.0f, 1.0f}, GROW_DURATION);
    auto self = SelfRef<HoneyMineBehavior>();
    const float begin = static_cast<float>(Engine::Time::Clock::Now());
    // The callback is polled: false asks for another call, true ends it. It also ends when the
    // mine no longer exists.
    timer = Easing::EasingManager::DoAfter([self, begin, start, key, landing]() {
        HoneyMineBehavior* mine = self.Get();
        if (mine == nullptr) {
            return true;
        }
        // Clamping makes the last step exactly 1, so the mine ends on the landing point even after
        // a long frame.
        const float t =
            std::clamp((static_cast<float>(Engine::Time::Clock::Now()) - begin) / FLIGHT_DURATION, 0.0f, 1.0f);
        // Fast off the body, slowing as it drops.
        const float shaped = 1.0f - (1.0f - t) * (1.0f - t);
        const Vector2 p = Bezier(start, key, landing, shaped);
        mine->GetTransform()->SetPosition({p.x, p.y, 0.0f});
        if (t < 1.0f) {
            return false;
        }
        // This is set before the collider goes on, because OnTriggerEnter2D ignores touches while
        // it is false.
        mine->landed = true;
        if (mine->animator != nullptr) {
            mine->animator->SetTrigger(LAND_HASH);
        }
        if (mine->mineCollider != nullptr) {
            mine->mineCollider->SetEnabled(true);
        }
        return true;
    });
}

void HoneyMineBehavior::OnTriggerEnter2D(Engine::Physics2D::Collider2D& other)
{
    // Only the first touch by the player after landing counts; later ones must not restart the
    // fuse.
    if (isShaking || !landed ||
        other.GetGameObject()->GetComponent<Gameplay::PlayerEnemyCollisionHelper>() == nullptr) {
        return;
    }
    isShaking = true;
    if (animator != nullptr) {
        animator->SetTrigger(SHAKE_HASH);
    }
    BossArena::PlaySound(SHAKE_SOUND_HASH);
    auto self = SelfRef<HoneyMineBehavior>();
    StopTimer();
    timer = Easing::EasingManager::DoAfter(FUSE, [self]() {
        if (HoneyMineBehavior* mine = self.Get()) {
            mine->Explode();
        }
    });
}

void HoneyMineBehavior::Explode()
{
    exploded = true;
    if (explosion != nullptr) {
        explosion->SetActive(true);
    }
    if (blobObject != nullptr) {
        blobObject->SetActive(false);
    }
    if (mineCollider != nullptr) {
        mineCollider->SetEnabled(false);
    }
    BossArena::PlaySound(EXPLODE_HASH);
    if (Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player()) {
        const Vector2 at = GetTransform()->Position().XY();
        // Distance is measured at the burst, not at the touch, so the player has the fuse time to
        // get away. At exactly damageRadius there is no damage.
        if (Vector2::Distance(at, player->GetTransform()->Position().XY()) < damageRadius) {
            player->TakeDamage(damage);
        }
    }
    auto self = SelfRef<HoneyMineBehavior>();
    timer = Easing::EasingManager::DoAfter(LINGER, [self]() {
        if (HoneyMineBehavior* mine = self.Get()) {
            // Clearing comes before the event, so listeners receive a mine that is already
            // inactive and may be reused.
            mine->Clear();
            mine->onExploded.Invoke(mine);
        }
    });
}

void HoneyMineBehavior::StopTimer()
{
    Easing::EasingExtensions::StopIfExists(timer);
    Easing::EasingExtensions::StopIfExists(growTween);
}

void HoneyMineBehavior::Clear()
{
    // Also usable in the middle of a flight or fuse, and does not raise onExploded. The landed and
    // exploded flags keep their values until the next Spawn.
    StopTimer();
    if (mineCollider != nullptr) {
        mineCollider->SetEnabled(false);
    }
    GetGameObject()->SetActive(false);
    if (blobObject != nullptr) {
        blobObject->SetActive(true);
    }
    if (explosion != nullptr) {
        explosion->SetActive(false);
    }
    isShaking = false;
}

} // namespace Fernhollow::Bossfight
