/*
 * Builds the four weapons in code and registers a builder for each under its template name. When a
 * builder runs, it makes a root object, adds the weapon behavior and fills its authored fields.
 * Slashes, bolts and waves are not built at that point: the weapon only receives an ObjectTemplate
 * holding a function that builds one on demand. The two slash weapons also get child objects that
 * carry the burst's directions.
 */
#include "game/abilities/weapons/WeaponAbilityTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/abilities/weapons/SacredBladeAbilityBehavior.h"
#include "game/abilities/weapons/ScepterWeaponAvilityBehavior.h"
#include "game/abilities/weapons/SwordSlashBehavior.h"
#include "game/abilities/weapons/SwordWeaponAbilityBehavior.h"
#include "game/abilities/weapons/WandWeaponAbilityBehavior.h"

namespace Fernhollow::Abilities {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;

namespace {

// The new object joins its parent's scene; without a parent, a null scene is passed and it stays a
// root.
GameObject* Root(const char* name, Transform* parent)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

SimpleProjectileLook WandBolt()
{
    // Speed and lifetime are not set, so they keep the defaults of SimpleProjectileLook. The hit
    // circle, 0.16 in radius, is a little smaller than the sprite's half size of 0.21.
    SimpleProjectileLook look;
    look.sprite = "abilities/weapons/wand_bolt";
    look.size = {0.42f, 0.42f};
    look.colliderRadius = 0.16f;
    look.trailWidth = 0.14f;
    look.trailTime = 0.15f;
    look.trailColor = Color(1.0f, 0.78f, 0.3f, 0.8f);
    return look;
}

SimpleProjectileLook ScepterBolt()
{
    // Larger than the wand's bolt in sprite, hit circle and trail; speed and lifetime again stay
    // at their defaults.
    SimpleProjectileLook look;
    look.sprite = "abilities/weapons/scepter_bolt";
    look.size = {0.6f, 0.6f};
    look.colliderRadius = 0.22f;
    look.trailWidth = 0.22f;
    look.trailTime = 0.2f;
    look.trailColor = Color(1.0f, 0.55f, 0.2f, 0.85f);
    return look;
}

// A blade of light that keeps flying through what it cuts.
SimpleProjectileLook BladeWave()
{
    SimpleProjectileLook look;
    look.sprite = "abilities/weapons/blade_wave";
    look.size = {1.1f, 0.55f};
    // With the lifetime below, a wave at constant speed covers 7.5 * 0.8 = 6 units.
    look.speed = 7.5f;
    look.lifetime = 0.8f;
    // Taller than the sprite, whose half height is 0.275, but short of its ends at 0.55.
    look.colliderRadius = 0.35f;
    look.selfDestructOnHit = false;
    return look;
}

// Keeps the look function rather than its result, so the look is made afresh for each projectile
// built.
Pool::ObjectTemplate Projectile(const char* name, SimpleProjectileLook (*look)())
{
    return Pool::ObjectTemplate(name, [look](Transform* parent) {
        return ProjectileTemplates::BuildSimpleProjectile(parent, look())->GetGameObject();
    });
}

// A slash reaches forward from the character along its local +x.
Pool::ObjectTemplate Slash(const char* name, const char* sprite)
{
    // The two pointers are captured, not the text, so callers must pass strings that outlive the
    // template; the literals used below do.
    return Pool::ObjectTemplate(name, [name, sprite](Transform* parent) {
        GameObject* root = Root(name, parent);
        root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
        auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
        body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
        auto* collider = root->AddComponent<Engine::Physics2D::BoxCollider2D>();
        collider->SetIsTrigger(true);
        // With the size below, the box covers x from 0.15 to 1.05 and y from -0.6 to 0.6. The root
        // sits at the player's center, so rotating it swings this area around the character, and
        // scaling it moves the far edge out too.
        collider->SetOffset({0.6f, 0.0f});
        collider->SetSize({0.9f, 1.2f});
        auto* slash = root->AddComponent<SwordSlashBehavior>();
        // The slash needs this pointer to end its damage early; with null it would skip that step
        // and hurt for its whole duration.
        slash->slashCollider = collider;
        slash->duration = WeaponAbilityTemplates::SLASH_DURATION;

        GameObject* visual = GameObject::Create("Slash Sprite", root->GetScene());
        visual->GetTransform()->SetParent(root->GetTransform(), false);
        // Centered on the hit box but slightly larger: the sprite covers x from 0.1 to 1.1 and y
        // from -0.7 to 0.7.
        visual->GetTransform()->SetLocalPosition({0.6f, 0.0f, 0.0f});
        auto* renderer = visual->AddComponent<Engine::Render::SpriteRenderer>();
        renderer->SetSprite(sprite, "sword slash template");
        renderer->SetSize({1.0f, 1.4f});
        renderer->SetSortingOrder(ProjectileTemplates::PROJECTILE_SORTING_ORDER);
        return root;
    });
}

// Shared by both slash weapons. It returns the behavior so that the caller can set fields of its
// own, as the sacred blade does with its wave.
template <class TBehavior>
TBehavior* AddSlashWeapon(GameObject* root, const char* slashName, const char* slashSprite)
{
    auto* weapon = root->AddComponent<TBehavior>();
    weapon->slashTemplate = Slash(slashName, slashSprite);
    int i = 0;
    // The order of the angles is the order of the slashes in a burst, since SlashOnce picks
    // entries by index.
    for (float angle : WeaponAbilityTemplates::SLASH_DIRECTIONS) {
        GameObject* direction = GameObject::Create("Slash Direction " + std::to_string(i++), root->GetScene());
        direction->GetTransform()->SetParent(root->GetTransform(), false);
        // Only this local rotation is read later, and it is added to the look angle: looking along
        // 90 degrees, an entry of 180 gives a slash at 270.
        direction->GetTransform()->SetLocalRotation(angle);
        weapon->shashDirections.push_back(direction->GetTransform());
    }
    return weapon;
}

} // namespace

// Only stores the builders; no object exists until one of them is called. Each can run many times,
// and every call makes a separate weapon.
void WeaponAbilityTemplates::Register()
{
    using Engine::Core::Templates;
    Templates::Register(WOODEN_WAND, [](Transform* parent) {
        GameObject* root = Root(WOODEN_WAND, parent);
        root->AddComponent<WandWeaponAbilityBehavior>()->projectileTemplate = Projectile("Wand Projectile", WandBolt);
        return root;
    });
    Templates::Register(ANCIENT_SCEPTER, [](Transform* parent) {
        GameObject* root = Root(ANCIENT_SCEPTER, parent);
        root->AddComponent<ScepterWeaponAvilityBehavior>()->projectileTemplate =
            Projectile("Scepter Projectile", ScepterBolt);
        return root;
    });
    Templates::Register(STEEL_SWORD, [](Transform* parent) {
        GameObject* root = Root(STEEL_SWORD, parent);
        AddSlashWeapon<SwordWeaponAbilityBehavior>(root, "Sword Slash", "abilities/weapons/sword_slash");
        return root;
    });
    Templates::Register(SACRED_BLADE, [](Transform* parent) {
        GameObject* root = Root(SACRED_BLADE, parent);
        auto* blade = AddSlashWeapon<SacredBladeAbilityBehavior>(root, "Blade Slash", "abilities/weapons/blade_slash");
        // Must be set before the first SetAbilityLevel, because CreatePools passes it to the wave
        // pool just once.
        blade->waveTemplate = Projectile("Blade Wave", BladeWave);
        return root;
    });
}

} // namespace Fernhollow::Abilities
