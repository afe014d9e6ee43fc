/*
 * Keeps a pool of stars and spreads them evenly on a turning ring centred on the player. A derived
 * class sets starTemplate and decides when to launch, hide and remove stars; LateUpdate then
 * advances the shared angle and places each star every frame. The list of stars sets the spacing,
 * while a tweened multiplier opens and closes the radius. The pool is built on first use and can
 * be torn down and built again.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Clock.h"
#include "game/abilities/AbilityBehavior.h"
#include "game/abilities/orbiting/ShootingStarProjectile.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Fernhollow::Abilities {

// Stars on a ring around the character that turns every frame, shared by the
// shooting stars and the void star. K has damage, projectilesCount, radius
// and angularSpeed (degrees per second; negative turns clockwise).
template <class T, class K>
class OrbitingStarsAbilityBehavior : public AbilityBehavior<T, K> {
public:
    using Star = ShootingStarProjectile;
    // Equal to ShootingStarProjectile::SCALE_DURATION, so the ring opens and closes in step with
    // the stars growing and shrinking.
    static constexpr float SPREAD_DURATION = 0.5f;

    // Authored: what a star is (its root carries a ShootingStarProjectile).
    Pool::ObjectTemplate starTemplate;

    // The stars on the ring, in ring order.
    std::vector<Star*> Stars() const
    {
        std::vector<Star*> live;
        for (const auto& ref : stars) {
            if (Star* star = ref.Get()) {
                live.push_back(star);
            }
        }
        return live;
    }
    const Pool::PoolComponent<Star>* ProjectilesPool() const { return projectilesPool.get(); }
    float Angle() const { return angle; }
    float RadiusMultiplier() const { return radiusMultiplier; }

protected:
    virtual std::string PoolName() const = 0;
    virtual int PoolSize() const = 0;

    // The name, size and starTemplate are read only when the pool is created, so starTemplate must
    // be set before the first call. Later calls change nothing until the pool has been reset.
    void EnsurePool()
    {
        if (!projectilesPool) {
            projectilesPool = std::make_unique<Pool::PoolComponent<Star>>(PoolName(), starTemplate, PoolSize());
        }
    }

    void LaunchStar()
    {
        EnsurePool();
        Star* star = projectilesPool->GetEntity();
        // With no star to hand out, the launch is skipped and the ring simply has fewer stars.
        if (star == nullptr) {
            return;
        }
        star->Init();
        star->KickBack = true;
        star->DamageMultiplier = this->Level().damage;
        star->Source = this->GetAbilityType();
        star->Spawn();
        stars.push_back(star->template SelfRef<Star>());
    }

    void LaunchStars(int count)
    {
        for (int i = 0; i < count; ++i) {
            LaunchStar();
        }
        // Placed only after the whole batch is listed, because the spacing depends on the final
        // count.
        PlaceStars();
    }

    // The ring's radius multiplier from `from` to `to` over half a second.
    void TweenRadius(float from, float to)
    {
        // An older tween left running would go on writing radiusMultiplier against the new one.
        StopRadiusTween();
        radiusMultiplier = from;
        auto self = this->template SelfRef<Engine::Core::Component>();
        auto* owner = this;
        radiusTween = Easing::EasingManager::DoFloat(from, to, SPREAD_DURATION, [self, owner](float value) {
            // The captured owner is a raw pointer, so it is written through only while the ref
            // still holds.
            if (self) {
                owner->radiusMultiplier = value;
            }
        });
        if (radiusTween) {
            radiusTween->SetEasing(Easing::EasingType::SineOut);
        } else {
            // With no tween to carry the value, the ring jumps straight to its final radius.
            radiusMultiplier = to;
        }
    }

    // Hidden stars stay in the list, so the ring keeps carrying them while they shrink and the
    // spacing does not jump.
    void HideStars()
    {
        for (Star* star : Stars()) {
            if (star->GetGameObject()->ActiveSelf()) {
                star->Hide();
            }
        }
    }

    // Takes every star off the ring at once.
    void DeactivateStars()
    {
        for (Star* star : Stars()) {
            if (star->GetGameObject()->ActiveSelf()) {
                star->Clear();
            }
        }
        stars.clear();
    }

    // The stars are put away while their pool still exists; the pool goes last.
    void ClearStarsAndPool()
    {
        StopRadiusTween();
        DeactivateStars();
        if (projectilesPool) {
            projectilesPool->Destroy();
            projectilesPool.reset();
        }
    }

    void StopRadiusTween()
    {
        Easing::EasingExtensions::StopIfExists(radiusTween);
        radiusTween.reset();
    }

    // After every other movement of the frame: the ring follows the
    // character and turns.
    void LateUpdate() override
    {
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float speedMultiplier = player != nullptr ? player->ProjectileSpeedMultiplier() : 1.0f;
        angle += this->Level().angularSpeed * speedMultiplier * Engine::Time::Clock::DeltaTime();
        // fmod keeps the sign, so a clockwise ring stays between -360 and 0: -400 becomes -40.
        angle = std::fmod(angle, 360.0f);
        PlaceStars();
    }

    // Works from the current angle and multiplier without advancing them, so it can also run right
    // after a launch.
    void PlaceStars()
    {
        const Engine::Core::Vector2 center = Gameplay::PlayerBehavior::CenterPosition();
        this->GetTransform()->SetPosition({center.x, center.y, 0.0f});
        const auto* player = Gameplay::PlayerBehavior::Player();
        const float sizeMultiplier = player != nullptr ? player->SizeMultiplier() : 1.0f;
        const float radius = this->Level().radius * radiusMultiplier * sizeMultiplier;
        // Counts empty refs too: a lost star leaves a gap and the others hold their places.
        const std::size_t n = stars.size();
        for (std::size_t k = 0; k < n; ++k) {
            Star* star = stars[k].Get();
            if (star == nullptr) {
                continue;
            }
            // With two stars and angle 0, star 0 sits straight above the centre and star 1 at 180
            // degrees, straight below. A star at 90 degrees is on the left.
            const float degrees = 360.0f / static_cast<float>(n) * static_cast<float>(k) + angle;
            const float radians = degrees * Engine::Core::Mathf::DEG_TO_RAD;
            // The up axis turned counter-clockwise by `degrees`.
            star->GetTransform()->SetPosition(
                {center.x - std::sin(radians) * radius, center.y + std::cos(radians) * radius, 0.0f});
        }
    }

    // Stops the tween before the base teardown, since its callback writes into this object.
    void OnDestroy() override
    {
        StopRadiusTween();
        AbilityBehavior<T, K>::OnDestroy();
    }

    std::unique_ptr<Pool::PoolComponent<Star>> projectilesPool;
    std::vector<Engine::Core::Ref<Star>> stars;
    float angle = 0.0f;
    float radiusMultiplier = 1.0f;
    std::shared_ptr<Easing::IEasingCoroutine> radiusTween;
};

} // namespace Fernhollow::Abilities
