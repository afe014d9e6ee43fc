/*
 * Fires volleys of shards from the player in random directions and takes each volley back after a
 * set time. Every pass of the firing loop launches pooled shards, lists them as live and schedules
 * one timer for the whole volley. The shards are listed without an end event, so that timer is
 * what unlists them and switches them off when their time is up. Pending timers are stopped when
 * the ability puts its projectiles away and when it is destroyed.
 */
#include "game/abilities/ranged/IceShardAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/abilities/ranged/RangedParts.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"

#include <cmath>

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

namespace {

// Turns counter-clockwise for positive degrees: (1, 0) by 90 gives (0, 1).
Vector2 Rotated(Vector2 v, float degrees)
{
    const float r = degrees * Engine::Core::Mathf::DEG_TO_RAD;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace

Vector3 RandomPlanarDirection()
{
    const Vector3 v = Engine::Core::Random::OnUnitSphere();
    const Vector2 flat{v.x, v.y};
    const float length = flat.Magnitude();
    // A vector along z has no direction in the plane, and normalising it would divide by zero or
    // nearly so.
    if (length < 1e-6f) {
        return {};
    }
    return {flat.x / length, flat.y / length, 0.0f};
}

void IceShardProjectileBehavior::SetData(float size, float damageMultiplier, float speed)
{
    GetTransform()->SetLocalScale(Vector3::One() * (size * PlayerMultipliers::Now().size));
    DamageMultiplier = damageMultiplier;
    Speed = speed;
}

Engine::Core::Rect IceShardProjectileBehavior::GetBounds() const
{
    const Engine::Core::Transform* t = GetTransform();
    const float rotation = t->Rotation();
    Vector2 offset{};
    Vector2 size{};
    // Without a collider both values stay zero, which leaves an empty rectangle at the shard's
    // position.
    if (boxCollider != nullptr) {
        const Vector3 scale = t->LossyScale();
        offset = boxCollider->Offset();
        size = {boxCollider->Size().x * scale.x, boxCollider->Size().y * scale.y};
        offset = {offset.x * scale.x, offset.y * scale.y};
    }
    const Vector2 corner = t->Position().XY() + Rotated(offset, rotation);
    const Vector2 extent = Rotated(size, rotation);
    return {corner.x, corner.y, extent.x, extent.y};
}

void IceShardProjectileBehavior::Update()
{
    CameraSpaceProjectile::Update();
    // Read after the base update, so a direction changed there shows in the same frame. A zero
    // direction leaves the rotation as it was.
    if (Direction.x != 0.0f || Direction.y != 0.0f) {
        GetTransform()->SetRotation(Engine::Core::Mathf::AngleDeg(Direction.x, Direction.y) - 90.0f);
    }
}

Engine::Routines::Routine IceShardAbilityBehavior::Fire()
{
    while (true) {
        const IceShardAbilityLevel& level = Level();
        // Shards that Take could not supply are left out, so the volley can be smaller than the
        // level's count.
        auto volley = LaunchShards([this] { return Take(); }, level.projectilesCount, level.projectileSize,
                                   level.damage, level.projectileSpeed);
        std::vector<Engine::Core::Ref<IceShardProjectileBehavior>> refs;
        for (IceShardProjectileBehavior* shard : volley) {
            shard->Init();
            shard->Source = GetAbilityType();
            live.Add(shard);
            refs.push_back(shard->SelfRef<IceShardProjectileBehavior>());
        }
        PlaySound(ICE_SHARD_LAUNCH_HASH);
        auto self = SelfRef<IceShardAbilityBehavior>();
        // Volleys can overlap: a lifetime of 3 seconds with a duration multiplier of 1.5 lasts
        // 4.5, past a 3-second cooldown. Each volley therefore has its own timer, and finished
        // ones are dropped here so the list does not keep growing.
        std::erase_if(volleyRemovals, [](const auto& timer) { return !EasingExtensions::ExistsAndActive(timer); });
        volleyRemovals.push_back(
            Easing::EasingManager::DoAfter(level.projectileLifetime * PlayerMultipliers::Now().duration, [self, refs] {
                for (const auto& ref : refs) {
                    if (IceShardProjectileBehavior* s = ref.Get()) {
                        if (self) {
                            self->live.Forget(s);
                        }
                        s->GetGameObject()->SetActive(false);
                    }
                }
            }));
        co_await Engine::Routines::Seconds{Level().abilityCooldown * PlayerMultipliers::Now().cooldown};
    }
}

void IceShardAbilityBehavior::PutAway(IceShardProjectileBehavior& projectile)
{
    projectile.GetGameObject()->SetActive(false);
}

void IceShardAbilityBehavior::OnPutAway()
{
    for (const auto& timer : volleyRemovals) {
        EasingExtensions::StopIfExists(timer);
    }
    volleyRemovals.clear();
}

void IceShardAbilityBehavior::OnDestroy()
{
    // The timers go first, so none is left to fire once the base class has cleaned up.
    for (const auto& timer : volleyRemovals) {
        EasingExtensions::StopIfExists(timer);
    }
    RangedAbilityBehavior::OnDestroy();
}

Pool::ObjectTemplate IceShardProjectileBehavior::Template(const char* name, const char* sprite, Vector2 size,
                                                          Engine::Core::Color trail)
{
    // The lambda keeps the name and sprite pointers, not copies of the text, so both strings must
    // outlive the template, as literals do.
    return Pool::ObjectTemplate(name, [name, sprite, size, trail](Engine::Core::Transform* parent) {
        Engine::Core::GameObject* root = RangedParts::ProjectileRoot(name, parent);
        auto* box = root->AddComponent<Engine::Physics2D::BoxCollider2D>();
        box->SetIsTrigger(true);
        // The trigger is smaller than the picture: a sprite of 0.42 by 0.98 gets a box of about
        // 0.29 by 0.78.
        box->SetSize({size.x * 0.7f, size.y * 0.8f});
        auto* shard = root->AddComponent<IceShardProjectileBehavior>();
        shard->boxCollider = box;
        RangedParts::Sprite(RangedParts::Child("Sprite", root), sprite, size);
        RangedParts::Trail(root, size.x * 0.6f, 0.18f, trail);
        return root;
    });
}

void IceShardAbilityBehavior::BuildParts()
{
    projectileTemplate =
        IceShardProjectileBehavior::Template("Ice Shard Projectile", "abilities/ranged/ice_shard", {0.42f, 0.98f},
                                             Engine::Core::Color(1.0f, 0.9f, 0.6f, 0.7f));
}

} // namespace Fernhollow::Abilities
