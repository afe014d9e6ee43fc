/*
 * Checks how enemies take damage, die, get pushed, carry effects and walk, by spawning real ones,
 * advancing the game a few frames or seconds and reading their state back. Most tests hold the
 * enemy still through the fixture class below, so that movement does not blur the result; the
 * walking tests spawn it directly. The spawner, the content database, the player and the recorded
 * sounds and damage numbers come from the shared fixture. Enemies are pooled, so several tests
 * also check that nothing from one life leaks into the next. Sixty frames make one second, which
 * is what the distances and waits below are worked out from.
 */
#include "EnemyTestSupport.h"

#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/abilities/projectiles/ProjectileBehavior.h"
#include "game/gameplay/combat/Effect.h"
#include "game/gameplay/enemies/EnemyData.h"

#include <algorithm>
#include <utility>

namespace EnemyTesting {
namespace {

using Engine::Core::Color;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::Material;
using Fernhollow::Abilities::Effect;
using Fernhollow::Abilities::EffectType;
using Fernhollow::Enemy::EnemyBehavior;
using Fernhollow::Enemy::EnemyType;
using Fernhollow::Enemy::WaveOverride;

// Reads the enemy's private effects material, whichever material its renderer is drawing at that
// moment.
Color Overlay(const EnemyBehavior* e) { return e->EffectsMaterial()->GetColor(Material::OverlayId()); }
float Dissolve(const EnemyBehavior* e) { return e->EffectsMaterial()->GetFloat(Material::DissolveId()); }
Vector2 Position(const EnemyBehavior* e) { return e->GetTransform()->Position().XY(); }

class EnemyBehaviorTest : public EnemyFixture {
protected:
    // An enemy that stands still where it is put.
    EnemyBehavior* Still(EnemyType type = EnemyType::Slime, Vector2 at = {3.0f, 0.0f})
    {
        EnemyBehavior* e = SpawnAt(type, at);
        // A spawned enemy starts out walking, so it has to be stopped after the spawn and again
        // for each new life.
        e->SetIsMoving(false);
        return e;
    }
};

TEST_F(EnemyBehaviorTest, DamageLowersHitPointsReportsThemAndFlashesTheOverlay)
{
    EnemyBehavior* e = Still();
    const float max = e->MaxHP();
    std::vector<std::pair<float, float>> reports;
    e->onHealthChanged.Subscribe([&](float hp, float maxHP) { reports.emplace_back(hp, maxHP); });

    e->TakeDamage(2.0f);
    EXPECT_FLOAT_EQ(e->HP(), max - 2.0f);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].first, max - 2.0f);
    EXPECT_FLOAT_EQ(reports[0].second, max);

    // The private material is drawn while the flash runs.
    EXPECT_EQ(e->spriteRenderer->SharedMaterial(), e->EffectsMaterial());
    EXPECT_NE(e->EffectsMaterial(), e->SharedMaterial());
    EXPECT_TRUE(e->IsFlashing());
    float peak = 0.0f;
    // The flash rises and falls within these 12 frames, 0.2 s, so the highest alpha is collected
    // along the way; the last frame alone would show nothing.
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        peak = std::max(peak, Overlay(e).a);
    }
    EXPECT_GT(peak, 0.9f) << "the overlay reaches the hit colour";
    // The flash fades through alpha only: the hit colour's red is still in the material after the
    // alpha has returned to zero.
    EXPECT_FLOAT_EQ(Overlay(e).r, e->hitColor.r);
    EXPECT_FALSE(e->IsFlashing());
    EXPECT_NEAR(Overlay(e).a, 0.0f, 1e-4f);
    EXPECT_EQ(e->spriteRenderer->SharedMaterial(), e->SharedMaterial()) << "the shared material is back";
}

TEST_F(EnemyBehaviorTest, HitSquashesAndTheScaleComesBack)
{
    EnemyBehavior* e = Still();
    e->TakeDamage(1.0f);
    EXPECT_TRUE(e->IsSquashing());
    Frames(4);
    const Vector3 squashed = e->GetTransform()->LocalScale();
    // The sign of the x scale holds the facing, so only its size is compared. A squash narrows x
    // while it stretches y.
    EXPECT_LT(std::fabs(squashed.x), 1.0f);
    EXPECT_GT(squashed.y, 1.0f);
    EXPECT_LE(squashed.y, 1.0f + e->hitScaleAmount + 1e-4f);
    Seconds(0.2);
    EXPECT_FALSE(e->IsSquashing());
    const Vector3 back = e->GetTransform()->LocalScale();
    EXPECT_FLOAT_EQ(std::fabs(back.x), 1.0f);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
}

TEST_F(EnemyBehaviorTest, DiesOnceAtZeroDissolvesAndGoesBackToItsPoolFresh)
{
    EnemyBehavior* e = Still();
    const float shadowAlpha = e->shadowSprite->GetColor().a;
    int died = 0;
    e->onEnemyDied.Subscribe([&](EnemyBehavior* dead) {
        ++died;
        EXPECT_EQ(dead, e);
    });

    e->TakeDamage(e->MaxHP());
    // Lands in the same frame as the killing blow, while the object is still active, so the
    // enemy's own state has to turn it away.
    e->TakeDamage(5.0f);
    EXPECT_EQ(died, 1) << "hits on a dead enemy are ignored";
    EXPECT_FALSE(e->IsAlive());
    EXPECT_FALSE(e->enemyCollider->Enabled());
    // The spawner stops counting an enemy at its death, not when the object returns to the pool,
    // so a dissolving body takes no place in the crowd.
    EXPECT_EQ(spawner->EnemiesCount(), 0u);
    EXPECT_TRUE(e->GetGameObject()->ActiveSelf()) << "it dissolves first";

    Seconds(0.3);
    EXPECT_GT(Dissolve(e), 0.05f);
    EXPECT_LT(Dissolve(e), 1.0f);
    EXPECT_LT(e->shadowSprite->GetColor().a, shadowAlpha);
    EXPECT_EQ(e->spriteRenderer->SharedMaterial(), e->EffectsMaterial());

    // Together with the 0.3 s above this makes 0.65 s after the death, when the dissolve is over
    // and the object has been put away.
    Seconds(0.35);
    EXPECT_FALSE(e->GetGameObject()->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(e->spriteRenderer->SharedMaterial(), e->SharedMaterial());
    EXPECT_FLOAT_EQ(Dissolve(e), 0.0f);
    EXPECT_FLOAT_EQ(Overlay(e).a, 0.0f);

    // The next of its kind is the same object, started over.
    EnemyBehavior* again = SpawnAt(EnemyType::Slime, {1.0f, 1.0f});
    // Getting the same object back is what gives the checks below their worth: they show that the
    // spawn resets hit points, collider, shadow and movement, which the first life had changed.
    EXPECT_EQ(again, e);
    EXPECT_TRUE(again->IsAlive());
    EXPECT_FLOAT_EQ(again->HP(), again->MaxHP());
    EXPECT_TRUE(again->enemyCollider->Enabled());
    EXPECT_FLOAT_EQ(again->shadowSprite->GetColor().a, shadowAlpha);
    EXPECT_TRUE(again->IsMoving());
    // The first life's dissolve is over and cannot put the new one away.
    Seconds(1.0);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
}

TEST_F(EnemyBehaviorTest, ABulkKillOfADissolvingEnemyStartsTheDissolveOverAndPutsItAwayOnce)
{
    EnemyBehavior* e = Still();
    e->TakeDamage(e->MaxHP());
    // Late in the first dissolve but not past its end, so that Kill meets an enemy that is dead
    // and still visible.
    Seconds(0.4);
    ASSERT_TRUE(e->GetGameObject()->ActiveSelf());
    e->Kill();
    // This is 0.6 s after the first blow but only 0.2 s after Kill. Had the first dissolve kept
    // running, it would have put the object away by now.
    Seconds(0.2);
    EXPECT_TRUE(e->GetGameObject()->ActiveSelf()) << "the first dissolve no longer ends it";
    EXPECT_LT(Dissolve(e), 1.0f);
    Seconds(0.4);
    EXPECT_FALSE(e->GetGameObject()->ActiveSelf());
}

TEST_F(EnemyBehaviorTest, DeathRaisesTheEventExactlyOnceThroughDamage)
{
    EnemyBehavior* e = Still();
    int died = 0;
    e->onEnemyDied.Subscribe([&](EnemyBehavior*) { ++died; });
    // Each hit takes 60% of the maximum: the first leaves 40%, the second kills, and the third
    // meets a dead enemy.
    e->TakeDamage(e->MaxHP() * 0.6f);
    e->TakeDamage(e->MaxHP() * 0.6f);
    e->TakeDamage(e->MaxHP() * 0.6f);
    // Long enough for the dissolve to finish, so an event raised by the return to the pool would
    // be counted too.
    Seconds(1.0);
    EXPECT_EQ(died, 1);
}

TEST_F(EnemyBehaviorTest, DyingFromAHitFlashesButAKillGoesStraightToTheDissolveColour)
{
    EnemyBehavior* hit = Still(EnemyType::Slime, {3.0f, 0.0f});
    EnemyBehavior* killed = Still(EnemyType::Bat, {-3.0f, 0.0f});
    hit->TakeDamage(hit->MaxHP() + 1.0f);
    killed->Kill();
    const Color dissolveColor = content.dissolveSettings->DissolveColor();
    float hitPeakRed = 0.0f;
    float killedPeakRed = 0.0f;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        // Red times alpha is the red that actually shows, so a strong colour at zero alpha does
        // not count as a flash.
        hitPeakRed = std::max(hitPeakRed, Overlay(hit).r * Overlay(hit).a);
        killedPeakRed = std::max(killedPeakRed, Overlay(killed).r * Overlay(killed).a);
    }
    EXPECT_GT(hitPeakRed, 0.8f) << "a white flash before the dissolve";
    // Alpha is at most 1, so the dissolve colour alone cannot push the product above its own red.
    // A larger value would have to come from the flash.
    EXPECT_LE(killedPeakRed, dissolveColor.r + 1e-3f) << "no flash on a kill";
    Seconds(0.5);
    EXPECT_FALSE(hit->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(killed->GetGameObject()->ActiveSelf());
}

TEST_F(EnemyBehaviorTest, KickBackPushesAwayFromThePointWithTheBodyOffMeanwhile)
{
    EnemyBehavior* e = Still(EnemyType::Slime, {2.0f, 1.0f});
    const Vector2 start = Position(e);
    // The point lies one unit straight below the enemy, so the push goes straight up: x must stay
    // and y must grow by the whole distance.
    e->KickBack({2.0f, 0.0f});
    EXPECT_FALSE(e->rb->Simulated());
    EXPECT_TRUE(e->IsKickedBack());
    // Several frames in the air, most of the way after the first few.
    Seconds(0.05);
    EXPECT_TRUE(e->IsKickedBack());
    const float early = Position(e).y - start.y;
    // The two bounds rule out both a jump to the end in one step and a push that has hardly begun.
    EXPECT_GT(early, 0.3f * EnemyBehavior::KICK_BACK_DISTANCE);
    EXPECT_LT(early, 0.95f * EnemyBehavior::KICK_BACK_DISTANCE);
    // A full duration on top of the 0.05 s already passed, so the push is certainly over.
    Seconds(EnemyBehavior::KICK_BACK_DURATION);
    EXPECT_FALSE(e->IsKickedBack());
    EXPECT_TRUE(e->rb->Simulated());
    const Vector2 end = Position(e);
    EXPECT_NEAR(end.x, start.x, 1e-3f);
    EXPECT_NEAR(end.y - start.y, EnemyBehavior::KICK_BACK_DISTANCE, 0.02f);

    // From its own spot there is no direction to go.
    const Vector2 here = Position(e);
    // The difference between the two points is zero here and has no direction. The enemy must stay
    // put and not be thrown somewhere by a failed normalisation.
    e->KickBack(here);
    Seconds(EnemyBehavior::KICK_BACK_DURATION + 0.05);
    EXPECT_NEAR((Position(e) - here).Magnitude(), 0.0f, 0.02f);
}

// The recoil reads: the body tips the way it is pushed (a positive angle
// turns it left) and stands upright again when it lands.
TEST_F(EnemyBehaviorTest, AKnockedBackEnemyTipsAwayFromTheHitAndRightsItself)
{
    for (const float side : {-1.0f, 1.0f}) {
        EnemyBehavior* e = Still(EnemyType::Slime, {2.0f * side, 1.0f});
        // The hit comes from the same height, so the push is purely sideways, to the right for
        // side 1 and to the left for side -1.
        e->KickBack({0.0f, 1.0f});
        Seconds(0.03);
        const float tipped = e->GetTransform()->LocalRotation();
        // Multiplying by the side folds both cases into one check. Pushed right, the angle is
        // negative and -tipped * 1 is positive; pushed left, the angle is positive and -tipped *
        // -1 is positive again.
        EXPECT_GT(-tipped * side, 0.5f * EnemyBehavior::KICK_BACK_LEAN) << "pushed towards " << side;
        Seconds(EnemyBehavior::KICK_BACK_DURATION);
        EXPECT_NEAR(e->GetTransform()->LocalRotation(), 0.0f, 1e-3f);
        // A hit cut short by death leaves nothing tipped for the next life.
        e->KickBack({0.0f, 1.0f});
        Seconds(0.03);
        e->Kill();
        // Read without a frame in between: Kill itself must set the angle to exactly zero, not
        // leave it to a later update.
        EXPECT_EQ(e->GetTransform()->LocalRotation(), 0.0f);
    }
}
TEST_F(EnemyBehaviorTest, WalksStraightAtThePlayerOrItsCustomPoint)
{
    EnemyBehavior* e = SpawnAt(EnemyType::Slime, {6.0f, 8.0f});
    e->SetSpeed(2.0f);
    Frames(60);
    // The start (6, 8) is 10 units from the player at the origin. One second at speed 2 leaves 8,
    // at about (4.8, 6.4), which keeps the ratio 0.75.
    EXPECT_NEAR(Position(e).Magnitude(), 10.0f - 2.0f, 0.05f);
    EXPECT_NEAR(Position(e).x / Position(e).y, 6.0f / 8.0f, 1e-2f) << "straight along the line to the player";

    e->SetIsMovingToCustomPoint(true);
    // The point is straight below the enemy, so x must hold while half a second at speed 2 covers
    // one unit of y.
    e->SetCustomPoint({Position(e).x, -20.0f});
    const Vector2 before = Position(e);
    Frames(30);
    EXPECT_NEAR(Position(e).x, before.x, 0.02f);
    EXPECT_NEAR(before.y - Position(e).y, 1.0f, 0.05f);

    e->SetIsMoving(false);
    const Vector2 stopped = Position(e);
    Frames(30);
    EXPECT_NEAR((Position(e) - stopped).Magnitude(), 0.0f, 0.02f);
}

TEST_F(EnemyBehaviorTest, SpeedEffectsMultiplyCountOnceAndApplyTheirCurrentModifier)
{
    // Far enough out that the walk, about 4.5 units over the whole test, never reaches the player.
    EnemyBehavior* e = SpawnAt(EnemyType::Slime, {40.0f, 0.0f});
    e->SetSpeed(2.0f);
    auto slow = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    // Equal in value to the first but a separate object. Effects are told apart by identity, so
    // this one counts on its own while the first, added twice, counts once.
    auto slower = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    const auto travelled = [&](int frames) {
        const float x = Position(e).x;
        Frames(frames);
        // The enemy walks towards smaller x, so start minus end gives a positive distance.
        return x - Position(e).x;
    };

    e->AddEffect(slow);
    e->AddEffect(slow);
    EXPECT_EQ(e->AppliedEffects(EffectType::Speed).size(), 1u);
    EXPECT_NEAR(travelled(60), 1.0f, 0.03f);
    e->AddEffects({slower});
    // Both effects multiply: 2 * 0.5 * 0.5 gives 0.5 units in a second.
    EXPECT_NEAR(travelled(60), 0.5f, 0.03f);
    slow->SetModifier(1.0f); // the ability levelled its effect: every holder sees it at once
    // The first effect now leaves the speed alone, and 2 * 1 * 0.5 gives 1 unit.
    EXPECT_NEAR(travelled(60), 1.0f, 0.03f);
    e->RemoveEffect(slower);
    // Removing an effect that is no longer held must change nothing. With only the neutral first
    // effect left, the full speed of 2 is back.
    e->RemoveEffect(slower);
    EXPECT_NEAR(travelled(60), 2.0f, 0.03f);
}

TEST_F(EnemyBehaviorTest, DamageEffectsScaleContactDamageAndEndWithTheLife)
{
    EnemyBehavior* e = Still();
    const float base = e->GetDamage();
    auto rage = std::make_shared<Effect>(EffectType::Damage, 1.5f);
    auto fury = std::make_shared<Effect>(EffectType::Damage, 2.0f);
    e->AddEffect(rage);
    EXPECT_FLOAT_EQ(e->GetDamage(), base * 1.5f);
    e->AddEffect(fury);
    // The factors multiply and do not add up: 1.5 * 2 gives 3 times the base, where adding the two
    // bonuses would give 2.5.
    EXPECT_FLOAT_EQ(e->GetDamage(), base * 3.0f);
    e->AddEffect(std::make_shared<Effect>(EffectType::Speed, 0.1f));
    EXPECT_FLOAT_EQ(e->GetDamage(), base * 3.0f) << "speed effects leave damage alone";
    e->RemoveEffect(rage);
    EXPECT_FLOAT_EQ(e->GetDamage(), base * 2.0f);

    // The effects must be gone at the death itself, before the dissolve ends, or the pooled object
    // would carry them on.
    e->Kill();
    EXPECT_TRUE(e->AppliedEffects(EffectType::Damage).empty());
    EXPECT_TRUE(e->AppliedEffects(EffectType::Speed).empty());
}

// One row of the table below: the stage's multipliers and the wave's override go in, the expected
// numbers come out. Each flag says whether its number is final or still has to be multiplied by
// the enemy data.
struct ScalingCase {
    const char* name;
    float stageHP;
    float stageDamage;
    WaveOverride waveOverride;
    // Expected, as factors of the kind's authored hp / damage / speed, or absolute when flagged.
    float hp;
    bool hpAbsolute;
    float damage;
    bool damageAbsolute;
    float speed;
    bool speedAbsolute;
};

// Zero or less means that the value is not overridden and its flag stays off, so Override(50, 0,
// 0) touches the hit points alone.
WaveOverride Override(float hp, float damage, float speed)
{
    WaveOverride o;
    if (hp > 0.0f) {
        o.useHPOverride = true;
        o.hpOverride = hp;
    }
    if (damage > 0.0f) {
        o.useDamageOverride = true;
        o.damageOverride = damage;
    }
    if (speed > 0.0f) {
        o.useSpeedOverride = true;
        o.speedOverride = speed;
    }
    return o;
}

TEST_F(EnemyBehaviorTest, StageMultipliersAndWaveOverridesSetTheNumbers)
{
    // The overrides do not behave alike. Hit points of 50 on a stage that doubles them stay 50,
    // while a damage of 5 on a stage that doubles damage becomes 10.
    const ScalingCase cases[] = {
        {"plain", 1.0f, 1.0f, {}, 1.0f, false, 1.0f, false, 1.0f, false},
        {"stage scales hp and damage", 2.0f, 1.5f, {}, 2.0f, false, 1.5f, false, 1.0f, false},
        {"hp override replaces the scaled hp", 2.0f, 1.0f, Override(50.0f, 0.0f, 0.0f), 50.0f, true, 1.0f, false, 1.0f,
         false},
        {"damage override is still scaled", 1.0f, 2.0f, Override(0.0f, 5.0f, 0.0f), 1.0f, false, 10.0f, true, 1.0f,
         false},
        {"speed override", 0.5f, 1.0f, Override(0.0f, 0.0f, 3.0f), 0.5f, false, 1.0f, false, 3.0f, true},
    };
    const auto* data = content.database->GetEnemyData(EnemyType::Bat);
    ASSERT_NE(data, nullptr);
    for (const ScalingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The stage has to be set before the spawn, because each case reads its multipliers
        // through a newly spawned enemy.
        Fernhollow::StageController::SetStage(TestSupport::StageWithMultipliers(c.stageHP, c.stageDamage));
        spawner->Spawn(EnemyType::Bat, std::make_shared<const WaveOverride>(c.waveOverride), false, 1, {});
        // The newest enemy is the last in the spawner's list; those of the earlier cases are still
        // alive in front of it.
        EnemyBehavior* e = spawner->Enemies().back().Get();
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->MaxHP(), c.hpAbsolute ? c.hp : c.hp * data->hp);
        EXPECT_FLOAT_EQ(e->HP(), e->MaxHP());
        EXPECT_FLOAT_EQ(e->GetDamage(), c.damageAbsolute ? c.damage : c.damage * data->damage);
        EXPECT_FLOAT_EQ(e->Speed(), c.speedAbsolute ? c.speed : c.speed * data->speed);
    }
}

TEST_F(EnemyBehaviorTest, DamageNumbersAreMergedOverAFifthOfASecond)
{
    EnemyBehavior* e = Still(EnemyType::Slime, {2.0f, 1.0f});
    // Enough hit points to outlive every hit below, so that no death gets mixed up with the
    // numbers.
    e->SetHP(1000.0f);

    // After a quiet spell, hits of 0.3: the fourth makes the first number (1 from 1.2).
    for (int i = 0; i < 3; ++i) {
        e->TakeDamage(0.3f);
        Frames(1);
    }
    // Three hits add up to 0.9, which is not enough for a number.
    EXPECT_TRUE(Texts().empty());
    e->TakeDamage(0.3f);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "1");
    // A number appears up to 0.1 to either side of the enemy and up to 0.1 above it, but not
    // below.
    EXPECT_GE(Texts()[0].position.x, 2.0f - 0.1f);
    EXPECT_LE(Texts()[0].position.x, 2.0f + 0.1f);
    EXPECT_GE(Texts()[0].position.y, 1.0f);
    EXPECT_LE(Texts()[0].position.y, 1.0f + 0.1f);

    // The hits of the next 0.2 s go into the next number.
    int hits = 0;
    const double shown = Engine::Time::Clock::UnscaledNow();
    while (Engine::Time::Clock::UnscaledNow() - shown <= 0.2) {
        Frames(1);
        // The time is checked again after the frame, so that the frame which crosses 0.2 s adds no
        // hit. Otherwise that hit would already bring out the second number inside the loop.
        if (Engine::Time::Clock::UnscaledNow() - shown <= 0.2) {
            e->TakeDamage(1.0f);
            ++hits;
        }
    }
    EXPECT_EQ(Texts().size(), 1u);
    // The first hit after the window brings out the number, which holds this hit and all those
    // gathered before it, hence hits + 1.
    e->TakeDamage(1.0f);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].text, std::to_string(hits + 1));
}

TEST_F(EnemyBehaviorTest, ASmallHitAloneShowsNothingAndHalvesRoundToEven)
{
    EnemyBehavior* e = Still();
    e->SetHP(1000.0f);
    e->TakeDamage(0.5f);
    Seconds(0.5);
    EXPECT_TRUE(Texts().empty()) << "0.5 waits for more";
    // The waiting 0.5 is added in, and 2.5 lies halfway between 2 and 3. Rounding to even gives 2,
    // where rounding halves up would give 3.
    e->TakeDamage(2.0f); // 2.5 in all
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "2");
    // Longer than the 0.2 s in which hits are gathered, so the next hit shows its number at once.
    Seconds(0.3);
    e->TakeDamage(3.5f);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].text, "4");
    Seconds(0.3);
    // Comes to 123356, which a float holds exactly. It is far more than the hit points left, yet
    // the number tells the whole blow, not what was left to take.
    e->TakeDamage(123456.0f - 1000.0f + 900.0f); // plain digits for big numbers
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_EQ(Texts()[2].text, "123356");
}

TEST_F(EnemyBehaviorTest, OneHitSoundPerFrameAndAtMostOnePerEnemyInAFifthOfASecond)
{
    EnemyBehavior* a = Still(EnemyType::Slime, {2.0f, 0.0f});
    EnemyBehavior* b = Still(EnemyType::Slime, {-2.0f, 0.0f});
    a->SetHP(1000.0f);
    b->SetHP(1000.0f);
    a->TakeDamage(1.0f);
    b->TakeDamage(1.0f);
    // Both hits fall in one frame and make a single sound, even though they strike different
    // enemies.
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0], Fernhollow::Save::NameHash("Hit"));
    Frames(1);
    b->TakeDamage(1.0f);
    // The second enemy's silent hit in the first frame did not start its own wait, or this one
    // would be too soon as well.
    EXPECT_EQ(audio.played.size(), 2u) << "another frame, another enemy";
    Frames(1);
    a->TakeDamage(1.0f);
    EXPECT_EQ(audio.played.size(), 2u) << "too soon for the same enemy";
    // Past the 0.2 s for which an enemy stays quiet after its last hit sound.
    Seconds(0.25);
    a->TakeDamage(1.0f);
    EXPECT_EQ(audio.played.size(), 3u);
}

TEST_F(EnemyBehaviorTest, AKillingBlowPlaysTheDeathSoundAfterTheHit)
{
    EnemyBehavior* e = Still(EnemyType::Slime, {2.0f, 0.0f});
    e->SetHP(5.0f);
    e->TakeDamage(1.0f);
    ASSERT_EQ(audio.played.size(), 1u);
    // Without this wait the killing blow would come too soon after the first hit to play the hit
    // sound, and two sounds would be recorded, not three.
    Seconds(0.25);
    e->TakeDamage(10.0f);
    // The hit and the death sound come from the same blow in the same frame, so the limit of one
    // hit sound per frame does not hold back the death sound.
    ASSERT_EQ(audio.played.size(), 3u);
    EXPECT_EQ(audio.played[1], Fernhollow::Save::NameHash("Hit"));
    EXPECT_EQ(audio.played[2], Fernhollow::Save::NameHash("Enemy Death"));
}

TEST_F(EnemyBehaviorTest, TurnsToFaceWhereItWalksButNotWhenGoingStraightUpOrDown)
{
    EnemyBehavior* right = SpawnAt(EnemyType::Bat, {5.0f, 0.0f});
    EnemyBehavior* above = SpawnAt(EnemyType::Bat, {0.0f, 5.0f});
    // A new enemy faces right whatever side it stands on; it turns with its first step, not with
    // the spawn.
    EXPECT_GT(right->GetTransform()->LocalScale().x, 0.0f);
    Frames(1);
    EXPECT_LT(right->GetTransform()->LocalScale().x, 0.0f) << "walking left faces left";
    Frames(30);
    EXPECT_GT(above->GetTransform()->LocalScale().x, 0.0f) << "straight down never flips";
}

TEST_F(EnemyBehaviorTest, FacingFlipsAtMostEveryTenthOfASecond)
{
    EnemyBehavior* e = SpawnAt(EnemyType::Bat, {0.0f, 0.0f});
    e->SetIsMovingToCustomPoint(true);
    std::vector<int> flips;
    float last = e->GetTransform()->LocalScale().x;
    for (int frame = 0; frame < 60; ++frame) {
        const Vector2 p = Position(e);
        // The target jumps from one side of the enemy to the other in each frame, so it wants to
        // turn far more often than it may.
        e->SetCustomPoint({p.x + (frame % 2 == 0 ? -1.0f : 1.0f), p.y});
        Frames(1);
        const float x = e->GetTransform()->LocalScale().x;
        // A flip is a change in the sign of the x scale; its size can change for other reasons,
        // such as a squash.
        if ((x < 0.0f) != (last < 0.0f)) {
            flips.push_back(frame);
        }
        last = x;
    }
    // With fewer than two flips the loop below would compare nothing and pass, so enough of them
    // are asked for first.
    ASSERT_GE(flips.size(), 5u) << "it keeps turning";
    for (std::size_t i = 1; i < flips.size(); ++i) {
        // Six frames are a tenth of a second.
        EXPECT_GE(flips[i] - flips[i - 1], 6) << "flip " << i;
    }
}

TEST_F(EnemyBehaviorTest, PlayerProjectileTriggerHurtsPushesAndHandsOverItsEffects)
{
    EnemyBehavior* e = Still(EnemyType::Slime, {3.0f, 0.0f});
    const float hp = e->HP();
    player->RecalculateDamage(2.0f);
    const float damage = player->Damage();
    ASSERT_GT(damage, 0.0f);

    auto slow = std::make_shared<Effect>(EffectType::Speed, 0.5f);
    Engine::Core::GameObject* shot = Engine::Core::GameObject::Create("Shot");
    auto* projectile = shot->AddComponent<Fernhollow::Abilities::ProjectileBehavior>();
    // The fields are filled in after Init, so nothing that Init sets up can overwrite them.
    projectile->Init();
    projectile->DamageMultiplier = 1.5f;
    projectile->KickBack = true;
    projectile->Effects = {slow};
    auto* trigger = shot->AddComponent<Engine::Physics2D::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.3f);
    const Vector2 centre = e->Center();
    // Placed on the centre of the enemy's collider, not on its position, which may lie apart from
    // it, so the two overlap from the first physics step.
    shot->GetTransform()->SetPosition({centre.x, centre.y, 0.0f});

    Frames(3); // a physics step and its trigger callbacks
    // The projectile's multiplier comes on top of the player's damage. The trigger stays on the
    // enemy for all three frames, so this also shows that the hit counts once.
    EXPECT_FLOAT_EQ(e->HP(), hp - damage * 1.5f);
    EXPECT_TRUE(e->IsKickedBack());
    ASSERT_EQ(e->AppliedEffects(EffectType::Speed).size(), 1u);
    // The very same object is handed over, not a copy, so a later change of its modifier reaches
    // the enemy as well.
    EXPECT_EQ(e->AppliedEffects(EffectType::Speed)[0], slow);
}

TEST_F(EnemyBehaviorTest, CenterIsTheMiddleOfItsCollider)
{
    EnemyBehavior* e = Still(EnemyType::Bat, {2.0f, -1.0f});
    const auto& visual = content.database->GetEnemyData(EnemyType::Bat)->visual;
    // The collider's offset from the enemy's position is authored per kind, so the expected centre
    // is taken from the data and not from fixed numbers.
    EXPECT_NEAR(e->Center().x, 2.0f + visual.colliderOffset.x, 1e-4f);
    EXPECT_NEAR(e->Center().y, -1.0f + visual.colliderOffset.y, 1e-4f);
}

// A crowd's members differ in shade and size within small bounds, each one
// from the spawn before it, and the size grows about the feet.
TEST_F(EnemyBehaviorTest, CrowdMembersVaryInShadeAndSizeAboutTheirFeet)
{
    std::vector<EnemyBehavior*> crowd;
    for (int i = 0; i < 12; ++i) {
        // All twelve stay alive together, half a unit apart from x = -3 to x = 2.5, so each one is
        // a separate object and none is reused from the pool.
        crowd.push_back(Still(EnemyType::Pumpkin, {-3.0f + 0.5f * static_cast<float>(i), 2.0f}));
    }
    // The start values lie at or beyond what the looks can reach, so the first enemy already
    // replaces the two sizes.
    float darkest = 1.0f, smallest = 2.0f, largest = 0.0f;
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const EnemyBehavior* e = crowd[i];
        const Engine::Core::Color shown = e->spriteRenderer->GetColor();
        EXPECT_FLOAT_EQ(shown.r, e->LookShade().r);
        EXPECT_FLOAT_EQ(shown.a, 1.0f);
        EXPECT_GE(shown.r, 1.0f - EnemyBehavior::LOOK_SHADE_RANGE - 1e-4f);
        EXPECT_NEAR(e->LookSize(), 1.0f, EnemyBehavior::LOOK_SIZE_RANGE + 1e-4f);
        EXPECT_FLOAT_EQ(e->spriteRenderer->GetTransform()->LocalScale().x, e->LookSize());
        darkest = std::min(darkest, shown.r);
        smallest = std::min(smallest, e->LookSize());
        largest = std::max(largest, e->LookSize());
        if (i > 0) {
            const float shadeStep = std::fabs(shown.r - crowd[i - 1]->LookShade().r);
            const float sizeStep = std::fabs(e->LookSize() - crowd[i - 1]->LookSize());
            // The two steps are added up: neighbours may share nearly the same shade as long as
            // their sizes differ, or the other way round.
            EXPECT_GT(shadeStep + sizeStep, 0.03f) << "spawn " << i << " looks like the one before";
        }
    }
    EXPECT_LT(darkest, 1.0f - 0.5f * EnemyBehavior::LOOK_SHADE_RANGE);
    // Sizes may lie one range below or above 1, so the widest possible spread is two ranges; the
    // crowd must use more than half of it.
    EXPECT_GT(largest - smallest, EnemyBehavior::LOOK_SIZE_RANGE);
    // The sprite's bottom edge stays where the unscaled one was: on the feet.
    for (const EnemyBehavior* e : crowd) {
        const Engine::Render::SpriteRenderer* body = e->spriteRenderer;
        // Half the scaled height below the sprite's centre. For a height of 1 and a size of 1.1
        // the centre has to sit at 0.55; left at 0.5, the feet would sink to -0.05.
        const float bottom = body->GetTransform()->LocalPosition().y - 0.5f * body->Size().y * e->LookSize();
        EXPECT_NEAR(bottom, 0.0f, 1e-4f);
    }
}

} // namespace
} // namespace EnemyTesting
