#include "game/gameplay/player/CharacterTemplates.h"
#include "game/player/PlayerTestSupport.h"

#include "engine/core/Event.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/gameplay/player/IEnemyProjectile.h"
#include "game/gameplay/player/IPlayerContactEnemy.h"

namespace {

using namespace PlayerTesting;
using Engine::Core::GameObject;
using Fernhollow::Gameplay::PlayerBehavior;

// An enemy as the player sees it: contact damage, its last hit time and a death event.
class ContactEnemy : public Engine::Core::Component, public Fernhollow::Gameplay::IPlayerContactEnemy {
public:
    // Against the player's 100 hit points one touch leaves 90, the figure most contact tests look
    // for.
    float damage = 10.0f;
    // Lives on the enemy and is reached through the interface, so each enemy carries the start of
    // its own hit interval.
    float lastHit = 0.0f;
    // Public so that tests can raise the death themselves and count the subscribers, which shows
    // whether the player has let go.
    Engine::Core::Event<> died;

    float GetDamage() const override { return damage; }
    float LastTimeDamagedPlayer() const override { return lastHit; }
    void SetLastTimeDamagedPlayer(float time) override { lastHit = time; }
    // The token is the only handle for taking the handler off again, so the subscriber has to keep
    // it until it unsubscribes.
    Engine::Core::EventToken SubscribeEnemyDied(std::function<void()> handler) override
    {
        return died.Subscribe(std::move(handler));
    }
    void UnsubscribeEnemyDied(Engine::Core::EventToken token) override { died.Unsubscribe(token); }
};

// Deals 7 where a ContactEnemy deals 10, so the hit points show which kind of hit landed.
class EnemyBolt : public Engine::Core::Component, public Fernhollow::Gameplay::IEnemyProjectile {
public:
    float Damage() const override { return 7.0f; }
};

class PlayerDamageTest : public PlayerFixture {
protected:
    // Builds an object with a trigger circle and a T, and returns both, since the trigger methods
    // take the collider while the checks need the component. The default place, (50, 50), is far
    // from a player near the origin, so physics adds no contacts of its own.
    template <class T>
    std::pair<T*, Engine::Physics2D::CircleCollider2D*> Make(const char* name, int layer,
                                                             Engine::Core::Vector3 at = {50, 50, 0})
    {
        GameObject* object = GameObject::Create(name);
        object->SetLayer(layer);
        object->GetTransform()->SetPosition(at);
        auto* collider = object->AddComponent<Engine::Physics2D::CircleCollider2D>();
        collider->SetIsTrigger(true);
        return {object->AddComponent<T>(), collider};
    }
    float Hp(PlayerBehavior* p) const { return p->healthbar->HP(); }
};

TEST_F(PlayerDamageTest, DeathRaisesTheEventOnceHalfASecondOfRealTimeLater)
{
    PlayerBehavior* player = MakePlayer();
    int died = 0;
    player->AddOnPlayerDied([&] { ++died; });

    // 130 against 100 hit points would give -30; the bar has to stop at 0.
    player->TakeDamage(130.0f);
    EXPECT_FLOAT_EQ(Hp(player), 0.0f) << "an overkill stops at exactly zero";
    EXPECT_FALSE(player->healthbar->IsShown());
    EXPECT_EQ(Fake(player)->defeats, 1);
    EXPECT_EQ(Fake(player)->sortingOrder, PlayerBehavior::DEATH_SORTING_ORDER);
    EXPECT_EQ(audio.Count(PlayerBehavior::DEATH_HASH), 1);
    EXPECT_EQ(audio.Count(PlayerBehavior::RECEIVING_DAMAGE_HASH), 0) << "the fatal hit plays the death sound only";
    EXPECT_EQ(vibration.strong, 1);

    // Game time stopped: the event still comes, on real time.
    Engine::Time::Clock::SetTimeScale(0.0f);
    // 28 frames are 0.467 s, just short of the half second; the three after them make 0.517 s,
    // just past it.
    Frames(28);
    EXPECT_EQ(died, 0);
    Frames(3);
    EXPECT_EQ(died, 1);

    // A hit on a dead player must not start a second death. The single flash counted below belongs
    // to the fatal hit.
    player->TakeDamage(10.0f);
    Frames(60);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(Fake(player)->defeats, 1) << "the dead take no more hits";
    EXPECT_EQ(Fake(player)->flashes, 1);
}

TEST_F(PlayerDamageTest, DeathDarkensWithTheReviveSpritesOnRealTime)
{
    PlayerBehavior* player = MakePlayer();
    // Moved off the origin so that the check on the background's place means something: the revive
    // sprites must appear where the player died.
    player->GetTransform()->SetPosition({4.0f, -2.0f, 0.0f});
    auto* background = player->reviveBackgroundSpriteRenderer;
    auto* bottom = player->reviveBottomSpriteRenderer;
    EXPECT_FALSE(background->GetGameObject()->ActiveSelf());

    player->TakeDamage(100.0f);
    Engine::Time::Clock::SetTimeScale(0.0f);
    EXPECT_TRUE(background->GetGameObject()->ActiveSelf());
    EXPECT_EQ(background->GetTransform()->Position().XY(), (Engine::Core::Vector2{4.0f, -2.0f}));
    // About 0.67 s with the game clock stopped, so the fade can only have finished on real time.
    Frames(40);
    EXPECT_NEAR(background->GetColor().a, player->reviveBackgroundAlpha, 1e-4f);
    EXPECT_NEAR(bottom->GetColor().a, player->reviveBottomAlpha, 1e-4f);

    // The time scale is still zero, so the fade out runs on real time as well. At its end the
    // objects are switched off, not just left transparent.
    player->Revive();
    Frames(60);
    EXPECT_NEAR(background->GetColor().a, 0.0f, 1e-4f);
    EXPECT_FALSE(background->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bottom->GetGameObject()->ActiveSelf());
}

TEST_F(PlayerDamageTest, ReviveRefillsOverASecondThenGuardsUntilThreeSeconds)
{
    PlayerBehavior* player = MakePlayer();
    player->TakeDamage(100.0f);
    Frames(40);

    player->Revive();
    EXPECT_EQ(Fake(player)->revives, 1);
    EXPECT_TRUE(player->IsInvincible());
    EXPECT_FALSE(player->IsMovingAlowed());
    EXPECT_TRUE(player->healthbar->IsShown());
    EXPECT_EQ(audio.Count(PlayerBehavior::REVIVE_HASH), 1);
    // Half of the one-second refill. The wide range, 30 to 70, accepts an eased curve as well as a
    // straight one but not a jump to full.
    Frames(30);
    EXPECT_GT(Hp(player), 30.0f);
    EXPECT_LT(Hp(player), 70.0f) << "half-way through the refill";
    player->TakeDamage(50.0f);
    // 62 frames after the revive, 1.03 s. Movement is back here while invincibility goes on, so
    // the two must end separately, at one second and at three.
    Frames(32);
    EXPECT_FLOAT_EQ(Hp(player), 100.0f) << "hits during the revive are ignored";
    EXPECT_TRUE(player->IsMovingAlowed());
    EXPECT_EQ(Fake(player)->sortingOrder, Fernhollow::Gameplay::CharacterTemplates::BODY_SORTING_ORDER)
        << "back above the crowd";
    EXPECT_TRUE(player->healthbar->IsShown()) << "a revive leaves the full bar shown";
    EXPECT_TRUE(player->IsInvincible());

    Frames(120); // past 3 s
    EXPECT_FALSE(player->IsInvincible());
    player->TakeDamage(50.0f);
    EXPECT_FLOAT_EQ(Hp(player), 50.0f);
}

TEST_F(PlayerDamageTest, HitsVibrateAtMostEveryFiftyMillisecondsButAlwaysSound)
{
    PlayerBehavior* player = MakePlayer();
    Frames(6); // past the first 0.05 s of game time
    player->TakeDamage(1.0f);
    // Two hits in the same frame give one vibration but two sounds: the limit applies to the
    // vibration alone.
    player->TakeDamage(1.0f);
    EXPECT_EQ(vibration.light, 1);
    EXPECT_EQ(audio.Count(PlayerBehavior::RECEIVING_DAMAGE_HASH), 2);
    Frames(2); // 0.033 s
    player->TakeDamage(1.0f);
    EXPECT_EQ(vibration.light, 1);
    // Now 0.067 s after the vibration but only 0.033 s after the last hit. It vibrates again, so
    // the gap is measured from the last vibration; measured from the last hit, steady damage could
    // keep it silent.
    Frames(2);
    player->TakeDamage(1.0f);
    EXPECT_EQ(vibration.light, 2);
    // The player passes each of the four hits on to the character. Merging flashes that overlap is
    // left to the character.
    EXPECT_EQ(Fake(player)->flashes, 4);
}

TEST_F(PlayerDamageTest, TouchingEnemyHitsAtOnceThenEveryInterval)
{
    PlayerBehavior* player = MakePlayer();
    auto [enemy, collider] = Make<ContactEnemy>("Enemy", PlayerBehavior::ENEMY_LAYER);
    Frames(6);
    player->CheckTriggerEnter2D(*collider);
    EXPECT_FLOAT_EQ(Hp(player), 90.0f);
    EXPECT_EQ(player->EnemiesInsideCount(), 1u);

    Frames(119); // 1.98 s after the touch
    EXPECT_FLOAT_EQ(Hp(player), 90.0f);
    Frames(3); // more than 2 s
    EXPECT_FLOAT_EQ(Hp(player), 80.0f);
    // 182 frames after the touch, about 3.03 s. The third hit is due only after 4 s, so the value
    // must not have moved.
    Frames(60);
    EXPECT_FLOAT_EQ(Hp(player), 80.0f);

    // The player drops the enemy and unsubscribes from inside this call, as no frame runs before
    // the checks. The event therefore has to cope with a handler that removes itself while being
    // invoked.
    enemy->died.Invoke();
    EXPECT_EQ(player->EnemiesInsideCount(), 0u);
    EXPECT_EQ(enemy->died.Count(), 0u) << "the player let go of the death event";
    Frames(200);
    EXPECT_FLOAT_EQ(Hp(player), 80.0f);
}

TEST_F(PlayerDamageTest, LeavingStopsContactDamage)
{
    PlayerBehavior* player = MakePlayer();
    auto [enemy, collider] = Make<ContactEnemy>("Enemy", PlayerBehavior::ENEMY_LAYER);
    player->CheckTriggerEnter2D(*collider);
    // The touch has already cost 10. Leaving must both clear the list and end the death
    // subscription; 200 frames, 3.33 s, are longer than the two-second interval.
    player->CheckTriggerExit2D(*collider);
    EXPECT_EQ(player->EnemiesInsideCount(), 0u);
    EXPECT_EQ(enemy->died.Count(), 0u);
    Frames(200);
    EXPECT_FLOAT_EQ(Hp(player), 90.0f);
}

TEST_F(PlayerDamageTest, ContactsWhileInvincibleAreNotRecorded)
{
    PlayerBehavior* player = MakePlayer();
    auto [listed, listedCollider] = Make<ContactEnemy>("Listed", PlayerBehavior::ENEMY_LAYER);
    auto [late, lateCollider] = Make<ContactEnemy>("Late", PlayerBehavior::ENEMY_LAYER);
    player->CheckTriggerEnter2D(*listedCollider);
    // The touch left 90 hit points, so this is fatal. The enemy stays listed through the death.
    player->TakeDamage(100.0f);
    Frames(40);
    player->Revive();

    player->CheckTriggerEnter2D(*lateCollider);
    player->CheckTriggerExit2D(*listedCollider);
    EXPECT_EQ(player->EnemiesInsideCount(), 1u) << "the late one is ignored, the listed one stays listed";
    // Its interval came round at 2 s while the player was still invincible
    // (that hit was dropped); the next one, past 4 s, lands.
    Frames(190);
    // 230 frames after the touch, 3.83 s. The guard ended at about 3.67 s, yet nothing has landed,
    // so the dropped hit did restart the interval. Twenty more frames reach 4.17 s and the next
    // hit counts.
    EXPECT_FLOAT_EQ(Hp(player), 100.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(Hp(player), 90.0f);
}

TEST_F(PlayerDamageTest, AnEnemyThatLeftWhileInvincibleAndCameBackIsListedOnceAndOneExitClearsIt)
{
    PlayerBehavior* player = MakePlayer();
    auto [enemy, collider] = Make<ContactEnemy>("Enemy", PlayerBehavior::ENEMY_LAYER);
    player->CheckTriggerEnter2D(*collider);
    player->TakeDamage(100.0f);
    Frames(40);
    player->Revive();
    player->CheckTriggerExit2D(*collider); // ignored: still invincible
    Frames(200); // the guard is over
    // The enemy is still listed, so its interval may have brought a hit by now. Comparing with the
    // value read here keeps the check independent of that.
    const float before = Hp(player);
    // The enemy is already on the list, yet entering must hit at once without adding a second
    // entry or a second subscription. A doubled entry would survive the single exit below and go
    // on hurting the player.
    player->CheckTriggerEnter2D(*collider);
    EXPECT_FLOAT_EQ(Hp(player), before - 10.0f) << "coming back is a new touch";
    EXPECT_EQ(player->EnemiesInsideCount(), 1u) << "touching again, not twice";
    EXPECT_EQ(enemy->died.Count(), 1u) << "one death subscription";

    player->CheckTriggerExit2D(*collider);
    EXPECT_EQ(player->EnemiesInsideCount(), 0u);
    EXPECT_EQ(enemy->died.Count(), 0u);
    // Nothing is left to hurt the player from afar.
    Frames(300);
    EXPECT_FLOAT_EQ(Hp(player), before - 10.0f);
}

TEST_F(PlayerDamageTest, EnemyProjectilesDealTheirDamageAndOtherLayersAreNotEnemies)
{
    PlayerBehavior* player = MakePlayer();
    auto [bolt, boltCollider] = Make<EnemyBolt>("Bolt", 9);
    player->CheckTriggerEnter2D(*boltCollider);
    EXPECT_FLOAT_EQ(Hp(player), 93.0f);

    // The right component on the wrong layer: the layer decides whether a collider counts as an
    // enemy, so there is neither damage nor an entry in the list.
    auto [stray, strayCollider] = Make<ContactEnemy>("Not an enemy layer", 3);
    player->CheckTriggerEnter2D(*strayCollider);
    EXPECT_FLOAT_EQ(Hp(player), 93.0f);
    EXPECT_EQ(player->EnemiesInsideCount(), 0u);
}

TEST_F(PlayerDamageTest, AnEnemyColliderReachesThePlayerThroughPhysics)
{
    PlayerBehavior* player = MakePlayer();
    player->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
    // Placed 0.3 above the player with a radius of 0.3, so the circle just reaches the player's
    // position and overlaps any trigger around it.
    auto [enemy, collider] = Make<ContactEnemy>("Enemy", PlayerBehavior::ENEMY_LAYER, {1.0f, 1.3f, 0.0f});
    enemy->GetGameObject()->AddComponent<Engine::Physics2D::Rigidbody2D>()->SetBodyType(
        Engine::Physics2D::RigidbodyType2D::Kinematic);
    collider->SetRadius(0.3f);
    Frames(3);
    EXPECT_FLOAT_EQ(Hp(player), 90.0f);
    EXPECT_EQ(player->EnemiesInsideCount(), 1u);

    // Seven units away, well clear of the player, so the exit too must arrive through physics.
    enemy->GetTransform()->SetPosition({8.0f, 1.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(player->EnemiesInsideCount(), 0u);
}

} // namespace
