/*
 * Builds the pooled star and animates its scale, while its position is left to the ring that
 * launched it. Spawn grows it from nothing, Hide shrinks it and then deactivates it, and Clear
 * does away with it at once. All three share one tween slot and stop the running tween before
 * touching the scale.
 */
#include "game/abilities/orbiting/ShootingStarProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "game/abilities/orbiting/OrbitingParts.h"
#include "game/easing/EasingExtensions.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Easing::EasingType;
using Engine::Core::Vector3;

Pool::ObjectTemplate ShootingStarProjectile::Template(const char* name, const char* sprite, float size,
                                                      float colliderRadius, Engine::Core::Color wake)
{
    // The name and sprite are captured as bare pointers, so the strings must outlive the template;
    // literals do.
    return Pool::ObjectTemplate(name, [name, sprite, size, colliderRadius, wake](Engine::Core::Transform* parent) {
        Engine::Core::GameObject* root = OrbitingParts::Root(name, parent);
        OrbitingParts::Hitbox(root, colliderRadius);
        root->AddComponent<ShootingStarProjectile>()->trail = OrbitingParts::Trail(root, size * 0.45f, wake);
        // The sprite sits on a child, so scaling the root shrinks hitbox and picture together.
        OrbitingParts::Sprite(OrbitingParts::Child("Star Sprite", root), sprite, {size, size});
        return root;
    });
}

void ShootingStarProjectile::Spawn()
{
    // A reused star may still have a shrink under way, which would fight the growth and then
    // deactivate it.
    StopScale();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    const float size = player != nullptr ? player->SizeMultiplier() : 1.0f;
    GetTransform()->SetLocalScale(Vector3::Zero());
    // The ring places it before the next draw; no streak from where it was parked.
    if (trail != nullptr) {
        trail->Clear();
    }
    scaleTween = EasingExtensions::DoLocalScale(GetTransform(), Vector3::One() * size, SCALE_DURATION);
    if (scaleTween) {
        scaleTween->SetEasing(EasingType::SineOut);
    }
}

void ShootingStarProjectile::Hide()
{
    StopScale();
    scaleTween = EasingExtensions::DoLocalScale(GetTransform(), Vector3::Zero(), SCALE_DURATION);
    // Without a tween no finish callback would come, so the star is deactivated here.
    if (!scaleTween) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The callback holds a ref, not a bare pointer, because the star may be destroyed before the
    // shrink ends.
    auto self = SelfRef<ShootingStarProjectile>();
    scaleTween->SetEasing(EasingType::SineIn)->SetOnFinish([self] {
        if (self) {
            self->GetGameObject()->SetActive(false);
        }
    });
}

void ShootingStarProjectile::Clear()
{
    StopScale();
    GetTransform()->SetLocalScale(Vector3::One());
    GetGameObject()->SetActive(false);
}

bool ShootingStarProjectile::IsScaling() const { return EasingExtensions::ExistsAndActive(scaleTween); }

void ShootingStarProjectile::OnDestroy() { StopScale(); }

// Dropping the handle as well makes repeated calls harmless.
void ShootingStarProjectile::StopScale()
{
    EasingExtensions::StopIfExists(scaleTween);
    scaleTween.reset();
}

} // namespace Fernhollow::Abilities
