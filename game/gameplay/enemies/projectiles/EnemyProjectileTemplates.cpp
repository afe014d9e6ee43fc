/*
 * Turns the authored projectile list into pool-ready templates. RegisterTemplates reads and checks
 * one entry at a time, then registers a factory that calls BuildProjectile with that entry's look.
 * BuildProjectile puts the physics and the behaviour on a root object and the sprite on a child of
 * it. Broken data ends the load with an error that names the file and the field.
 */
#include "game/gameplay/enemies/projectiles/EnemyProjectileTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/GamePhysicsLayers.h"
#include "game/gameplay/enemies/projectiles/EnemyFacingProjectile.h"

namespace Fernhollow::Enemy {

using Engine::Core::GameObject;
using Engine::Core::JsonReader;
using Engine::Core::LoadError;
using Engine::Core::Transform;

namespace {

Engine::Core::Vector2 ReadPair(const JsonReader& fields, std::string_view key)
{
    const JsonReader::Json& v = fields.Required(key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        fields.Fail(key, "must be a pair [x, y]");
    }
    const double x = v[0].get<double>();
    const double y = v[1].get<double>();
    // Zero is out and 20 is in: [0.4, 20] passes, [0, 1] fails. The negated form also refuses NaN,
    // for which each of these comparisons is false.
    if (!(x > 0.0 && x <= 20.0 && y > 0.0 && y <= 20.0)) {
        fields.Fail(key, "must lie in (0, 20]");
    }
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

SimpleEnemyProjectileBehavior* EnemyProjectileTemplates::BuildProjectile(Transform* parent,
                                                                         const EnemyProjectileLook& look)
{
    auto* projectile = BuildRoot<EnemyFacingProjectile>(parent, look.name, look.colliderRadius);
    projectile->speed = look.speed;
    projectile->lifetime = look.lifetime;
    projectile->hideOnHit = look.hideOnHit;
    // The sprite sits on a child, so turning the visuals leaves the root and its collider
    // unrotated.
    GameObject* visual = GameObject::Create("Visuals", projectile->GetGameObject()->GetScene());
    visual->GetTransform()->SetParent(projectile->GetTransform(), false);
    auto* sprite = visual->AddComponent<Engine::Render::SpriteRenderer>();
    sprite->SetSprite(look.sprite, "enemy projectile " + look.name);
    sprite->SetSize(look.size);
    sprite->SetSortingOrder(PROJECTILE_SORTING_ORDER);
    // With `visuals` left null, EnemyFacingProjectile::Init skips the rotation, so one class
    // serves both turning and fixed sprites.
    if (look.facesFlight) {
        projectile->visuals = visual->GetTransform();
    }
    return projectile;
}

std::vector<EnemyProjectileLook> EnemyProjectileTemplates::RegisterTemplates(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / FILE;
    const std::string origin = file.string();
    const JsonReader::Json json = JsonReader::ParseFile(file);
    JsonReader root(json, origin, "", {"projectiles"});
    const JsonReader::Json& list = root.Array("projectiles", 64);
    std::vector<EnemyProjectileLook> looks;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonReader fields(
            list[i], origin, "projectiles[" + std::to_string(i) + "]",
            {"name", "sprite", "size", "colliderRadius", "speed", "lifetime", "hideOnHit", "facesFlight"});
        EnemyProjectileLook look;
        look.name = fields.NonEmptyString("name");
        look.sprite = fields.NonEmptyString("sprite");
        look.size = ReadPair(fields, "size");
        look.colliderRadius = static_cast<float>(fields.Number("colliderRadius", 0.01, 10.0));
        look.speed = static_cast<float>(fields.Number("speed", 0.0, 100.0));
        look.lifetime = static_cast<float>(fields.Number("lifetime", 0.0, 60.0));
        look.hideOnHit = fields.Bool("hideOnHit");
        look.facesFlight = fields.Bool("facesFlight");
        // The sprite library has to be filled before this runs, or the lookup fails and the load
        // ends here.
        if (Engine::Render::RenderSystem::Sprites().Find(look.sprite) == nullptr) {
            throw LoadError(origin, fields.Name("sprite"), "no sprite named \"" + look.sprite + "\"");
        }
        // Names are compared only within this file, and before registering, so a repeated name
        // throws instead of being registered twice.
        for (const EnemyProjectileLook& earlier : looks) {
            if (earlier.name == look.name) {
                throw LoadError(origin, fields.Name("name"), "\"" + look.name + "\" is already used");
            }
        }
        looks.push_back(look);
        // The factory keeps its own copy of the look, because the local one ends with this
        // iteration. Registration goes entry by entry: if the third entry throws, the first two
        // are registered already.
        Engine::Core::Templates::Register(
            look.name, [look](Transform* parent) { return BuildProjectile(parent, look)->GetGameObject(); });
    }
    return looks;
}

} // namespace Fernhollow::Enemy
