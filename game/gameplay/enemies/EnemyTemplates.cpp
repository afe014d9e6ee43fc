/*
 * Turns enemy records into object trees and registers a builder for each, so that a tree is made
 * only when its template is asked for. RegisterTemplates stores closures that call BuildEnemy,
 * which chooses the behaviour class, adds physics to the root and hangs the shadow and the
 * animated body below it through Child. Only then does it hand the record's numbers and the new
 * components to the behaviour. The root's layer must be set before the first Child call, since
 * children copy it.
 */
#include "game/gameplay/enemies/EnemyTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/enemies/EnemiesDatabase.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/enemies/RangedEnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Enemy {

using Engine::Core::GameObject;
using Engine::Core::Transform;
using Engine::Render::SpriteRenderer;

namespace {

// Takes scene and layer from the parent as they are at this moment; a later layer change on the
// parent is not passed down here. The position is set after parenting, so it counts from the
// parent.
GameObject* Child(const char* name, Transform* parent, Engine::Core::Vector2 localPosition)
{
    GameObject* object = GameObject::Create(name, parent->GetGameObject()->GetScene());
    object->SetLayer(parent->GetGameObject()->Layer());
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition({localPosition.x, localPosition.y, 0.0f});
    return object;
}

} // namespace

GameObject* EnemyTemplates::BuildEnemy(Transform* parent, const EnemyData& data,
                                       std::shared_ptr<const DissolveSettings> dissolveSettings,
                                       const std::filesystem::path& contentRoot)
{
    const std::string name(EnemyTypeName(data.type));
    // A null parent is allowed: the root is then created with a null scene and left unparented.
    GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
    if (parent != nullptr) {
        root->GetTransform()->SetParent(parent, false);
    }
    root->SetLayer(Gameplay::PlayerBehavior::ENEMY_LAYER);
    const std::string wantedBy = "enemy " + name;
    const EnemyVisualData& visual = data.visual;

    EnemyBehavior* enemy = nullptr;
    RangedEnemyBehavior* ranged = nullptr;
    // The presence of ranged data alone picks the class. Both pointers then name the same
    // component, so the shared fields are filled once at the end for either kind.
    if (data.ranged) {
        ranged = root->AddComponent<RangedEnemyBehavior>();
        ranged->attack = *data.ranged;
        enemy = ranged;
    } else {
        enemy = root->AddComponent<EnemyBehavior>();
    }
    auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
    // The circles are solid, so contacts could otherwise turn the root and with it the whole tree.
    body->SetFreezeRotation(true);
    body->SetGravityScale(0.0f);
    // No drag: the walk moves the transform and the body sweeps after it; a
    // drag would eat part of every step.
    body->SetDrag(0.0f);
    auto* collider = root->AddComponent<Engine::Physics2D::CircleCollider2D>();
    collider->SetRadius(visual.colliderRadius);
    collider->SetOffset(visual.colliderOffset);

    GameObject* shadow = Child("Shadow", root->GetTransform(), {});
    auto* shadowRenderer = shadow->AddComponent<SpriteRenderer>();
    shadowRenderer->SetSprite(visual.shadow, wantedBy);
    shadowRenderer->SetSize(visual.shadowSize);
    shadowRenderer->SetColor(Engine::Core::Color::White().WithAlpha(visual.shadowAlpha));
    shadowRenderer->SetSortingOrder(SHADOW_SORTING_ORDER);

    // The walk squashes and rocks around the feet, so the sprite hangs above its pivot.
    GameObject* pivot = Child("Body Pivot", root->GetTransform(), visual.bodyOffset);
    // The Animator sits on the pivot, so its motion carries the Body child but leaves the shadow
    // and the collider, which belong to the root, where they are.
    auto* animator = pivot->AddComponent<Engine::Anim::Animator>(
        Engine::Anim::AnimatorController::Shared((contentRoot / visual.animator).string()));
    if (ranged != nullptr) {
        ranged->animator = animator;
        // The handler shares the Animator's object to get the attack animation's events and passes
        // them to the behaviour on the root.
        pivot->AddComponent<RangedEnemyEventsHandler>()->rangedEnemy = ranged;
    }
    // Half the height lifts the sprite's centre so that its lower edge meets the pivot: a body 1.2
    // tall is placed 0.6 up.
    GameObject* bodyObject = Child("Body", pivot->GetTransform(), {0.0f, visual.size.y * 0.5f});
    auto* bodyRenderer = bodyObject->AddComponent<SpriteRenderer>();
    bodyRenderer->SetSprite(visual.sprite, wantedBy);
    bodyRenderer->SetSize(visual.size);
    bodyRenderer->SetSortingOrder(BODY_SORTING_ORDER);

    enemy->speed = data.speed;
    enemy->hp = data.hp;
    enemy->damage = data.damage;
    enemy->canBeKickedBack = data.canBeKickedBack;
    enemy->shouldFadeIn = data.shouldFadeIn;
    enemy->hitScaleAmount = data.hitScaleAmount;
    enemy->hitColor = data.hitColor;
    // Same circle as the collider above; change both together, or crowding and contacts will
    // disagree about the enemy's size.
    enemy->crowdRadius = visual.colliderRadius;
    enemy->crowdOffset = visual.colliderOffset;
    enemy->rb = body;
    enemy->spriteRenderer = bodyRenderer;
    enemy->shadowSprite = shadowRenderer;
    enemy->enemyCollider = collider;
    enemy->dissolveSettings = std::move(dissolveSettings);
    return root;
}

void EnemyTemplates::RegisterTemplates(std::shared_ptr<const EnemiesDatabase> database,
                                       std::shared_ptr<const DissolveSettings> dissolveSettings,
                                       const std::filesystem::path& contentRoot)
{
    if (!database) {
        return;
    }
    for (const EnemyData& data : database->Enemies()) {
        const EnemyData* record = &data;
        // The closure shares ownership of the database because it keeps only the record's address.
        // The record is read at each build, not copied at registration.
        Engine::Core::Templates::Register(data.Template().Name(),
                                          [database, record, dissolveSettings, contentRoot](Transform* parent) {
                                              return BuildEnemy(parent, *record, dissolveSettings, contentRoot);
                                          });
    }
}

} // namespace Fernhollow::Enemy
