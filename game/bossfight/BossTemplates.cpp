/*
 * Loads the boss fights from JSON and registers the templates that build them. LoadContent reads
 * the database file and each boss file it lists, checks the values through Reader and the Read
 * functions, then calls the Register function for the boss type and RegisterFence. These store
 * builder lambdas under string names, and the lambdas own copies of the parsed values because they
 * run on later instantiations. CreateBossfightManager hands the finished database to a manager
 * component. Sprites must be available before loading, since their names are looked up while the
 * files are read.
 */
#include "game/bossfight/BossTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bossfight/BossfightData.h"
#include "game/bossfight/BossfightManager.h"
#include "game/bossfight/bell/EnemyBellBehavior.h"
#include "game/bossfight/crab/CrabBehavior.h"
#include "game/bossfight/fences/CircleFenceBehavior.h"
#include "game/bossfight/fences/RectFenceBehavior.h"
#include "game/bossfight/mask/EnemyMaskBehavior.h"
#include "game/bossfight/megaslime/EnemyMegaSlimeBehavior.h"
#include "game/bossfight/queenwasp/QueenWaspBehavior.h"
#include "game/bossfight/void/VoidBehavior.h"
#include "game/common/GamePhysicsLayers.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/enemies/EnemyTemplates.h"
#include "game/gameplay/enemies/projectiles/EnemyProjectileTemplates.h"
#include "game/gameplay/player/PlayerTemplates.h"

#include <map>
#include <string>

namespace Fernhollow::Bossfight {

using Engine::Core::GameObject;
using Engine::Core::JsonReader;
using Engine::Core::LoadError;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Render::SpriteRenderer;
using Json = JsonReader::Json;

namespace {

// What every boss body shares: looks, collider and base numbers.
struct BodyLook {
    // ReadBody assigns every field of this struct, so the defaults do not reach a loaded boss.
    std::string sprite;
    Vector2 size{2.0f, 2.0f};
    std::string animator;
    Vector2 shadowSize{2.0f, 0.7f};
    // Besides sizing the physics collider, this radius becomes the boss's crowdRadius in
    // BuildBody, and colliderOffset likewise becomes crowdOffset. Changing either one in a boss
    // file therefore affects both uses.
    float colliderRadius = 1.0f;
    Vector2 colliderOffset{0.0f, 1.0f};
    float speed = 1.0f;
    float hp = 100.0f;
    float damage = 10.0f;
};

// One struct serves both fence shapes. The circle flag decides whether radius or the pair of width
// and height counts; ReadFence leaves the unused ones at their defaults and RegisterFence does not
// pass them on.
struct FenceLook {
    bool circle = true;
    float radius = 6.0f;
    float width = 12.0f;
    float height = 9.0f;
    float linkDistance = 1.0f;
    std::string linkSprite;
    Vector2 linkSize{0.6f, 0.9f};
};

// One authored file, kept for the builders (they run on every instantiation).
struct BossContent {
    BossType type = BossType::Mask;
    BodyLook body;
    FenceLook fence;
    // The raw attack section, copied because its keys differ from boss to boss. Each Register
    // function reads it with a key list of its own.
    Json attack;
    // Controller joins animator file names to this root when an object is built, so it has to
    // travel with the content that the builders capture.
    std::filesystem::path contentRoot;
    // Path of the boss file, passed to each JsonReader so that errors can say where a bad value
    // came from.
    std::string origin;
};

// Adds pair, sprite and animator checks to a JsonReader and narrows its numbers to the types used
// here. It keeps references to the reader and the JSON, so both must outlive it; the functions
// below declare all of them side by side as locals.
class Reader {
public:
    Reader(const JsonReader& fields, const Json& json, std::string origin)
        : fields(fields), json(json), origin(std::move(origin))
    {}

    float Number(std::string_view key, double min, double max) const
    {
        return static_cast<float>(fields.Number(key, min, max));
    }
    std::int32_t Integer(std::string_view key, std::int64_t min, std::int64_t max) const
    {
        // The callers' upper bounds reach 100 at most, so the cast to 32 bits loses nothing.
        return static_cast<std::int32_t>(fields.Integer(key, min, max));
    }
    Vector2 Pair(std::string_view key, float min, float max) const
    {
        const Json& v = fields.Required(key);
        // The order of the tests matters: the type and the size are settled before v[0] and v[1]
        // are touched, and the first failing test ends the chain.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            fields.Fail(key, "must be a pair [x, y]");
        }
        const double x = v[0].get<double>();
        const double y = v[1].get<double>();
        // Written as the negation of "inside the range", so a NaN, for which each comparison is
        // false, is refused as well. The same bounds apply to x and y.
        if (!(x >= min && x <= max && y >= min && y <= max)) {
            fields.Fail(key, "is outside " + std::to_string(min) + " .. " + std::to_string(max));
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    std::string Sprite(std::string_view key) const
    {
        std::string name = fields.NonEmptyString(key);
        // Looking the name up now reports a mistyped sprite together with its key at load time,
        // not when the first object using it is built.
        if (Engine::Render::RenderSystem::Sprites().Find(name) == nullptr) {
            fields.Fail(key, "no sprite named \"" + name + "\"");
        }
        return name;
    }
    std::string Animator(std::string_view key, const std::filesystem::path& contentRoot) const
    {
        std::string file = fields.NonEmptyString(key);
        try {
            // The loaded controller is dropped; the call only proves that the file can be loaded.
            // Builders get theirs from Controller, which is why the plain file name is returned.
            Engine::Anim::AnimatorController::LoadFile((contentRoot / file).string(),
                                                       Engine::Render::RenderSystem::Sprites());
        } catch (const std::exception& e) {
            // Failures of the animator loader are passed on through Fail, which ties them to the
            // key in the boss file that named the animator.
            fields.Fail(key, e.what());
        }
        return file;
    }

    const JsonReader& fields;
    const Json& json;
    std::string origin;
};

BodyLook ReadBody(const JsonReader& parent, const std::string& origin, const std::filesystem::path& contentRoot)
{
    // The key list matches the nine reads below one for one; a new body value needs an entry in
    // both places.
    JsonReader fields(
        parent.Required("body"), origin, parent.Name("body"),
        {"sprite", "size", "animator", "shadowSize", "colliderRadius", "colliderOffset", "speed", "hp", "damage"});
    Reader r(fields, parent.Required("body"), origin);
    BodyLook body;
    body.sprite = r.Sprite("sprite");
    body.size = r.Pair("size", 0.1f, 20.0f);
    body.animator = r.Animator("animator", contentRoot);
    body.shadowSize = r.Pair("shadowSize", 0.0f, 20.0f);
    body.colliderRadius = r.Number("colliderRadius", 0.05, 10.0);
    body.colliderOffset = r.Pair("colliderOffset", -10.0f, 10.0f);
    body.speed = r.Number("speed", 0.0, 50.0);
    // The lower bound of 1 rules out a boss without health, while speed and damage may be 0.
    body.hp = r.Number("hp", 1.0, 1e9);
    body.damage = r.Number("damage", 0.0, 1e6);
    return body;
}

FenceLook ReadFence(const JsonReader& parent, const std::string& origin)
{
    const Json& json = parent.Required("fence");
    // The kind is taken straight from the JSON because it decides which key list the JsonReader
    // gets. A missing kind, or one that is not a string, becomes an empty string and ends in the
    // error at the bottom.
    const std::string kind = json.contains("kind") && json["kind"].is_string() ? json["kind"].get<std::string>() : "";
    FenceLook fence;
    if (kind == "Circle") {
        JsonReader fields(json, origin, parent.Name("fence"),
                          {"kind", "radius", "linkDistance", "linkSprite", "linkSize"});
        Reader r(fields, json, origin);
        fence.circle = true;
        fence.radius = r.Number("radius", 1.0, 100.0);
        fence.linkDistance = r.Number("linkDistance", 0.1, 10.0);
        fence.linkSprite = r.Sprite("linkSprite");
        fence.linkSize = r.Pair("linkSize", 0.05f, 10.0f);
    } else if (kind == "Rect") {
        JsonReader fields(json, origin, parent.Name("fence"),
                          {"kind", "width", "height", "linkDistance", "linkSprite", "linkSize"});
        Reader r(fields, json, origin);
        // The flag has to be cleared here because FenceLook starts out as a circle.
        fence.circle = false;
        fence.width = r.Number("width", 1.0, 200.0);
        fence.height = r.Number("height", 1.0, 200.0);
        fence.linkDistance = r.Number("linkDistance", 0.1, 10.0);
        fence.linkSprite = r.Sprite("linkSprite");
        fence.linkSize = r.Pair("linkSize", 0.05f, 10.0f);
    } else {
        // Neither branch has made a JsonReader for the fence section, so the error is put together
        // by hand, with the same kind of path to the bad key.
        throw LoadError(origin, parent.Name("fence") + ".kind", "must be \"Circle\" or \"Rect\"");
    }
    return fence;
}

// Makes an object in the parent's scene and hangs it under the parent. The parent is dereferenced
// at once and must not be null; Root is the variant for objects that may have none.
GameObject* Child(const char* name, Transform* parent, Vector2 localPosition)
{
    GameObject* object = GameObject::Create(name, parent->GetGameObject()->GetScene());
    // The layer is copied once, so the parent needs its own layer before its children are made.
    // Root sets the layer before it returns, which keeps that order for the builders below.
    object->SetLayer(parent->GetGameObject()->Layer());
    object->GetTransform()->SetParent(parent, false);
    // Set after parenting, so that the position counts from the parent and not from the scene's
    // origin.
    object->GetTransform()->SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    return object;
}

// Makes the top object of a template. Without a parent it passes a null scene to
// GameObject::Create and leaves the object unparented.
GameObject* Root(const std::string& name, Transform* parent, int layer)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    root->SetLayer(layer);
    return root;
}

// Gives the object a sprite drawn at the given size and returns the renderer, so that callers can
// tint it or store it in a component. A higher order is drawn above a lower one.
SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, Vector2 size, int order)
{
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite, object->Name());
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

// Joins the root and the file just as Reader::Animator did during its check, so the builders ask
// for a path that has already been loaded once.
std::shared_ptr<const Engine::Anim::AnimatorController> Controller(const BossContent& content, const std::string& file)
{
    return Engine::Anim::AnimatorController::Shared((content.contentRoot / file).string());
}

// The shared part of every boss: body sprite on an animated pivot, shadow,
// collider, body; returns the animated pivot.
template <class T>
T* BuildBody(Transform* parent, const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
             Transform*& pivotOut)
{
    const BodyLook& look = content.body;
    GameObject* root = Root("Boss " + std::string(BossTypeName(content.type)), parent, GamePhysicsLayers::ENEMY);
    // T's constructor runs here, before any of the fields further down are filled in, so it cannot
    // use the authored values.
    auto* boss = root->AddComponent<T>();
    auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
    // Spin, gravity and drag are all turned off: the body does not tip over or fall, and a
    // velocity given to it does not fade by itself.
    body->SetFreezeRotation(true);
    body->SetGravityScale(0.0f);
    body->SetDrag(0.0f);
    auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetRadius(look.colliderRadius);
    collider->SetOffset(look.colliderOffset);

    // The shadow hangs on the root and not on the pivot, so animating the pivot leaves it where it
    // is on the ground.
    GameObject* shadow = Child("Shadow", root->GetTransform(), {});
    SpriteRenderer* shadowRenderer =
        AddSprite(shadow, "enemies/shadow", look.shadowSize, Enemy::EnemyTemplates::SHADOW_SORTING_ORDER);
    shadowRenderer->SetColor(Engine::Core::Color::White().WithAlpha(0.45f));

    GameObject* pivot = Child("Body Pivot", root->GetTransform(), {});
    pivot->AddComponent<Engine::Anim::Animator>(Controller(content, look.animator));
    // Raising a centred sprite by half its height puts its lower edge on the pivot: a height of 2
    // lifts the middle by 1. Scaling the pivot then stretches the boss from its feet upward.
    GameObject* bodyObject = Child("Body", pivot->GetTransform(), {0.0f, look.size.y * 0.5f});
    SpriteRenderer* bodyRenderer = AddSprite(bodyObject, look.sprite, look.size, BossTemplates::BOSS_SORTING_ORDER);

    boss->speed = look.speed;
    boss->hp = look.hp;
    boss->damage = look.damage;
    // This and the two flags after it are the same for each boss built here and cannot be set in
    // the boss file.
    boss->canBeKickedBack = false;
    boss->hitScaleAmount = 0.08f;
    boss->isBoss = true;
    boss->crowdRadius = look.colliderRadius;
    boss->crowdOffset = look.colliderOffset;
    boss->rb = body;
    boss->spriteRenderer = bodyRenderer;
    boss->shadowSprite = shadowRenderer;
    boss->enemyCollider = collider;
    boss->dissolveSettings = std::move(dissolve);
    // The pivot goes back through the reference parameter because the callers fetch the animator
    // from it and attach event handlers and attack points to it, while the return value is already
    // taken by the boss component.
    pivotOut = pivot->GetTransform();
    return boss;
}

// A hazard root on the enemy projectile layer with its trigger.
template <class T>
T* BuildHazard(Transform* parent, const std::string& name, float radius)
{
    return Enemy::EnemyProjectileTemplates::BuildRoot<T>(parent, name, radius);
}

// A projectile of a bell attack: {"sprite", "size", "colliderRadius", "speed", "lifetime"}.
Enemy::EnemyProjectileLook ReadShot(const JsonReader& parent, std::string_view key, const std::string& origin,
                                    const std::string& name)
{
    const Json& json = parent.Required(key);
    JsonReader fields(json, origin, parent.Name(key), {"sprite", "size", "colliderRadius", "speed", "lifetime"});
    Reader r(fields, json, origin);
    // Fields not assigned here, such as hideOnHit and facesFlight, keep the defaults of
    // EnemyProjectileLook. RegisterVoid sets those two itself.
    Enemy::EnemyProjectileLook look;
    look.name = name;
    look.sprite = r.Sprite("sprite");
    look.size = r.Pair("size", 0.05f, 10.0f);
    look.colliderRadius = r.Number("colliderRadius", 0.01, 5.0);
    look.speed = r.Number("speed", 0.0, 50.0);
    look.lifetime = r.Number("lifetime", 0.05, 60.0);
    return look;
}

// Reads and checks the complete attack section first, then registers the orb, the spike, the small
// shot, the explosion and the bell itself. A bad value thus stops the load before any of the five
// templates exists. Keep that order when adding values.
void RegisterBell(const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
                  const std::string& bossTemplate)
{
    // The names of the parts extend the boss's own name, so "Boss/Bell" gives "Boss/Bell/Orb". Two
    // bosses can both have a part called "Spike" without replacing each other's template.
    const std::string orbTemplate = bossTemplate + "/Orb";
    const std::string spikeTemplate = bossTemplate + "/Spike";
    const std::string shotTemplate = bossTemplate + "/Small Shot";
    const std::string explosionTemplate = bossTemplate + "/Orb Explosion";
    JsonReader fields(content.attack, content.origin, "attack",
                      {"attackCooldown",
                       "windUpDuration",
                       "windUpCircleSize",
                       "movementCooldown",
                       "projectilePositions",
                       "simpleAttackWavesCount",
                       "simpleAttackDamage",
                       "simpleAttackProjectileCooldown",
                       "simpleAttackStayDuration",
                       "slowAttackRadialAmount",
                       "slowAttackWavesAmount",
                       "slowAttackDamage",
                       "slowAttackWaveCooldown",
                       "burstAttackRadialAmount",
                       "burstAttackSingleBurstAmount",
                       "burstAttackDamage",
                       "burstAttackProjectileCooldown",
                       "orb",
                       "spike",
                       "smallShot",
                       "explosionEffects"});
    Reader r(fields, content.attack, content.origin);
    const float attackCooldown = r.Number("attackCooldown", 0.0, 60.0);
    const float windUp = r.Number("windUpDuration", 0.0, 60.0);
    // The wind-up is a share of the cooldown, not an addition to it. With a cooldown of 2, a
    // wind-up of 1.5 or exactly 2 passes and 2.5 is refused.
    if (windUp > attackCooldown) {
        fields.Fail("windUpDuration", "must not be longer than the attackCooldown it is part of");
    }
    const float windUpCircle = r.Number("windUpCircleSize", 0.0, 20.0);
    const float movementCooldown = r.Number("movementCooldown", 0.0, 60.0);
    std::vector<Vector2> points;
    const Json& list = fields.Array("projectilePositions", 16);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Reader::Pair takes a key and cannot check a list entry, so the pair test is repeated
        // here. The message gives the entry's index, counted from 0; no range is applied to the
        // numbers.
        if (!list[i].is_array() || list[i].size() != 2 || !list[i][0].is_number() || !list[i][1].is_number()) {
            fields.Fail("projectilePositions", "entry " + std::to_string(i) + " must be a pair [x, y]");
        }
        points.push_back({list[i][0].get<float>(), list[i][1].get<float>()});
    }
    const std::int32_t orbWaves = r.Integer("simpleAttackWavesCount", 0, 20);
    const float orbDamage = r.Number("simpleAttackDamage", 0.0, 1e6);
    const float orbCooldown = r.Number("simpleAttackProjectileCooldown", 0.0, 10.0);
    const float orbStay = r.Number("simpleAttackStayDuration", 0.0, 60.0);
    const std::int32_t spikeAmount = r.Integer("slowAttackRadialAmount", 0, 64);
    const std::int32_t spikeWaves = r.Integer("slowAttackWavesAmount", 0, 20);
    const float spikeDamage = r.Number("slowAttackDamage", 0.0, 1e6);
    const float spikeCooldown = r.Number("slowAttackWaveCooldown", 0.0, 60.0);
    const std::int32_t sprayAmount = r.Integer("burstAttackRadialAmount", 0, 64);
    const std::int32_t sprayBurst = r.Integer("burstAttackSingleBurstAmount", 0, 20);
    const float sprayDamage = r.Number("burstAttackDamage", 0.0, 1e6);
    const float sprayCooldown = r.Number("burstAttackProjectileCooldown", 0.0, 10.0);
    // The last argument becomes the look's name, and the orb builder uses it to name the object it
    // creates.
    const Enemy::EnemyProjectileLook orb = ReadShot(fields, "orb", content.origin, "Bell Orb");
    const Enemy::EnemyProjectileLook spike = ReadShot(fields, "spike", content.origin, "Bell Spike");
    const Enemy::EnemyProjectileLook shot = ReadShot(fields, "smallShot", content.origin, "Bell Small Shot");
    std::vector<std::shared_ptr<const Engine::Particles::ParticleSystemSettings>> effects;
    const Json& effectFiles = fields.Array("explosionEffects", 4);
    for (std::size_t i = 0; i < effectFiles.size(); ++i) {
        if (!effectFiles[i].is_string()) {
            fields.Fail("explosionEffects", "entry " + std::to_string(i) + " must name a file");
        }
        const std::string path = (content.contentRoot / effectFiles[i].get<std::string>()).string();
        try {
            // The settings are loaded once here and held by shared pointers. The explosion builder
            // captures the vector, which keeps them alive for each later build.
            effects.push_back(Engine::Particles::ParticleSystemSettings::Shared(path));
        } catch (const LoadError&) {
            // A LoadError already carries its own origin and key, so it passes through unchanged.
            // Other exceptions lack that and are reported under explosionEffects instead.
            throw;
        } catch (const std::exception& e) {
            fields.Fail("explosionEffects", e.what());
        }
    }
    // The explosion builder dereferences effects.front(), so at least one entry has to exist
    // before it is registered.
    if (effects.empty()) {
        fields.Fail("explosionEffects", "names no effect");
    }

    // The look is captured by value because this function has long returned when the template is
    // instantiated; a reference would dangle.
    Engine::Core::Templates::Register(orbTemplate, [orb](Transform* parent) {
        auto* projectile = BuildHazard<EnemyBellProjectile>(parent, orb.name, orb.colliderRadius);
        projectile->speed = orb.speed;
        projectile->lifetime = orb.lifetime;
        GameObject* root = projectile->GetGameObject();
        // BuildRoot has already put the circle trigger on the root, so it is fetched here and not
        // added a second time.
        projectile->projectileCollider = root->GetComponent<Engine::Physics2D::CircleCollider2D>();
        AddSprite(Child("Visuals", root->GetTransform(), {}), orb.sprite, orb.size,
                  BossTemplates::HAZARD_SORTING_ORDER);
        return root;
    });
    // The spike and the small shot are plain enemy projectiles and come complete from
    // BuildProjectile. Only the orb is assembled by hand, because it carries a component of its
    // own, EnemyBellProjectile.
    Engine::Core::Templates::Register(spikeTemplate, [spike](Transform* parent) {
        return Enemy::EnemyProjectileTemplates::BuildProjectile(parent, spike)->GetGameObject();
    });
    Engine::Core::Templates::Register(shotTemplate, [shot](Transform* parent) {
        return Enemy::EnemyProjectileTemplates::BuildProjectile(parent, shot)->GetGameObject();
    });
    Engine::Core::Templates::Register(explosionTemplate, [effects](Transform* parent) {
        // The first effect is the pooled one; the others play with it from below.
        GameObject* root = Root("Bell Orb Explosion", parent, 0);
        root->AddComponent<Engine::Particles::ParticleSystem>(*effects.front());
        for (std::size_t i = 1; i < effects.size(); ++i) {
            Child("Effect", root->GetTransform(), {})->AddComponent<Engine::Particles::ParticleSystem>(*effects[i]);
        }
        return root;
    });
    // The capture copies every parsed value used inside, including the point list, the template
    // names and the content with its JSON. Each instantiation starts again from these copies, so
    // changing one bell does not alter the next.
    Engine::Core::Templates::Register(bossTemplate, [=](Transform* parent) {
        // Null only until BuildBody fills it in through its reference parameter.
        Transform* pivot = nullptr;
        auto* bell = BuildBody<EnemyBellBehavior>(parent, content, dissolve, pivot);
        bell->animator = pivot->GetGameObject()->GetComponent<Engine::Anim::Animator>();
        bell->attackCooldown = attackCooldown;
        bell->windUpDuration = windUp;
        bell->windUpCircleSize = windUpCircle;
        bell->movementCooldown = movementCooldown;
        // The orbs grow on the swinging body, so their points swing with it.
        for (const Vector2 point : points) {
            // Each bell gets child transforms of its own, created afresh on every build; the
            // authored points are local to the pivot.
            bell->projectilePositions.push_back(Child("Projectile Position", pivot, point)->GetTransform());
        }
        bell->simpleAttackWavesCount = orbWaves;
        bell->simpleAttackDamage = orbDamage;
        bell->simpleAttackProjectileCooldown = orbCooldown;
        bell->simpleAttackStayDuration = orbStay;
        // The bell refers to its parts by template name, so the strings used here must be the same
        // ones the parts were registered under.
        bell->orbTemplate = Pool::ObjectTemplate(orbTemplate);
        bell->explosionTemplate = Pool::ObjectTemplate(explosionTemplate);
        bell->slowAttackRadialAmount = spikeAmount;
        bell->slowAttackWavesAmount = spikeWaves;
        bell->slowAttackDamage = spikeDamage;
        bell->slowAttackWaveCooldown = spikeCooldown;
        bell->spikeTemplate = Pool::ObjectTemplate(spikeTemplate);
        bell->burstAttackRadialAmount = sprayAmount;
        bell->burstAttackSingleBurstAmount = sprayBurst;
        bell->burstAttackDamage = sprayDamage;
        bell->burstAttackProjectileCooldown = sprayCooldown;
        bell->smallShotTemplate = Pool::ObjectTemplate(shotTemplate);
        return bell->GetGameObject();
    });
}

// Follows the same pattern as RegisterBell: read everything, then register the spike and the crab.
// The spike needs the content as well, because its animator file is found through contentRoot.
void RegisterCrab(const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
                  const std::string& bossTemplate)
{
    const std::string spikeTemplate = bossTemplate + "/Spike";
    JsonReader fields(content.attack, content.origin, "attack",
                      {"burrowedDuration", "burrowedMoveSpeed", "chargingWavesCount", "spikeSpeed", "timeBetweenSpikes",
                       "spikeDamage", "spikeSprite", "spikeSize", "spikeAnimator", "clawPoint"});
    Reader r(fields, content.attack, content.origin);
    // At least 0.1, so the crab cannot be given a burrow of no length.
    const float burrowedDuration = r.Number("burrowedDuration", 0.1, 60.0);
    const float burrowedMoveSpeed = r.Number("burrowedMoveSpeed", 0.0, 50.0);
    // This count is read as a number and not as an integer, so 2.5 is accepted here, while the
    // wave counts of the other bosses must be whole.
    const float waves = r.Number("chargingWavesCount", 0.0, 20.0);
    const float spikeSpeed = r.Number("spikeSpeed", 0.1, 100.0);
    const float timeBetweenSpikes = r.Number("timeBetweenSpikes", 0.0, 5.0);
    const float spikeDamage = r.Number("spikeDamage", 0.0, 1e6);
    const std::string spikeSprite = r.Sprite("spikeSprite");
    const Vector2 spikeSize = r.Pair("spikeSize", 0.05f, 10.0f);
    const std::string spikeAnimator = r.Animator("spikeAnimator", content.contentRoot);
    const Vector2 clawPoint = r.Pair("clawPoint", -10.0f, 10.0f);

    Engine::Core::Templates::Register(
        spikeTemplate, [content, spikeSprite, spikeSize, spikeAnimator](Transform* parent) {
            // The hit radius follows the sprite's width: a spike 2 wide gets 2 * 0.35 = 0.7. The
            // hit circle is 1.4 across and stays inside the picture.
            auto* spike = BuildHazard<EarthSpikeBehavior>(parent, "Earth Spike", spikeSize.x * 0.35f);
            // The spike stays visible after hitting the player. The mask's hand and the slime's
            // sword are set up the same way.
            spike->hideOnHit = false;
            spike->lifetime = 0.0f;
            GameObject* root = spike->GetGameObject();
            spike->spikeCollider = root->GetComponent<Engine::Physics2D::CircleCollider2D>();
            spike->animator = root->AddComponent<Engine::Anim::Animator>(Controller(content, spikeAnimator));
            // Lifting by 0.4 of the height and not by half sinks the foot of a centred sprite a
            // little: a height of 2 puts the middle at 0.8 and the lower edge at -0.2.
            GameObject* visuals = Child("Visuals", root->GetTransform(), {0.0f, spikeSize.y * 0.4f});
            AddSprite(visuals, spikeSprite, spikeSize, BossTemplates::GROUND_HAZARD_SORTING_ORDER);
            // The spike gets the child object and not just a renderer, so it can treat the picture
            // apart from the root that carries the collider.
            spike->visuals = visuals;
            return root;
        });
    Engine::Core::Templates::Register(bossTemplate, [=](Transform* parent) {
        Transform* pivot = nullptr;
        auto* crab = BuildBody<CrabBehavior>(parent, content, dissolve, pivot);
        crab->animator = pivot->GetGameObject()->GetComponent<Engine::Anim::Animator>();
        // The events handler sits on the pivot beside the Animator, while the crab component is on
        // the root. The pointer set here links the two.
        pivot->GetGameObject()->AddComponent<CrabEventsHandler>()->crab = crab;
        crab->burrowedDuration = burrowedDuration;
        crab->burrowedMoveSpeed = burrowedMoveSpeed;
        crab->chargingWavesCount = waves;
        crab->spikeSpeed = spikeSpeed;
        crab->timeBetweenSpikes = timeBetweenSpikes;
        crab->spikeDamage = spikeDamage;
        crab->spikeTemplate = Pool::ObjectTemplate(spikeTemplate);
        // The claw point hangs on the root, so it keeps its place while the pivot is animated. The
        // bell's and the slime's points hang on the pivot and move with it.
        crab->spikeStartPoint = Child("Spike Start Point", crab->GetTransform(), clawPoint)->GetTransform();
        return crab->GetGameObject();
    });
}

// Registers the projectile, the hand and the mask from one checked attack section. Both hazards
// get circle triggers sized from their sprites, so changing a sprite's size in the file changes
// its reach too.
void RegisterMask(const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
                  const std::string& bossTemplate)
{
    const std::string projectileTemplate = bossTemplate + "/Projectile";
    const std::string handTemplate = bossTemplate + "/Hand";
    JsonReader fields(content.attack, content.origin, "attack",
                      {"attackCooldown", "projectilesCount", "handDamage", "projectileSpeed", "projectileLifetime",
                       "projectileSprite", "projectileSize", "handSprite", "handSize", "handAnimator"});
    Reader r(fields, content.attack, content.origin);
    // The lower bound of 0.1 excludes a cooldown of zero, which the bell's attack section does
    // allow.
    const float attackCooldown = r.Number("attackCooldown", 0.1, 60.0);
    const std::int32_t projectilesCount = r.Integer("projectilesCount", 1, 64);
    const float handDamage = r.Number("handDamage", 0.0, 1e6);
    const float projectileSpeed = r.Number("projectileSpeed", 0.0, 50.0);
    const float projectileLifetime = r.Number("projectileLifetime", 0.1, 60.0);
    const std::string projectileSprite = r.Sprite("projectileSprite");
    const Vector2 projectileSize = r.Pair("projectileSize", 0.05f, 10.0f);
    const std::string handSprite = r.Sprite("handSprite");
    const Vector2 handSize = r.Pair("handSize", 0.05f, 10.0f);
    const std::string handAnimator = r.Animator("handAnimator", content.contentRoot);

    Engine::Core::Templates::Register(projectileTemplate, [=](Transform* parent) {
        // The radius is taken from the height here, not the width: a projectile 1 high gets a
        // radius of 0.4.
        auto* projectile = BuildHazard<EnemyMaskProjectile>(parent, "Mask Projectile", projectileSize.y * 0.4f);
        projectile->speed = projectileSpeed;
        projectile->lifetime = projectileLifetime;
        GameObject* root = projectile->GetGameObject();
        GameObject* shadow = Child("Shadow", root->GetTransform(), {0.0f, -0.35f});
        // One order below the projectile's sprite, so the shadow is drawn beneath it. Its size
        // follows the sprite: a 1 by 1 projectile casts a shadow of 0.7 by 0.3.
        SpriteRenderer* shadowRenderer =
            AddSprite(shadow, "enemies/shadow", {projectileSize.x * 0.7f, projectileSize.y * 0.3f},
                      BossTemplates::HAZARD_SORTING_ORDER - 1);
        shadowRenderer->SetColor(Engine::Core::Color::White().WithAlpha(0.35f));
        GameObject* visuals = Child("Visuals", root->GetTransform(), {});
        AddSprite(visuals, projectileSprite, projectileSize, BossTemplates::HAZARD_SORTING_ORDER);
        // The picture and the shadow are separate children and both transforms are handed over, so
        // the projectile can move one without the other.
        projectile->visuals = visuals->GetTransform();
        projectile->shadow = shadow->GetTransform();
        return root;
    });
    Engine::Core::Templates::Register(handTemplate, [=](Transform* parent) {
        auto* hand = BuildHazard<EnemyMaskHandBehavior>(parent, "Mask Hand", handSize.x * 0.35f);
        hand->hideOnHit = false;
        // A million seconds is more than eleven days, so the hand does not run out of lifetime in
        // the course of a fight.
        hand->lifetime = 1e6f;
        GameObject* root = hand->GetGameObject();
        GameObject* visuals = Child("Visuals", root->GetTransform(), {0.0f, handSize.y * 0.3f});
        AddSprite(visuals, handSprite, handSize, BossTemplates::GROUND_HAZARD_SORTING_ORDER);
        // The animator goes on the child with the sprite, not on the root as with the crab's
        // spike, so the animation does not touch the root's transform. The handler is put beside
        // it and points back to the hand.
        hand->animator = visuals->AddComponent<Engine::Anim::Animator>(Controller(content, handAnimator));
        visuals->AddComponent<HandEventsHandler>()->hand = hand;
        return root;
    });
    Engine::Core::Templates::Register(bossTemplate, [=](Transform* parent) {
        Transform* pivot = nullptr;
        auto* mask = BuildBody<EnemyMaskBehavior>(parent, content, dissolve, pivot);
        mask->animator = pivot->GetGameObject()->GetComponent<Engine::Anim::Animator>();
        pivot->GetGameObject()->AddComponent<EnemyMaskEventsHandler>()->mask = mask;
        mask->attackCooldown = attackCooldown;
        mask->projectilesCount = projectilesCount;
        mask->handDamage = handDamage;
        mask->projectileTemplate = Pool::ObjectTemplate(projectileTemplate);
        mask->handTemplate = Pool::ObjectTemplate(handTemplate);
        return mask->GetGameObject();
    });
}

// Registers the sword and the slime. The attack section also names an ordinary enemy kind for the
// slime to summon, and that name is resolved while loading.
void RegisterMegaSlime(const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
                       const std::string& bossTemplate)
{
    const std::string swordTemplate = bossTemplate + "/Sword";
    JsonReader fields(content.attack, content.origin, "attack",
                      {"swordsWavesCount", "durationBetweenSwordWaves", "swordDamage", "swordSpawnPoints",
                       "movingDuration", "spawnedEnemyType", "spawningWavesCount", "spawnedEnemiesCount",
                       "durationBetweenSpawning", "durationBetweenWarningAndSpawning", "swordSprite", "swordSize",
                       "swordAnimator"});
    Reader r(fields, content.attack, content.origin);
    const std::int32_t swordsWaves = r.Integer("swordsWavesCount", 0, 20);
    const float betweenSwordWaves = r.Number("durationBetweenSwordWaves", 0.0, 60.0);
    const float swordDamage = r.Number("swordDamage", 0.0, 1e6);
    std::vector<Vector2> points;
    const Json& list = fields.Array("swordSpawnPoints", 16);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_array() || list[i].size() != 2 || !list[i][0].is_number() || !list[i][1].is_number()) {
            fields.Fail("swordSpawnPoints", "entry " + std::to_string(i) + " must be a pair [x, y]");
        }
        // The points are kept as plain numbers here; they become transforms only when a slime is
        // built.
        points.push_back({list[i][0].get<float>(), list[i][1].get<float>()});
    }
    const float movingDuration = r.Number("movingDuration", 0.0, 60.0);
    const std::string enemyName = fields.NonEmptyString("spawnedEnemyType");
    const auto enemyType = Enemy::ParseEnemyType(enemyName);
    // An unknown enemy name ends the load here, so the optional is known to hold a value when it
    // is dereferenced below.
    if (!enemyType) {
        fields.Fail("spawnedEnemyType", "\"" + enemyName + "\" is no enemy kind");
    }
    const std::int32_t spawningWaves = r.Integer("spawningWavesCount", 0, 20);
    const std::int32_t spawnedEnemies = r.Integer("spawnedEnemiesCount", 0, 100);
    const float betweenSpawning = r.Number("durationBetweenSpawning", 0.0, 60.0);
    const float warningToSpawn = r.Number("durationBetweenWarningAndSpawning", 0.0, 60.0);
    const std::string swordSprite = r.Sprite("swordSprite");
    const Vector2 swordSize = r.Pair("swordSize", 0.05f, 10.0f);
    const std::string swordAnimator = r.Animator("swordAnimator", content.contentRoot);
    // Taking the value out of the optional lets the boss builder capture a plain enemy type and
    // spares it a second check.
    const Enemy::EnemyType spawned = *enemyType;

    Engine::Core::Templates::Register(swordTemplate, [=](Transform* parent) {
        // Half the width as radius makes the hit circle as wide as the sprite: a sword 2 wide gets
        // a radius of 1.
        auto* sword = BuildHazard<EnemyMegaSlimeProjectileBehavior>(parent, "Mega Slime Sword", swordSize.x * 0.5f);
        sword->hideOnHit = false;
        GameObject* root = sword->GetGameObject();
        sword->projectileCollider = root->GetComponent<Engine::Physics2D::CircleCollider2D>();
        GameObject* visuals = Child("Visuals", root->GetTransform(), {0.0f, swordSize.y * 0.45f});
        // Four orders above the common hazard order, so swords are drawn over hazards such as the
        // bell's orbs or the mask's projectiles.
        AddSprite(visuals, swordSprite, swordSize, BossTemplates::HAZARD_SORTING_ORDER + 4);
        sword->visuals = visuals;
        sword->animator = visuals->AddComponent<Engine::Anim::Animator>(Controller(content, swordAnimator));
        return root;
    });
    Engine::Core::Templates::Register(bossTemplate, [=](Transform* parent) {
        Transform* pivot = nullptr;
        auto* slime = BuildBody<EnemyMegaSlimeBehavior>(parent, content, dissolve, pivot);
        slime->animator = pivot->GetGameObject()->GetComponent<Engine::Anim::Animator>();
        pivot->GetGameObject()->AddComponent<MegaSlimeEventsHandler>()->megaSlime = slime;
        slime->swordTemplate = Pool::ObjectTemplate(swordTemplate);
        slime->swordsWavesCount = swordsWaves;
        slime->durationBetweenSwordWaves = betweenSwordWaves;
        slime->swordDamage = swordDamage;
        for (const Vector2 point : points) {
            // Hung on the pivot, so the places where swords appear follow the animated body.
            slime->swordSpawnPoints.push_back(Child("Sword Spawn Point", pivot, point)->GetTransform());
        }
        slime->movingDuration = movingDuration;
        slime->spawnedEnemyType = spawned;
        slime->spawningWavesCount = spawningWaves;
        slime->spawnedEnemiesCount = spawnedEnemies;
        slime->durationBetweenSpawning = betweenSpawning;
        slime->durationBetweenWarningAndSpawning = warningToSpawn;
        return slime->GetGameObject();
    });
}

// Registers the honey mine and the wasp. The mine's size and its damage radius are authored
// separately: the size gives the trigger on the ground, the radius gives the reach of the burst.
void RegisterQueenWasp(const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
                       const std::string& bossTemplate)
{
    const std::string mineTemplate = bossTemplate + "/Mine";
    JsonReader fields(content.attack, content.origin, "attack",
                      {"fenceOffset", "chargeSpriteDistance", "chargeWarningDuration", "chargeMovementDuration",
                       "chargeMovementSpeed", "chargesCount", "minesAmount", "attacksCount", "timeBetweenAttacks",
                       "mineDamageMultiplier", "followingPlayerDuration", "mineSpawnPoint", "chargeSprite",
                       "chargeWidth", "mineSprite", "mineSize", "mineAnimator", "mineDamageRadius", "explosionSprite"});
    Reader r(fields, content.attack, content.origin);
    // Both parts must be zero or more, unlike mineSpawnPoint below, which may point in any
    // direction.
    const Vector2 fenceOffset = r.Pair("fenceOffset", 0.0f, 10.0f);
    const float chargeDistance = r.Number("chargeSpriteDistance", 0.1, 50.0);
    const float chargeWarning = r.Number("chargeWarningDuration", 0.0, 20.0);
    const float chargeDuration = r.Number("chargeMovementDuration", 0.0, 20.0);
    const float chargeSpeed = r.Number("chargeMovementSpeed", 0.0, 100.0);
    const std::int32_t charges = r.Integer("chargesCount", 0, 20);
    const std::int32_t mines = r.Integer("minesAmount", 0, 20);
    const std::int32_t attacks = r.Integer("attacksCount", 0, 20);
    const float betweenAttacks = r.Number("timeBetweenAttacks", 0.0, 60.0);
    const float mineDamage = r.Number("mineDamageMultiplier", 0.0, 1e6);
    const float following = r.Number("followingPlayerDuration", 0.0, 60.0);
    const Vector2 minePoint = r.Pair("mineSpawnPoint", -10.0f, 10.0f);
    const std::string chargeSprite = r.Sprite("chargeSprite");
    const float chargeWidth = r.Number("chargeWidth", 0.05, 10.0);
    const std::string mineSprite = r.Sprite("mineSprite");
    const Vector2 mineSize = r.Pair("mineSize", 0.05f, 10.0f);
    const std::string mineAnimator = r.Animator("mineAnimator", content.contentRoot);
    const float damageRadius = r.Number("mineDamageRadius", 0.05, 20.0);
    const std::string explosionSprite = r.Sprite("explosionSprite");

    Engine::Core::Templates::Register(mineTemplate, [=](Transform* parent) {
        auto* mine = BuildHazard<HoneyMineBehavior>(parent, "Honey Mine", mineSize.x * 0.4f);
        GameObject* root = mine->GetGameObject();
        mine->mineCollider = root->GetComponent<Engine::Physics2D::CircleCollider2D>();
        // A new mine starts with its trigger off, so touching it has no effect until something
        // enables the collider. The mine holds the pointer for that.
        mine->mineCollider->SetEnabled(false);
        mine->damageRadius = damageRadius;
        GameObject* blob = Child("Blob", root->GetTransform(), {0.0f, mineSize.y * 0.3f});
        AddSprite(blob, mineSprite, mineSize, BossTemplates::GROUND_HAZARD_SORTING_ORDER);
        mine->animator = blob->AddComponent<Engine::Anim::Animator>(Controller(content, mineAnimator));
        mine->blobObject = blob;
        GameObject* burst = Child("Explosion", root->GetTransform(), {0.0f, 0.3f});
        // The picture is a square of twice the damage radius, so it shows the area that is hit: a
        // radius of 1.5 gives a sprite of 3 by 3.
        AddSprite(burst, explosionSprite, {damageRadius * 2.0f, damageRadius * 2.0f},
                  BossTemplates::HAZARD_SORTING_ORDER);
        // Hidden at first; the mine gets the object in the next statement, so it can show the
        // burst when the time comes.
        burst->SetActive(false);
        mine->explosion = burst;
        return root;
    });
    Engine::Core::Templates::Register(bossTemplate, [=](Transform* parent) {
        Transform* pivot = nullptr;
        auto* wasp = BuildBody<QueenWaspBehavior>(parent, content, dissolve, pivot);
        wasp->animator = pivot->GetGameObject()->GetComponent<Engine::Anim::Animator>();
        pivot->GetGameObject()->AddComponent<QueenWaspEventsHandler>()->queenWasp = wasp;
        wasp->fenceOffset = fenceOffset;
        wasp->chargeSpriteDistance = chargeDistance;
        wasp->chargeWarningDuration = chargeWarning;
        wasp->chargeMovementDuration = chargeDuration;
        wasp->chargeMovementSpeed = chargeSpeed;
        wasp->chargesCount = charges;
        wasp->minesAmount = mines;
        wasp->attacksCount = attacks;
        wasp->timeBetweenAttacks = betweenAttacks;
        wasp->mineDamageMultiplier = mineDamage;
        wasp->followingPlayerDuration = following;
        wasp->mineTemplate = Pool::ObjectTemplate(mineTemplate);
        // The spawn point is a child of the pivot, so mines leave from the body as it is animated.
        wasp->mineSpawnPosition = Child("Mine Spawn Position", pivot, minePoint)->GetTransform();
        // The aim strip lies on the ground under the wasp, growing from its feet.
        GameObject* aim = Child("Charge Pivot", wasp->GetTransform(), {0.0f, content.body.colliderOffset.y});
        // The strip is a child of the aim object, so turning or moving chargePivot carries the
        // strip along. Neither hangs on the animated pivot.
        GameObject* strip = Child("Charge Strip", aim->GetTransform(), {});
        wasp->chargePivot = aim->GetTransform();
        // The width comes from the file, while the length starts at 0.01, close to nothing. The
        // wasp keeps the renderer, through which the strip can be lengthened.
        wasp->chargeSprite =
            AddSprite(strip, chargeSprite, {chargeWidth, 0.01f}, BossTemplates::GROUND_HAZARD_SORTING_ORDER);
        // Only the strip is switched off; its pivot stays active.
        strip->SetActive(false);
        return wasp->GetGameObject();
    });
}

// Registers the projectile, the black hole and the boss. The damage values part ways here: the
// projectile damage is given to each hole, while the black hole damage is given to the boss.
void RegisterVoid(const BossContent& content, std::shared_ptr<const Enemy::DissolveSettings> dissolve,
                  const std::string& bossTemplate)
{
    // A hole is ground: under the shadows, drops and markers of everything on it, over the props.
    constexpr int HOLE_SORTING_ORDER = -30;
    const std::string holeTemplate = bossTemplate + "/Black Hole";
    const std::string projectileTemplate = bossTemplate + "/Projectile";
    JsonReader fields(content.attack, content.origin, "attack",
                      {"blackHoleDamage", "projectileDamage", "projectileSpeed", "projectileLifetime",
                       "projectileSprite", "projectileSize", "projectileColliderRadius", "holeSprite", "holeSize",
                       "holeAnimator", "holeGlowSprite", "holeHurtSize", "chargeParticle"});
    Reader r(fields, content.attack, content.origin);
    const float holeDamage = r.Number("blackHoleDamage", 0.0, 1e6);
    const float projectileDamage = r.Number("projectileDamage", 0.0, 1e6);
    // The projectile's keys lie flat in the attack section with a "projectile" prefix, not in an
    // object of their own, so ReadShot does not fit and the look is filled in by hand.
    Enemy::EnemyProjectileLook shot;
    // The full template name also serves as the name of the built objects.
    shot.name = projectileTemplate;
    shot.speed = r.Number("projectileSpeed", 0.0, 50.0);
    shot.lifetime = r.Number("projectileLifetime", 0.1, 60.0);
    shot.sprite = r.Sprite("projectileSprite");
    shot.size = r.Pair("projectileSize", 0.05f, 10.0f);
    shot.colliderRadius = r.Number("projectileColliderRadius", 0.01, 5.0);
    shot.hideOnHit = true;
    shot.facesFlight = false;
    const std::string holeSprite = r.Sprite("holeSprite");
    const Vector2 holeSize = r.Pair("holeSize", 0.1f, 20.0f);
    const std::string holeAnimator = r.Animator("holeAnimator", content.contentRoot);
    const std::string glowSprite = r.Sprite("holeGlowSprite");
    // The capsule the player's trigger must touch: the dark middle of the hole, not its rim.
    const Vector2 hurtSize = r.Pair("holeHurtSize", 0.05f, 20.0f);
    std::shared_ptr<const Engine::Particles::ParticleSystemSettings> charge;
    const std::string chargeFile = fields.NonEmptyString("chargeParticle");
    try {
        // Loaded once and shared by all holes; the hole builder's copy of the pointer keeps the
        // settings alive.
        charge = Engine::Particles::ParticleSystemSettings::Shared((content.contentRoot / chargeFile).string());
    } catch (const std::exception& e) {
        fields.Fail("chargeParticle", e.what());
    }

    Engine::Core::Templates::Register(projectileTemplate, [shot](Transform* parent) {
        return Enemy::EnemyProjectileTemplates::BuildProjectile(parent, shot)->GetGameObject();
    });
    Engine::Core::Templates::Register(holeTemplate, [=](Transform* parent) {
        // Built from Root and not through BuildHazard, because that gives its root a circle
        // trigger and the hole needs a flat capsule.
        GameObject* root = Root("Void Black Hole", parent, GamePhysicsLayers::ENEMY_PROJECTILE);
        auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
        // A kinematic body is not pushed about by forces or contacts, so the hole stays where it
        // is put.
        body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
        auto* collider = root->AddComponent<Engine::Physics2D::CapsuleCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetDirection(Engine::Physics2D::CapsuleDirection2D::Horizontal);
        // The trigger takes holeHurtSize and not holeSize, so the picture can be larger than the
        // area that hurts.
        collider->SetSize(hurtSize);
        // The player's trigger sits above its feet; so does this one, so that feet in the hole count.
        collider->SetOffset({0.0f, Gameplay::PlayerTemplates::CENTER_HEIGHT - 0.1f});
        auto* hole = root->AddComponent<VoidBlackHoleBehavior>();
        hole->holeCollider = collider;
        hole->projectileDamage = projectileDamage;
        GameObject* visuals = Child("Visuals", root->GetTransform(), {});
        hole->spriteRenderer = AddSprite(visuals, holeSprite, holeSize, HOLE_SORTING_ORDER);
        GameObject* glow = Child("Charge Glow", root->GetTransform(), {});
        // The glow is 1.3 times the hole and one order above it, so it shows past the rim: a hole
        // 4 wide gets a glow of 5.2. At order -29 it still counts as ground.
        AddSprite(glow, glowSprite, holeSize * 1.3f, HOLE_SORTING_ORDER + 1);
        glow->SetActive(false);
        hole->chargeGlow = glow;
        hole->animator = visuals->AddComponent<Engine::Anim::Animator>(Controller(content, holeAnimator));
        // The handler is placed with the Animator on the child and points back to the hole
        // component on the root.
        visuals->AddComponent<BlackHoleEventsHandler>()->blackHole = hole;
        GameObject* sparks = Child("Charge Particle", root->GetTransform(), {});
        hole->chargeParticle = sparks->AddComponent<Engine::Particles::ParticleSystem>(*charge);
        return root;
    });
    Engine::Core::Templates::Register(bossTemplate, [=](Transform* parent) {
        Transform* pivot = nullptr;
        auto* boss = BuildBody<VoidBehavior>(parent, content, dissolve, pivot);
        // BuildBody put the Animator on the pivot and hands back only the pivot's transform, so
        // the component is fetched from there.
        boss->animator = pivot->GetGameObject()->GetComponent<Engine::Anim::Animator>();
        pivot->GetGameObject()->AddComponent<VoidEventsHandler>()->boss = boss;
        boss->blackHoleTemplate = Pool::ObjectTemplate(holeTemplate);
        boss->projectileTemplate = Pool::ObjectTemplate(projectileTemplate);
        boss->blackHoleDamage = holeDamage;
        return boss->GetGameObject();
    });
}

// Registers a single post with its shadow, then the fence that refers to the post's template by
// name. The fence builder adds no posts itself; its component receives the link template and the
// distance between links.
void RegisterFence(const FenceLook& look, const std::string& fenceTemplate)
{
    const std::string linkTemplate = fenceTemplate + "/Link";
    Engine::Core::Templates::Register(linkTemplate, [look](Transform* parent) {
        GameObject* link = Root("Fence Link", parent, 0);
        GameObject* shadow = Child("Shadow", link->GetTransform(), {});
        // The shadow's size depends on the post's width alone: 0.6 gives 0.66 by 0.24, however
        // tall the post is.
        AddSprite(shadow, "enemies/shadow", {look.linkSize.x * 1.1f, look.linkSize.x * 0.4f},
                  BossTemplates::FENCE_SORTING_ORDER - 1)
            ->SetColor(Engine::Core::Color::White().WithAlpha(0.4f));
        // At 0.45 of the height the foot of the post dips slightly below the origin: 0.9 high puts
        // the middle at 0.405 and the lower edge at -0.045.
        GameObject* post = Child("Post", link->GetTransform(), {0.0f, look.linkSize.y * 0.45f});
        AddSprite(post, look.linkSprite, look.linkSize, BossTemplates::FENCE_SORTING_ORDER);
        return link;
    });
    Engine::Core::Templates::Register(fenceTemplate, [look, linkTemplate](Transform* parent) {
        GameObject* root = Root("Boss Fence", parent, 0);
        // The builder picks the component by shape. Both kinds take the same link data, but share
        // no variable here, so a new common setting has to be added to each branch.
        if (look.circle) {
            auto* fence = root->AddComponent<CircleFenceBehavior>();
            fence->radius = look.radius;
            fence->linkDistance = look.linkDistance;
            fence->fenceLink = Pool::ObjectTemplate(linkTemplate);
        } else {
            auto* fence = root->AddComponent<RectFenceBehavior>();
            fence->width = look.width;
            fence->height = look.height;
            fence->linkDistance = look.linkDistance;
            fence->fenceLink = Pool::ObjectTemplate(linkTemplate);
        }
        return root;
    });
}

} // namespace

// Reads the boss files in the order of the list and stops at the first error. Templates of the
// bosses handled before that point are registered by then, but no database is returned.
std::shared_ptr<const BossfightDatabase> BossTemplates::LoadContent(const std::filesystem::path& contentRoot)
{
    const std::filesystem::path file = contentRoot / DATABASE_FILE;
    const Json list = JsonReader::ParseFile(file);
    JsonReader root(list, file.string(), "", {"bossfights"});
    const Json& files = root.Array("bossfights", 16);
    // Loaded once for all bosses; each boss builder keeps a copy of the pointer.
    auto dissolve = std::make_shared<const Enemy::DissolveSettings>(
        Enemy::DissolveSettings::Load(contentRoot / "enemies" / "dissolve.json"));
    std::vector<BossfightData> records;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i].is_string()) {
            root.Fail("bossfights", "entry " + std::to_string(i) + " must name a file");
        }
        // Boss files are found relative to the database file's folder, whereas the animators and
        // effects they name are found relative to contentRoot.
        const std::filesystem::path bossFile = file.parent_path() / files[i].get<std::string>();
        const std::string origin = bossFile.string();
        const Json json = JsonReader::ParseFile(bossFile);
        JsonReader fields(json, origin, "", {"bossType", "displayName", "body", "fence", "attack"});
        const std::string typeName = fields.NonEmptyString("bossType");
        const auto type = ParseBossType(typeName);
        if (!type) {
            fields.Fail("bossType", "\"" + typeName + "\" is no boss kind");
        }
        // Each type may occur once, because the fight, the fence and the template names are all
        // found by type and a second record would clash with the first.
        for (const BossfightData& earlier : records) {
            if (earlier.bossType == *type) {
                fields.Fail("bossType", typeName + " already has a fight");
            }
        }
        BossContent content;
        content.type = *type;
        content.body = ReadBody(fields, origin, contentRoot);
        content.fence = ReadFence(fields, origin);
        // A copy is needed: json ends with this round of the loop, while the builders keep the
        // content for as long as they are registered.
        content.attack = fields.Required("attack");
        content.contentRoot = contentRoot;
        content.origin = origin;

        BossfightData data;
        data.bossType = *type;
        data.displayName = fields.NonEmptyString("displayName");
        const std::string bossTemplate = "Boss/" + typeName;
        const std::string fenceTemplate = "Fence/" + typeName;
        // These handles are made before the templates are registered further down. They carry just
        // the name, so nothing may be built from them yet.
        data.bossTemplate = Pool::ObjectTemplate(bossTemplate);
        data.fenceTemplate = Pool::ObjectTemplate(fenceTemplate);
        switch (*type) {
        case BossType::Bell:
            RegisterBell(content, dissolve, bossTemplate);
            break;
        case BossType::Crab:
            RegisterCrab(content, dissolve, bossTemplate);
            break;
        case BossType::Mask:
            RegisterMask(content, dissolve, bossTemplate);
            break;
        case BossType::MegaSlime:
            RegisterMegaSlime(content, dissolve, bossTemplate);
            break;
        case BossType::QueenWasp:
            RegisterQueenWasp(content, dissolve, bossTemplate);
            break;
        case BossType::Void:
            RegisterVoid(content, dissolve, bossTemplate);
            break;
        default:
            // A type can be a valid name and still have no Register function. Refusing it here
            // keeps a record without a boss template out of the database.
            fields.Fail("bossType", typeName + " has no fight in the game yet");
        }
        // Reached only when the switch found a fight, so each record gets its boss template and
        // its fence template together.
        RegisterFence(content.fence, fenceTemplate);
        // The record is moved away as the last step of the round and must not be read after this.
        records.push_back(std::move(data));
    }
    return std::make_shared<const BossfightDatabase>(std::move(records));
}

// Creates the manager's object, under the parent if there is one. A null database is accepted and
// leaves the manager without fence templates.
BossfightManager* BossTemplates::CreateBossfightManager(Transform* parent,
                                                        std::shared_ptr<const BossfightDatabase> database)
{
    GameObject* object =
        GameObject::Create("Bossfight Manager", parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        object->GetTransform()->SetParent(parent, false);
    }
    auto* manager = object->AddComponent<BossfightManager>();
    if (database) {
        for (const BossfightData& data : database->Bossfights()) {
            // Stores each fence under the number of its boss type, the value BossBehavior later
            // passes to SpawnFence. Both sides have to use the same cast.
            manager->fenceTemplates.push_back({static_cast<std::int32_t>(data.Type()), data.FenceTemplate()});
        }
    }
    // Moved only after the loop has read it; moved earlier, the pointer would be null and no fence
    // would be listed.
    manager->database = std::move(database);
    return manager;
}

} // namespace Fernhollow::Bossfight
