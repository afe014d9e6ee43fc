/*
 * Gives ability tests a world built from the shipped content and a simple target to shoot at.
 * ContentWorld loads the sprites, registers the templates, then reads the database and creates the
 * player and the manager that serves it. FakeEnemy joins in through physics: a projectile entering
 * its trigger is told to hit it, and damage taken is recorded in public fields for the test to
 * read.
 */
#pragma once

#include "AbilityTestSupport.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/abilities/AbilityTemplates.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/gameplay/combat/IDamageable.h"

#include <string>

namespace AbilityTesting {

inline const std::string CONTENT = FERNHOLLOW_CONTENT_DIR;

// The game's sprites, rasterised once per test program.
inline void LoadSprites()
{
    // A game-scene test of the same program may have loaded them already.
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    // One known sprite stands for the whole folder, so a second test in the same program skips the
    // load.
    if (!sprites.Find("abilities/weapons/wand_bolt")) {
        sprites.LoadFolder(CONTENT + "/sprites");
    }
}

// A target on the enemy layer that takes hits the way enemies do: its trigger
// hands itself to the projectile that entered it.
class FakeEnemy : public Engine::Core::Component, public IDamageable, public Engine::Physics2D::TriggerListener2D {
public:
    // Not clamped at zero: four hits of 30 leave -20 with four hits counted. A dead target stays
    // in place and goes on counting.
    float hp = 100.0f;
    int hits = 0;

    void TakeDamage(float damage) override
    {
        hp -= damage;
        ++hits;
    }
    bool IsAlive() const override { return hp > 0.0f; }
    bool CanBeKickedBack() const override { return false; }
    void KickBack(Engine::Core::Vector2) override {}
    void AddEffect(const std::shared_ptr<Effect>&) override {}
    void RemoveEffect(const std::shared_ptr<Effect>&) override {}

    // The game object owns the returned component, so callers must not delete it. The body is
    // kinematic, so forces do not move it.
    static FakeEnemy* Create(Engine::Core::Vector2 position, float radius = 0.3f)
    {
        auto* object = Engine::Core::GameObject::Create("Fake Enemy");
        object->SetLayer(Fernhollow::Gameplay::PlayerBehavior::ENEMY_LAYER);
        object->GetTransform()->SetPosition({position.x, position.y, 0.0f});
        object->AddComponent<Engine::Physics2D::Rigidbody2D>()->SetBodyType(
            Engine::Physics2D::RigidbodyType2D::Kinematic);
        auto* collider = object->AddComponent<Engine::Physics2D::CircleCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetRadius(radius);
        return object->AddComponent<FakeEnemy>();
    }

protected:
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override
    {
        // Colliders without a projectile behaviour on their object are ignored.
        if (auto* projectile = other.GetComponent<ProjectileBehavior>()) {
            projectile->HitTarget(*this);
        }
    }
};

// The content's abilities with the real templates, a player and the manager.
class ContentWorld : public AbilityWorld {
protected:
    // A fixture that overrides this must call it before using the database, player or manager.
    void SetUp() override
    {
        AbilityWorld::SetUp();
        Engine::Physics2D::Physics2D::ResetSettings();
        LoadSprites();
        AbilityTemplates::RegisterAll();
        database = AbilityTemplates::Database(CONTENT);
        player = CreatePlayer();
        manager = AbilityTemplates::CreateAbilityManager(nullptr, database);
        manager->SetWindows(&windows);
    }

    // Null when the held behaviour is of another type, so check the result before using it.
    template <class TBehavior>
    TBehavior* Held(AbilityType type) const
    {
        return dynamic_cast<TBehavior*>(manager->GetAcquiredAbility(type));
    }

    std::shared_ptr<AbilitiesDatabase> database;
    Fernhollow::Gameplay::PlayerBehavior* player = nullptr;
};

} // namespace AbilityTesting
