/*
 * Checks what a projectile does to an enemy it touches: damage taken from the player, then a push
 * and effects for survivors. TargetDummy stands in for the enemy and records each call it gets.
 * Some tests call HitTarget directly on a bare projectile, while the flying ones go through
 * physics, where the dummy's trigger handler passes itself to the projectile. The player has to
 * exist before a hit, since damage and the push origin both come from it.
 */
#include "game/player/PlayerTestSupport.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerListener2D.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/gameplay/combat/Effect.h"
#include "game/gameplay/combat/IDamageable.h"

#include <algorithm>
#include <map>

namespace {

using namespace PlayerTesting;
using Engine::Core::Vector2;
using Fernhollow::Abilities::Effect;
using Fernhollow::Abilities::EffectType;
using Fernhollow::Abilities::ProjectileBehavior;
using Fernhollow::Abilities::SimplePlayerProjectileBehavior;

// An enemy as a projectile sees it. Its trigger handler does what the enemy
// behaviour's does: hand itself to the projectile that touched it.
class TargetDummy : public Engine::Core::Component,
                    public Fernhollow::Abilities::IDamageable,
                    public Engine::Physics2D::TriggerListener2D {
public:
    float hp = 100.0f;
    bool kickable = true;
    // One entry per TakeDamage call, so the size counts hits and the values show the damage of
    // each.
    std::vector<float> hits;
    std::vector<Vector2> kickedFrom;
    // Looking up a type with the index operator creates an empty list for it, so a check that the
    // whole map is empty must come before any such lookup.
    std::map<EffectType, std::vector<std::shared_ptr<Effect>>> effects;

    void TakeDamage(float damage) override
    {
        hits.push_back(damage);
        // Health may fall below zero. IsAlive treats exactly zero as dead.
        hp -= damage;
    }
    bool IsAlive() const override { return hp > 0.0f; }
    bool CanBeKickedBack() const override { return kickable; }
    void KickBack(Vector2 from) override { kickedFrom.push_back(from); }
    void AddEffect(const std::shared_ptr<Effect>& e) override
    {
        auto& list = effects[e->EffectType()];
        // Compares pointers, not contents: the same effect object is stored once, but two separate
        // effects with equal modifiers would both be kept and both count.
        if (std::find(list.begin(), list.end(), e) == list.end()) {
            list.push_back(e);
        }
    }
    void RemoveEffect(const std::shared_ptr<Effect>& e) override { std::erase(effects[e->EffectType()], e); }
    // Multiplies the modifiers as they stand at the time of the call, so a later change to a
    // shared effect shows up here. Without speed effects the result is 1.
    float SpeedFactor()
    {
        float f = 1.0f;
        for (const auto& e : effects[EffectType::Speed]) {
            f *= e->Modifier();
        }
        return f;
    }

protected:
    void OnTriggerEnter2D(Engine::Physics2D::Collider2D& other) override
    {
        // Colliders whose object carries no projectile behaviour are ignored.
        if (auto* projectile = other.GetGameObject()->GetComponent<ProjectileBehavior>()) {
            projectile->HitTarget(*this);
        }
    }
};

class ProjectileHitTest : public PlayerFixture {
protected:
    // Builds a dummy that physics can find: enemy layer, kinematic body and a circle of radius
    // 0.3. Tests that call HitTarget directly can leave it at the origin.
    TargetDummy* Dummy(Engine::Core::Vector3 at = {})
    {
        auto* object = Engine::Core::GameObject::Create("Dummy");
        object->SetLayer(Fernhollow::Gameplay::PlayerBehavior::ENEMY_LAYER);
        object->GetTransform()->SetPosition(at);
        object->AddComponent<Engine::Physics2D::Rigidbody2D>()->SetBodyType(
            Engine::Physics2D::RigidbodyType2D::Kinematic);
        auto* collider = object->AddComponent<Engine::Physics2D::CircleCollider2D>();
        collider->SetRadius(0.3f);
        return object->AddComponent<TargetDummy>();
    }
    // A projectile with no body, collider or flight added here, so hits happen just where a test
    // calls HitTarget.
    ProjectileBehavior* Plain()
    {
        return Engine::Core::GameObject::Create("Swing")->AddComponent<ProjectileBehavior>();
    }
};

TEST_F(ProjectileHitTest, AHitDealsThePlayersDamageTimesTheMultiplier)
{
    auto* player = MakePlayer({{100.0f, 10.0f}});
    auto* dummy = Dummy();
    ProjectileBehavior* p = Plain();
    p->DamageMultiplier = 2.5f;
    p->HitTarget(*dummy);
    // The first hit is 10 * 2.5 = 25. Raising the player's damage by 1.4 between the hits makes
    // the second 10 * 1.4 * 2.5 = 35 without touching the projectile.
    player->RecalculateDamage(1.4f);
    p->HitTarget(*dummy);
    ASSERT_EQ(dummy->hits.size(), 2u);
    EXPECT_FLOAT_EQ(dummy->hits[0], 25.0f);
    EXPECT_FLOAT_EQ(dummy->hits[1], 35.0f) << "the player's damage is read at the moment of the hit";
    EXPECT_FLOAT_EQ(p->HitDamage(), 35.0f);
}

TEST_F(ProjectileHitTest, SurvivorsArePushedFromThePlayerAndGetTheEffects)
{
    auto* player = MakePlayer();
    // The player stands away from the origin, where the projectile and the dummies are, so a push
    // measured from either of those would not match the player's centre.
    player->GetTransform()->SetPosition({-2.0f, 1.0f, 0.0f});
    const auto slow = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    const auto weaken = std::make_shared<Effect>(EffectType::Damage, 0.8f);
    ProjectileBehavior* p = Plain();
    p->KickBack = true;
    p->Effects = {slow, weaken};

    auto* alive = Dummy();
    p->HitTarget(*alive);
    // The second hit pushes again but adds no second copy of the effects.
    p->HitTarget(*alive);
    ASSERT_EQ(alive->kickedFrom.size(), 2u);
    EXPECT_EQ(alive->kickedFrom[0], Fernhollow::Gameplay::PlayerBehavior::CenterPosition());
    EXPECT_EQ(alive->effects[EffectType::Speed].size(), 1u) << "the same effect object counts once";
    EXPECT_EQ(alive->effects[EffectType::Damage].size(), 1u);

    // The first modifier was 0.5. A dummy holding a copy would still report 0.5 instead of 0.25.
    slow->SetModifier(0.25f);
    EXPECT_FLOAT_EQ(alive->SpeedFactor(), 0.25f) << "enemies hold the effect itself";

    auto* boss = Dummy();
    // Refusing the push does not stop the effects from being given.
    boss->kickable = false;
    p->HitTarget(*boss);
    EXPECT_TRUE(boss->kickedFrom.empty());
    EXPECT_EQ(boss->effects[EffectType::Speed].size(), 1u);

    auto* doomed = Dummy();
    // With 5 health the hit has to kill it, which relies on the default player dealing at least 5.
    // Push and effects are decided after the damage is applied.
    doomed->hp = 5.0f;
    p->HitTarget(*doomed);
    EXPECT_TRUE(doomed->kickedFrom.empty()) << "the dead are not pushed";
    EXPECT_TRUE(doomed->effects.empty()) << "nor given effects";

    p->KickBack = false;
    auto* steady = Dummy();
    p->HitTarget(*steady);
    EXPECT_TRUE(steady->kickedFrom.empty());
}

TEST_F(ProjectileHitTest, InitStartsAFreshEffectList)
{
    MakePlayer();
    ProjectileBehavior* p = Plain();
    const auto slow = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    p->Effects.push_back(slow);
    p->Init();
    EXPECT_TRUE(p->Effects.empty());
    auto* dummy = Dummy();
    p->HitTarget(*dummy);
    EXPECT_TRUE(dummy->effects.empty());
    // Shows that the effect itself is meant for enemies, so the dummy went without it because Init
    // dropped it from the list.
    EXPECT_TRUE(slow->UseOnEnemies());
}

TEST_F(ProjectileHitTest, WithoutAPlayerNothingIsDealt)
{
    // No player is made in this test. The hit is skipped altogether, not recorded as zero damage.
    ProjectileBehavior* p = Plain();
    auto* dummy = Dummy();
    p->HitTarget(*dummy);
    EXPECT_TRUE(dummy->hits.empty());
}

TEST_F(ProjectileHitTest, AFlyingBoltHitsOnceThroughPhysicsAndIsPutAway)
{
    MakePlayer({{100.0f, 10.0f}});
    auto* dummy = Dummy({2.0f, 0.0f, 0.0f});
    Fernhollow::Abilities::SimpleProjectileLook look;
    // At 6 units a second, 40 frames cover 4 units, enough to reach the dummy at x = 2 and to have
    // passed it if the bolt were not put away.
    look.speed = 6.0f;
    SimplePlayerProjectileBehavior* bolt =
        Fernhollow::Abilities::ProjectileTemplates::BuildSimpleProjectile(nullptr, look);
    int finished = 0;
    // The handler counts the calls, so finishing twice for one hit would be caught as well as not
    // finishing.
    bolt->onFinished.Subscribe([&](SimplePlayerProjectileBehavior* p) {
        EXPECT_EQ(p, bolt);
        ++finished;
    });
    bolt->Init({0.0f, 0.0f}, {1.0f, 0.0f});
    bolt->DamageMultiplier = 1.5f;
    Frames(40);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(dummy->hits[0], 15.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(bolt->GetGameObject()->ActiveSelf()) << "back in its pool";
}

TEST_F(ProjectileHitTest, APiercingProjectileHurtsEveryEnemyOnItsWayOnce)
{
    MakePlayer({{100.0f, 10.0f}});
    auto* first = Dummy({1.5f, 0.0f, 0.0f});
    auto* second = Dummy({3.0f, 0.0f, 0.0f});
    Fernhollow::Abilities::SimpleProjectileLook look;
    // With this off a hit does not end the flight. In 60 frames the blade covers 6 units and
    // passes both dummies, at 1.5 and 3. Trigger entry happens once per contact, which is why each
    // is hurt once although the overlap lasts several frames.
    look.selfDestructOnHit = false;
    look.speed = 6.0f;
    auto* blade = Fernhollow::Abilities::ProjectileTemplates::BuildSimpleProjectile(nullptr, look);
    blade->Init({0.0f, 0.0f}, {1.0f, 0.0f});
    Frames(60);
    EXPECT_EQ(first->hits.size(), 1u);
    EXPECT_EQ(second->hits.size(), 1u);
    EXPECT_TRUE(blade->GetGameObject()->ActiveSelf());
}

} // namespace
