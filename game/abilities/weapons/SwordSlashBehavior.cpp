/*
 * Builds the pooled slash object and runs its short life. Template puts together the root with its
 * trigger collider and a child sprite; Init sizes the slash, switches the collider on and starts
 * two timers, one ending the time in which it can hit and one ending the slash itself. The second
 * raises onFinished and then calls Disable, which returns the object to its resting state. Size
 * and duration have to be set before Init, since it reads them.
 */
#include "game/abilities/weapons/SwordSlashBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/player/PlayerBehavior.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Easing::EasingManager;
using Engine::Core::GameObject;
using Engine::Core::Transform;

// The builder keeps the two pointers and not copies of the text, so both strings have to outlive
// the template; string literals do.
Pool::ObjectTemplate SwordSlashBehavior::Template(const char* name, const char* sprite)
{
    return Pool::ObjectTemplate(name, [name, sprite](Transform* parent) {
        GameObject* root = GameObject::Create(name, parent != nullptr ? parent->GetGameObject()->GetScene() : nullptr);
        if (parent != nullptr) {
            root->GetTransform()->SetParent(parent, false);
        }
        root->SetLayer(ProjectileTemplates::PLAYER_PROJECTILE_LAYER);
        auto* body = root->AddComponent<Engine::Physics2D::Rigidbody2D>();
        body->SetBodyType(Engine::Physics2D::RigidbodyType2D::Kinematic);
        auto* collider = root->AddComponent<Engine::Physics2D::BoxCollider2D>();
        collider->SetIsTrigger(true);
        // Collider and sprite both sit 0.6 along the root's local x axis while the root stays on
        // the player's centre. Turning the root therefore swings them round the player: at 90
        // degrees and scale 1 they lie at (0, 0.6).
        collider->SetOffset({0.6f, 0.0f});
        collider->SetSize({0.9f, 1.2f});
        auto* slash = root->AddComponent<SwordSlashBehavior>();
        // Init, Disable and the hit timer switch this collider, and each of them tolerates null.
        slash->slashCollider = collider;
        slash->duration = SLASH_DURATION;

        GameObject* visual = GameObject::Create("Slash Sprite", root->GetScene());
        visual->GetTransform()->SetParent(root->GetTransform(), false);
        visual->GetTransform()->SetLocalPosition({0.6f, 0.0f, 0.0f});
        auto* renderer = visual->AddComponent<Engine::Render::SpriteRenderer>();
        renderer->SetSprite(sprite, "sword slash template");
        renderer->SetSize({1.0f, 1.4f});
        renderer->SetSortingOrder(ProjectileTemplates::PROJECTILE_SORTING_ORDER);
        return root;
    });
}

void SwordSlashBehavior::Init()
{
    ProjectileBehavior::Init();
    const Gameplay::PlayerBehavior* player = Gameplay::PlayerBehavior::Player();
    // A size of 1.5 and a player multiplier of 1.2 give a scale of 1.8; without a player the size
    // stands alone.
    const float scale = size * (player != nullptr ? player->SizeMultiplier() : 1.0f);
    GetTransform()->SetLocalScale(Engine::Core::Vector3::One() * scale);

    // A slash reused before its last run ended still has timers going, and they would switch off
    // the collider or end the new slash too early.
    StopTimers();
    if (slashCollider != nullptr) {
        slashCollider->SetEnabled(true);
    }
    // The timers hold a Ref instead of a raw this, so a callback that fires after the slash is
    // destroyed finds null and does nothing.
    auto self = SelfRef<SwordSlashBehavior>();
    colliderTimer = EasingManager::DoAfter(HIT_WINDOW, [self] {
        if (self && self->slashCollider != nullptr) {
            self->slashCollider->SetEnabled(false);
        }
    });
    finishTimer = EasingManager::DoAfter(duration, [self] {
        if (self) {
            self->onFinished.Invoke(self.Get());
            // Checked again because a handler of onFinished may have destroyed the slash.
            if (self) {
                self->Disable();
            }
        }
    });
}

// Ends the slash without raising onFinished, so an owner calling it directly has to drop its own
// entry.
void SwordSlashBehavior::Disable()
{
    StopTimers();
    GetGameObject()->SetActive(false);
    // The hit timer may have left the collider off. It is switched back on only after the object
    // is inactive, ready for the next use.
    if (slashCollider != nullptr) {
        slashCollider->SetEnabled(true);
    }
}

void SwordSlashBehavior::StopTimers()
{
    EasingExtensions::StopIfExists(colliderTimer);
    EasingExtensions::StopIfExists(finishTimer);
    colliderTimer.reset();
    finishTimer.reset();
}

// Keeps pending timers from outliving the slash.
void SwordSlashBehavior::OnDestroy() { StopTimers(); }

} // namespace Fernhollow::Abilities
