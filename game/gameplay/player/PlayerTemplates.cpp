/*
 * Builds the player and the main camera as object trees in code, instead of loading them from
 * authored assets. Each public builder hands Templates::Instantiate a lambda that creates the
 * root, parents it when there is a parent, adds components and children, and writes pointers to
 * those parts into the public fields of the main component. The lambda also stores that component
 * in a captured local, which the builder returns, so it has to run before Instantiate comes back.
 * Child and AddSprite do the repeated work for both trees.
 */
#include "game/gameplay/player/PlayerTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemSettings.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/gameplay/player/PlayerEnemyCollisionHelper.h"

namespace Fernhollow::Gameplay {

using Engine::Core::Color;
using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::SpriteRenderer;

namespace {

// The new object joins the parent's scene, so the parent must not be null. Positions are relative
// to the parent: the health bar's 1.22 means 1.22 above the player's origin, wherever the player
// stands.
GameObject* Child(const char* name, Transform* parent, Vector3 localPosition = {})
{
    GameObject* object = GameObject::Create(name, parent->GetGameObject()->GetScene());
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(localPosition);
    return object;
}

SpriteRenderer* AddSprite(GameObject* object, const char* sprite, Vector2 size, int order, Color color = Color::White())
{
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite, "player template");
    renderer->SetSize(size);
    renderer->SetSortingOrder(order);
    renderer->SetColor(color);
    return renderer;
}

// Bar above the head, wider than the character so it reads over a crowd; the
// fill is cut by a mask that slides left as HP drops.
HealthbarBehavior* BuildHealthbar(Transform* player)
{
    // The fill is smaller than the background, so a rim stays visible around it: (1.36 - 1.24) / 2
    // = 0.06 at each end and (0.26 - 0.16) / 2 = 0.05 above and below.
    constexpr Vector2 BAR_SIZE{1.36f, 0.26f};
    constexpr Vector2 FILL_SIZE{1.24f, 0.16f};
    GameObject* root = Child("Healthbar", player, {0.0f, 1.22f, 0.0f});
    auto* bar = root->AddComponent<HealthbarBehavior>();
    bar->backgroundImage = AddSprite(Child("Background", root->GetTransform()), "player/healthbar_back", BAR_SIZE,
                                     PlayerTemplates::HEALTHBAR_ORDER);
    GameObject* mask = Child("Mask", root->GetTransform());
    auto* spriteMask = mask->AddComponent<Engine::Render::SpriteMask>();
    // A width of 1 makes the mask's x scale equal its width in units, so a scale of 1.24 covers
    // the whole fill. The height is the background's 0.26, taller than the 0.16 fill, so the mask
    // cuts only sideways.
    spriteMask->SetSize({1.0f, BAR_SIZE.y});
    bar->fillImage = AddSprite(Child("Fill", root->GetTransform()), "player/healthbar_fill", FILL_SIZE,
                               PlayerTemplates::HEALTHBAR_ORDER + 1);
    bar->fillImage->SetMaskInteraction(Engine::Render::SpriteMaskInteraction::VisibleInsideMask);
    bar->fillImage->SetMask(spriteMask);
    bar->maskTransform = mask->GetTransform();
    bar->maskMaxScale = FILL_SIZE.x;
    // Half the fill width, 0.62: the distance from the bar's centre to either end of the fill.
    bar->maskMaxPosition = FILL_SIZE.x * 0.5f;
    bar->warningColor = Color(1.0f, 0.92f, 0.45f, 1.0f);
    return bar;
}

} // namespace

PlayerBehavior* PlayerTemplates::CreatePlayer(Transform* parent, std::shared_ptr<const CharactersDatabase> database,
                                              const std::filesystem::path& contentRoot)
{
    PlayerBehavior* player = nullptr;
    Engine::Core::Templates::Instantiate(
        [&](Transform* p) {
            GameObject* root = GameObject::Create("Player", p != nullptr ? p->GetGameObject()->GetScene() : nullptr);
            if (p != nullptr) {
                root->GetTransform()->SetParent(p, false);
            }
            Transform* t = root->GetTransform();
            player = root->AddComponent<PlayerBehavior>();
            // The database is moved out of the captured parameter, so this lambda can supply it
            // only on its first run.
            player->charactersDatabase = std::move(database);
            player->centerPoint = Child("Center Point", t, {0.0f, CENTER_HEIGHT, 0.0f})->GetTransform();

            // The layer, body, collider and helper share this one child, because the helper
            // receives the trigger contacts of the object it sits on.
            GameObject* trigger = Child("Enemy Collision", t);
            trigger->SetLayer(PLAYER_LAYER);
            auto* body = trigger->AddComponent<Engine::Physics2D::Rigidbody2D>();
            body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
            auto* collider = trigger->AddComponent<Engine::Physics2D::CircleCollider2D>();
            collider->SetIsTrigger(true);
            collider->SetRadius(PLAYER_TRIGGER_RADIUS);
            // The circle is centred at 0.45 - 0.1 = 0.35 above the player's origin; with radius
            // 0.3 it spans heights 0.05 to 0.65.
            collider->SetOffset({0.0f, CENTER_HEIGHT - 0.1f});
            player->collisionHelper = trigger->AddComponent<PlayerEnemyCollisionHelper>();

            player->healthbar = BuildHealthbar(t);

            // A dark sheet that dims the field while the character lies defeated (fitted to the view then).
            GameObject* background = Child("Revive Background", t);
            // Order 100 puts the sheet above the health bar (60 and 61), with the glow at 101 and
            // the defeated character at DEATH_SORTING_ORDER, 102, on top. Both revive sprites
            // start inactive with alpha 0, so switching one on shows nothing until its alpha is
            // raised.
            player->reviveBackgroundSpriteRenderer =
                AddSprite(background, "player/revive_background", {16.0f, 16.0f}, REVIVE_BACKGROUND_ORDER,
                          Color(0.03f, 0.02f, 0.08f, 0.0f));
            background->SetActive(false);
            GameObject* bottom = Child("Revive Bottom", t, {0.0f, 0.05f, 0.0f});
            player->reviveBottomSpriteRenderer = AddSprite(bottom, "player/revive_glow", {1.9f, 0.95f},
                                                           REVIVE_BOTTOM_ORDER, Color(1.0f, 1.0f, 1.0f, 0.0f));
            bottom->SetActive(false);
            // These replace the component's defaults, for example 0.65 for 0.6 here. The glow's
            // delays are longer than the sheet's, 0.25 against 0 and 0.4 against 0.2, so it
            // follows the sheet both in and out.
            player->reviveBackgroundAlpha = 0.65f;
            player->reviveBackgroundSpawnDelay = 0.0f;
            player->reviveBackgroundHideDelay = 0.2f;
            player->reviveBottomAlpha = 1.0f;
            player->reviveBottomSpawnDelay = 0.25f;
            player->reviveBottomHideDelay = 0.4f;

            GameObject* burst = Child("Revive Particle", t, {0.0f, CENTER_HEIGHT, 0.0f});
            auto settings = Engine::Particles::ParticleSystemSettings::Shared(
                (contentRoot / "characters" / "revive_particles.json").string());
            player->reviveParticle = burst->AddComponent<Engine::Particles::ParticleSystem>(*settings);
            return root;
        },
        parent);
    return player;
}

CameraManager* PlayerTemplates::CreateCamera(Transform* parent, Transform* target, float orthographicSize)
{
    CameraManager* manager = nullptr;
    Engine::Core::Templates::Instantiate(
        [&](Transform* p) {
            GameObject* root =
                GameObject::Create("Main Camera", p != nullptr ? p->GetGameObject()->GetScene() : nullptr);
            if (p != nullptr) {
                root->GetTransform()->SetParent(p, false);
            }
            root->SetTag("MainCamera");
            // Without a target the camera starts over the world origin.
            const Vector3 over = target != nullptr ? target->Position() : Vector3{};
            // Set in world space after parenting, so an offset parent does not shift the camera
            // away from the target. The z of -10 keeps it back from sprites lying at z 0.
            root->GetTransform()->SetPosition({over.x, over.y, -10.0f});
            auto* camera = root->AddComponent<Engine::Render::Camera>();
            camera->SetOrthographicSize(orthographicSize);
            manager = root->AddComponent<CameraManager>();
            manager->target = target;
            // The local z of 10 cancels the camera's -10, which puts both spotlight sprites at
            // world z 0 while they move with the camera. They start at alpha 0 and stay unseen
            // until something raises it.
            manager->spotlightRenderer =
                AddSprite(Child("Spotlight", root->GetTransform(), {0.0f, 0.0f, 10.0f}), "player/spotlight",
                          {9.0f, 9.0f}, SPOTLIGHT_ORDER, Color(1.0f, 1.0f, 1.0f, 0.0f));
            manager->spotlightShadowRenderer =
                AddSprite(Child("Spotlight Shade", root->GetTransform(), {0.0f, 0.0f, 10.0f}), "player/spotlight_shade",
                          {1.0f, 1.0f}, SPOTLIGHT_SHADE_ORDER, Color(0.0f, 0.0f, 0.0f, 0.0f));
            return root;
        },
        parent);
    return manager;
}

} // namespace Fernhollow::Gameplay
