/*
 * Builds the objects of the area abilities out of sprites, colliders and particle effects.
 * Register loads the effect files and stores one builder per template name; a builder runs later,
 * when an object of that name is wanted, and assembles the root and its children. BuildCircle is
 * different: it adds its parts at once to a root the caller already has. StrikeFlash animates the
 * strike objects and starts over each time it is enabled.
 */
#include "game/abilities/area/AreaTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/abilities/area/MagicRuneMineBehavior.h"
#include "game/abilities/area/SpikyTrapBehavior.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"

#include <cmath>
#include <filesystem>
#include <memory>

namespace Fernhollow::Abilities {

using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;

namespace {

constexpr float PI = 3.14159265f;

// The bolt of a strike: bright at once, gone well before its particle returns to the pool.
class StrikeFlash : public Engine::Core::Component {
public:
    static constexpr float FADE_SECONDS = 0.35f;
    // RegisterStrike assigns both pointers only after AddComponent has returned, so the methods
    // below must cope with null.
    Engine::Render::SpriteRenderer* bolt = nullptr;
    Engine::Particles::ParticleSystem* sparks = nullptr;

protected:
    void OnEnable() override
    {
        // A pooled flash is enabled again for its next strike, so the timer returns to zero and
        // the bolt is repainted at full brightness before the first Update.
        shown = 0.0f;
        Apply();
        if (sparks != nullptr) {
            // Particles left from the previous use are cleared first, so the burst starts from
            // nothing.
            sparks->Stop(true, Engine::Particles::ParticleSystemStopBehavior::StopEmittingAndClear);
            sparks->Play();
        }
    }
    void Update() override
    {
        shown += Engine::Time::Clock::DeltaTime();
        Apply();
    }

private:
    void Apply()
    {
        if (bolt != nullptr) {
            // At 0.175 seconds alpha is 0.5 and the bolt is 1.125 times as wide; from 0.35 seconds
            // on, alpha stays at 0 and the width at 1.25, because the timer runs on but the clamp
            // holds.
            const float alpha = std::max(0.0f, 1.0f - shown / FADE_SECONDS);
            bolt->SetColor(bolt->GetColor().WithAlpha(alpha));
            bolt->GetTransform()->SetLocalScale({1.0f + 0.25f * (1.0f - alpha), 1.0f, 1.0f});
        }
    }
    float shown = 0.0f;
};

GameObject* MakeRoot(const std::string& name, Transform* parent)
{
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    return root;
}

// The size goes to the renderer and not to the transform, which leaves the child's scale free for
// code such as StrikeFlash to animate.
Engine::Render::SpriteRenderer* AddSprite(GameObject& parent, const std::string& name, const std::string& sprite,
                                          Vector2 size, int order, Vector2 offset = {})
{
    GameObject* child = GameObject::Create(name, parent.GetScene());
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition({offset.x, offset.y, 0.0f});
    auto* renderer = child->AddComponent<Engine::Render::SpriteRenderer>();
    renderer->SetSprite(sprite, name);
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    return renderer;
}

std::shared_ptr<const Engine::Particles::ParticleSystemSettings> LoadEffect(const std::string& contentDir,
                                                                            const std::string& file)
{
    const std::string path = (std::filesystem::path(contentDir) / "abilities" / "particles" / file).string();
    try {
        return Engine::Particles::ParticleSystemSettings::Shared(path);
    } catch (const Engine::Core::LoadError&) {
        // A LoadError already says where it arose, so it passes unchanged; the handler below turns
        // other standard exceptions into a LoadError that carries the path.
        throw;
    } catch (const std::exception& e) {
        throw Engine::Core::LoadError(path, "", e.what());
    }
}

Engine::Particles::ParticleSystem* AddEffect(GameObject& parent,
                                             const Engine::Particles::ParticleSystemSettings& settings)
{
    GameObject* child = GameObject::Create("Effect", parent.GetScene());
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child->AddComponent<Engine::Particles::ParticleSystem>(settings);
}

void RegisterStrike(const char* name, const std::string& sprite,
                    std::shared_ptr<const Engine::Particles::ParticleSystemSettings> sparks)
{
    // The captured shared pointer keeps the effect settings alive as long as the builder exists.
    // The name is captured as a bare pointer, so it must point to text that lives as long, as the
    // string constants in the header do.
    Engine::Core::Templates::Register(name, [name, sprite, sparks](Transform* parent) {
        GameObject* root = MakeRoot(name, parent);
        auto* flash = root->AddComponent<StrikeFlash>();
        // The bolt comes down from above onto the point struck.
        flash->bolt = AddSprite(*root, "Bolt", sprite, {0.9f, 2.4f}, AreaTemplates::FLASH_SORTING_ORDER, {0.0f, 1.05f});
        flash->sparks = AddEffect(*root, *sparks);
        return root;
    });
}

// Mine must be a component with the fields mineTriggerCollider, mineVisuals and explosionParticle,
// to which this builder gives the parts it creates.
template <class Mine>
void RegisterMine(const char* name, const std::string& sprite,
                  std::shared_ptr<const Engine::Particles::ParticleSystemSettings> blast)
{
    Engine::Core::Templates::Register(name, [name, sprite, blast](Transform* parent) {
        GameObject* root = MakeRoot(name, parent);
        root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
        auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
        body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
        auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
        collider->SetIsTrigger(true);
        // The trigger reaches 1 unit from the centre while the 0.9 unit sprite reaches 0.45, so at
        // equal scale an enemy sets foot in the trigger before it touches the picture.
        collider->SetRadius(1.0f);
        auto* mine = root->AddComponent<Mine>();
        mine->mineTriggerCollider = collider;
        Engine::Render::SpriteRenderer* visual =
            AddSprite(*root, "Mine Visuals", sprite, {0.9f, 0.9f}, AreaTemplates::MINE_SORTING_ORDER);
        // The picture and the blast are separate children of the root, so the picture can be
        // hidden while the blast still plays.
        mine->mineVisuals = visual->GetGameObject();
        mine->explosionParticle = AddEffect(*root, *blast);
        return root;
    });
}

void RegisterShot(const char* name, const SimpleProjectileLook& look)
{
    // The look is captured by value, because the ones passed in are locals of Register and are
    // gone when the builder runs.
    Engine::Core::Templates::Register(name, [look](Transform* parent) {
        return ProjectileTemplates::BuildSimpleProjectile(parent, look)->GetGameObject();
    });
}

} // namespace

AreaTemplates::CircleParts AreaTemplates::BuildCircle(GameObject& root, const std::string& sprite)
{
    root.SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
    auto* body = root.AddComponent<Engine::Physics2D::Rigidbody2D>();
    body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
    CircleParts parts;
    parts.collider = root.AddComponent<Engine::Physics2D::CircleCollider2D>();
    parts.collider->SetIsTrigger(true);
    // Radius 0.5 and a 1 by 1 sprite both span one unit, so trigger and picture start out equal.
    // To keep them so, resize both by the same factor: a visuals scale of 3 goes with a radius of
    // 1.5.
    parts.collider->SetRadius(0.5f);
    parts.visuals = AddSprite(root, "Visuals", sprite, {1.0f, 1.0f}, CIRCLE_SORTING_ORDER)->GetTransform();
    return parts;
}

Vector2 AreaTemplates::UpRotated(float degrees)
{
    const float radians = degrees * PI / 180.0f;
    // 0 degrees gives (0, 1), 90 gives (-1, 0) and 180 gives (0, -1), within float rounding.
    return {-std::sin(radians), std::cos(radians)};
}

void AreaTemplates::Register(const std::string& contentDir)
{
    // Each effect is loaded before its template is registered, so a broken file throws with its
    // own template left out and the earlier ones already in place.
    RegisterStrike(LIGHTNING_PARTICLE, "abilities/area/lightning_bolt",
                   LoadEffect(contentDir, "lightning_sparks.json"));
    RegisterStrike(THUNDER_PARTICLE, "abilities/area/thunder_bolt", LoadEffect(contentDir, "thunder_sparks.json"));
    RegisterMine<MagicRuneMineBehavior>(MAGIC_RUNE_MINE, "abilities/area/magic_rune",
                                        LoadEffect(contentDir, "rune_blast.json"));
    RegisterMine<SpikyTrapBehavior>(SPIKY_TRAP_MINE, "abilities/area/spiky_trap",
                                    LoadEffect(contentDir, "trap_blast.json"));

    SimpleProjectileLook ball;
    ball.sprite = "abilities/area/ball_lightning";
    ball.size = {0.5f, 0.5f};
    // At a constant speed of 5 for 0.9 seconds a ball covers about 4.5 units.
    ball.speed = 5.0f;
    ball.lifetime = 0.9f;
    ball.colliderRadius = 0.2f;
    // A ball rolls on through the crowd and fizzles out.
    ball.selfDestructOnHit = false;
    ball.trailWidth = 0.16f;
    ball.trailTime = 0.15f;
    ball.trailColor = Engine::Core::Color(1.0f, 0.92f, 0.45f, 0.8f);
    RegisterShot(BALL_LIGHTNING, ball);

    SimpleProjectileLook spike;
    spike.sprite = "abilities/area/trap_spike";
    spike.size = {0.26f, 0.5f};
    spike.speed = 7.0f;
    spike.lifetime = 0.55f;
    spike.colliderRadius = 0.14f;
    // A spike is spent on its first hit, unlike the ball; one that misses covers about 3.85 units,
    // from speed 7 and lifetime 0.55.
    spike.selfDestructOnHit = true;
    RegisterShot(SPIKY_TRAP_SPIKE, spike);
}

} // namespace Fernhollow::Abilities
