/*
 * Checks the enemy spawner: pool sizes, the cap, where enemies appear, the lookups by distance and
 * visibility, deaths with their drops and counters, and the return of stragglers. The tests drive
 * the real spawner from the fixture and read the results from its enemy list and from the
 * recording drop manager in the stage registry. Cameras, fences and fields are added by the tests
 * that need them, before the spawn that consults them. Several tests index the spawner's list
 * directly and so depend on new enemies being appended and dead ones removed at once.
 */
#include "EnemyTestSupport.h"
#include "support/FieldDoubles.h"
#include "support/GameStatics.h"

#include "engine/core/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDeviceConfig.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/gameplay/enemies/EnemyData.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/save/StageSave.h"

#include <algorithm>
#include <map>
#include <set>

namespace EnemyTesting {
namespace {

using Engine::Core::GameObject;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Fernhollow::Drops::DropType;
using Fernhollow::Enemy::EnemiesSpawner;
using Fernhollow::Enemy::EnemyBehavior;
using Fernhollow::Enemy::EnemyDropData;
using Fernhollow::Enemy::EnemyType;
using Fernhollow::Enemy::WaveOverride;

using Dropped = TestSupport::RecordingDrops::Dropped;

Vector2 Position(const EnemyBehavior* e) { return e->GetTransform()->Position().XY(); }

// Builds an override that replaces the drop list and leaves the other values at their defaults. It
// is shared and const, so one override can serve a whole batch of enemies.
std::shared_ptr<const WaveOverride> Drops(std::vector<EnemyDropData> drops)
{
    WaveOverride o;
    o.useDropOverride = true;
    o.dropOverride = std::move(drops);
    return std::make_shared<const WaveOverride>(std::move(o));
}

// Adds a camera, standing enemies and a boss to the enemy world. The callback handed over with
// each boss counts into bossCallbacks.
class SpawnerTest : public EnemyFixture {
protected:
    // Forwards to the base setup. The view and ring test calls SetUp and TearDown itself for each
    // camera case, so both must stand being run again within one test.
    void SetUp() override { EnemyFixture::SetUp(); }

    // A camera of half height 5 (16:9 view) at the origin; with or without the game's camera manager.
    void MakeCamera(bool withManager)
    {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->AddComponent<Engine::Render::Camera>()->SetOrthographicSize(5.0f);
        if (withManager) {
            // Without a manager the registry's field stays null, and the spawner has to find the
            // view through the tagged main camera.
            registry->cameraManager = object->AddComponent<Fernhollow::Gameplay::CameraManager>();
        }
        // Lets the new components wake before a spawn asks for the view.
        Frames(1);
    }

    // Standing enemies at the given points, in this order.
    std::vector<EnemyBehavior*> Place(std::initializer_list<Vector2> points, EnemyType type = EnemyType::Slime)
    {
        std::vector<EnemyBehavior*> placed;
        for (Vector2 p : points) {
            // Spawn returns null once the cap is reached, so callers must stay below it. Spawning
            // one at a time keeps the returned order equal to the spawner's own list order.
            EnemyBehavior* e = SpawnAt(type, p);
            e->SetIsMoving(false);
            placed.push_back(e);
        }
        return placed;
    }

    EnemyBehavior* Boss(Vector2 at)
    {
        const Fernhollow::Pool::ObjectTemplate bossTemplate("Test Boss", [](Engine::Core::Transform*) {
            GameObject* o = GameObject::Create("Test Boss");
            // The base HP is set while the object is being built, before SpawnBoss starts the
            // enemy, so the stage multiplier still applies to it.
            o->AddComponent<EnemyBehavior>()->hp = 500.0f;
            return o;
        });
        EnemyBehavior* boss = spawner->SpawnBoss(bossTemplate, at, [this](EnemyBehavior*) { ++bossCallbacks; });
        boss->SetIsMoving(false);
        return boss;
    }

    int bossCallbacks = 0;
};

// The director is never played: Init reads the track and clip data of its asset, which must
// therefore be set first.
TEST_F(SpawnerTest, InitMakesAPoolPerWaveKindSizedFromItsClips)
{
    const auto asset = Engine::Timeline::TimelineAsset::Parse(R"({"tracks": [
        {"kind": "WaveTrack", "enemyType": "Bat", "clips": [
            {"kind": "BurstWave", "start": 0, "duration": 10, "enemiesCount": 10},
            {"kind": "MaintainWave", "start": 10, "duration": 10, "enemiesCount": 150}]},
        {"kind": "WaveTrack", "enemyType": "Slime", "clips": [
            {"kind": "ContinuousWave", "start": 0, "duration": 60}]},
        {"kind": "WaveTrack", "enemyType": "Slime", "clips": [
            {"kind": "BurstWave", "start": 0, "duration": 5, "enemiesCount": 5}]},
        {"kind": "WaveTrack", "enemyType": "Wasp", "clips": []}]})",
                                                              "pools.json");
    auto* director = GameObject::Create("Director")->AddComponent<Engine::Timeline::TimelineDirector>();
    director->SetAsset(asset);
    spawner->Init(director);

    // Bat's maintained 150 alone would exceed 100, so the pool size is held there. Slime's 60
    // second continuous clip estimates 30, and its second track adds nothing on top. Wasp has no
    // clips and still gets a pool of one.
    const std::map<EnemyType, std::size_t> sizes = {
        {EnemyType::Bat, 100}, {EnemyType::Slime, 30}, {EnemyType::Wasp, 1}};
    for (const auto& [type, size] : sizes) {
        SCOPED_TRACE(std::string(Fernhollow::Enemy::EnemyTypeName(type)));
        const auto* pool = spawner->GetPool(type);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->Count(), size);
        EXPECT_EQ(pool->Name(), "Enemy " + std::string(Fernhollow::Enemy::EnemyTypeName(type)));
        EXPECT_EQ(pool->Hash(), Fernhollow::Save::NameHash(pool->Name()));
    }
    // A kind without a track gets no pool at all, and asking for one gives null.
    EXPECT_EQ(spawner->GetPool(EnemyType::Pumpkin), nullptr);
    EXPECT_EQ(spawner->EnemiesCount(), 0u) << "pools fill with free enemies only";
}

TEST_F(SpawnerTest, KillsAreCountedIntoTheStageSaveAndContinueInAResumedRun)
{
    auto& stage = saves.database.GetSave<Fernhollow::StageSave>("Stage");
    stage.SetEnemiesKilled(7);
    // With the reset flag off the stored kills count as part of the run, so Init starts from 7
    // instead of 0.
    stage.SetResetStageData(false);
    std::vector<int> shown;
    // Set before Init, because Init already reports the stored count; that is the 7 that opens the
    // expected sequence.
    spawner->enemiesDiedLabel = [&](std::int32_t n) { shown.push_back(n); };
    spawner->Init(nullptr);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 7);

    auto placed = Place({{3, 0}, {4, 0}});
    // One dies by Kill and one by damage. Each route must count exactly once, both in the counter
    // and in the save.
    placed[0]->Kill();
    placed[1]->TakeDamage(1e6f);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 9);
    EXPECT_EQ(stage.EnemiesKilled(), 9);
    EXPECT_EQ(shown, (std::vector<int>{7, 8, 9}));

    stage.SetResetStageData(true);
    spawner->Init(nullptr);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 0) << "a new run starts from nothing";
}

TEST_F(SpawnerTest, TheCapStopsSpawningUntilItIsRaised)
{
    spawner->SetEnemiesCap(5);
    // A batch larger than the remaining room is cut short, not refused: 50 are asked for and 5
    // appear. At the cap the single spawn returns null.
    spawner->Spawn(EnemyType::Bat, nullptr, false, 50, {});
    EXPECT_EQ(spawner->EnemiesCount(), 5u);
    spawner->Spawn(EnemyType::Bat, nullptr, false, 50, {});
    EXPECT_EQ(spawner->EnemiesCount(), 5u);
    EXPECT_EQ(spawner->Spawn(EnemyType::Bat, Vector2{1, 1}, {}), nullptr);

    spawner->SetEnemiesCap(10000);
    spawner->Spawn(EnemyType::Bat, nullptr, false, 300, {});
    // The 5 survivors plus all 300 new ones; the orders cut off earlier are not made up for.
    EXPECT_EQ(spawner->EnemiesCount(), 305u);
}

TEST_F(SpawnerTest, WaveEnemiesAppearJustOutsideTheViewOrOnARingAroundThePlayer)
{
    for (bool withManager : {true, false}) {
        SCOPED_TRACE(withManager ? "camera manager" : "main camera");
        // The framework has already run SetUp once, so this starts each camera case from a fresh
        // world, and the TearDown at the end of the loop matches it.
        SetUp();
        MakeCamera(withManager);
        MovePlayer({2.0f, 1.0f});
        const float hh = 5.0f;
        const float hw = 5.0f * 960.0f / 540.0f;

        spawner->Spawn(EnemyType::Slime, nullptr, false, 40, {});
        ASSERT_EQ(spawner->EnemiesCount(), 40u);
        for (const auto& ref : spawner->Enemies()) {
            const Vector2 p = Position(ref.Get());
            // The band is measured from the camera at the origin, not from the player at (2, 1).
            // The half width is about 8.89, so an enemy at the side stands with |x| between 9.39
            // and 9.59.
            const float outX = std::fabs(p.x) - hw;
            const float outY = std::fabs(p.y) - hh;
            const bool onSide = outX >= 0.5f - 1e-3f && outX <= 0.7f + 1e-3f && outY <= 0.7f + 1e-3f;
            const bool onTop = outY >= 0.5f - 1e-3f && outY <= 0.7f + 1e-3f && outX <= 0.7f + 1e-3f;
            EXPECT_TRUE(onSide || onTop) << p.x << ", " << p.y;
        }

        // Half the view's diagonal, about 10.2, plus five percent gives 10.71. Unlike the band
        // above, the ring is centred on the player.
        const float ring = std::sqrt(hw * hw + hh * hh) * 1.05f;
        spawner->Spawn(EnemyType::Bat, nullptr, true, 150, {});
        ASSERT_EQ(spawner->EnemiesCount(), 190u);
        // The index equals the number of enemies listed before this one. At i = 100 the extra is
        // 1.0, so the distance must lie between 11.71 and 11.91. The loop starts at 40 to skip the
        // slimes of the first batch.
        for (std::size_t i = 40; i < 190; ++i) {
            // A wave of more than 100 pushes its ring out with the crowd already there.
            const float extra = std::sqrt(static_cast<float>(i)) * 0.1f;
            const float d = (Position(spawner->Enemies()[i].Get()) - Vector2{2.0f, 1.0f}).Magnitude();
            EXPECT_GE(d, ring + extra - 1e-3f) << i;
            EXPECT_LE(d, ring + extra + 0.2f + 1e-3f) << i;
        }
        TearDown();
    }
}

TEST_F(SpawnerTest, RefusedPointsWalkTowardThePlayerThenFallBackToTheFieldBorder)
{
    MakeCamera(true);
    int asked = 0;
    // The fence captures this by reference, so switching it off later changes the fence that is
    // already standing.
    bool allowNear = true;
    // The fence is asked only with withFence; the spawner asks with no margin.
    auto* fence = TestSupport::RaiseScriptedFence(*registry->bossfightManager, [&](Vector2 p, Vector2 offset) {
        ++asked;
        EXPECT_EQ(offset, Vector2{});
        return allowNear && p.Magnitude() < 3.0f;
    });
    (void)fence;
    auto border = std::make_unique<TestSupport::ScriptedField>();
    border->borderPoint = [] { return Vector2{42.0f, -7.0f}; };
    // Ownership passes to the field manager, so the border point has to be set before the move;
    // the local pointer is empty afterwards.
    registry->fieldManager->SetField(std::move(border));
    const float ring = std::sqrt(5.0f * 5.0f + 5.0f * 5.0f * (960.0f / 540.0f) * (960.0f / 540.0f)) * 1.05f;

    // The player is at the origin, where ring points lie near 10.7 and fail the fence's limit of
    // 3. A tenth of that distance, about 1.07, passes, so the eleventh question is the one that
    // succeeds.
    spawner->Spawn(EnemyType::Slime, nullptr, true, 1, {});
    EXPECT_EQ(asked, 11) << "ten tries on the ring, then 90 % of the way";
    const float d = Position(spawner->Enemies()[0].Get()).Magnitude();
    EXPECT_GE(d, 0.1f * ring - 1e-3f);
    EXPECT_LE(d, 0.1f * (ring + 0.2f) + 1e-3f);

    // Now nothing is accepted. The fence is asked 19 times, and the enemy then goes to the field's
    // border point, which is used even though the fence would refuse it too.
    allowNear = false;
    asked = 0;
    spawner->Spawn(EnemyType::Slime, nullptr, false, 1, {});
    EXPECT_EQ(asked, 19);
    EXPECT_EQ(Position(spawner->Enemies()[1].Get()), (Vector2{42.0f, -7.0f}));
}

TEST_F(SpawnerTest, SpawnedEnemiesStandWherePutEvenWithTheCrowdBetween)
{
    MakeCamera(true);
    // Fresh pool objects are built at the origin; their bodies must jump, not
    // sweep out of the pile into each other.
    const Vector2 points[] = {{-1.2f, 0}, {0, 1.2f}, {1.2f, 0}, {0, -1.2f}, {0.5f, 0.5f}, {-1.0f, -1.0f}};
    // No frame runs between the spawns, so all six bodies exist before the first step moves
    // anything. The nearest pair of points is about 0.86 apart; closer points could let the bodies
    // push each other and fail the check for another reason.
    std::vector<EnemyBehavior*> placed;
    for (Vector2 p : points) {
        placed.push_back(Place({p}, EnemyType::Vampire)[0]);
    }
    Frames(3);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_NEAR((Position(placed[i]) - points[i]).Magnitude(), 0.0f, 0.02f) << i;
    }
}

TEST_F(SpawnerTest, ClosestEnemyIsTheNearestAndTheEarlierOnATie)
{
    EXPECT_EQ(spawner->GetClosestEnemy({0, 0}), nullptr);
    auto placed = Place({{5, 0}, {-1, 0}, {1, 0}, {0, 3}});
    // From the origin the second and third enemies are both at distance 1, and the one earlier in
    // the list wins.
    EXPECT_EQ(spawner->GetClosestEnemy({0, 0}), placed[1]);
    EXPECT_EQ(spawner->GetClosestEnemy({0, 2.5f}), placed[3]);
    EXPECT_EQ(spawner->GetClosestEnemy({6, 0}), placed[0]);

    // A destroyed enemy drops out of the list on the way.
    Engine::Core::DestroyImmediate(placed[1]->GetGameObject());
    // The enemy was destroyed without dying, so no death removed it from the list. The other half
    // of the former tie is found instead, and three enemies remain.
    EXPECT_EQ(spawner->GetClosestEnemy({0, 0}), placed[2]);
    EXPECT_EQ(spawner->EnemiesCount(), 3u);
}

TEST_F(SpawnerTest, EnemiesInRadiusIncludeTheEdgeInListOrder)
{
    // The first and fourth lie exactly on the radius of 2 and count as inside, while the last, at
    // 2.01, is just out. The result keeps list order and is not sorted by distance.
    auto placed = Place({{2, 0}, {0, 1}, {3, 3}, {-2, 0}, {0, -2.01f}});
    const std::vector<EnemyBehavior*> inside = spawner->GetEnemiesInRadius({0, 0}, 2.0f);
    EXPECT_EQ(inside, (std::vector<EnemyBehavior*>{placed[0], placed[1], placed[3]}));
    // The vector starts with an enemy outside the circle to show that the filling overload clears
    // old contents.
    std::vector<EnemyBehavior*> reused = {placed[4]};
    spawner->GetEnemiesInRadius({3, 3}, 0.5f, reused);
    EXPECT_EQ(reused, (std::vector<EnemyBehavior*>{placed[2]}));
    EXPECT_TRUE(spawner->GetEnemiesInRadius({50, 50}, 1.0f).empty());
}

TEST_F(SpawnerTest, RandomVisibleEnemyIsOneACameraSees)
{
    Engine::Render::RenderDeviceConfig config;
    // Nothing needs to be drawn here, but a running device with a camera is needed for enemies to
    // count as seen.
    config.backend = Engine::Render::RenderBackend::Null;
    Engine::Render::RenderSystem::Start(config);
    MakeCamera(false);
    EXPECT_EQ(spawner->GetRandomVisibleEnemy(), nullptr);
    auto placed = Place({{60, 0}, {-60, 5}, {1, 0}, {0, 80}, {90, 90}});
    // Visibility is brought up to date by a frame, so one must pass after placing and again after
    // moving an enemy.
    Frames(1);
    // The pick is random; repeating it 20 times makes it very likely that a wrongly included enemy
    // would turn up.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(spawner->GetRandomVisibleEnemy(), placed[2]);
    }
    placed[2]->GetTransform()->SetPosition({70, 0, 0});
    Frames(1);
    EXPECT_EQ(spawner->GetRandomVisibleEnemy(), nullptr);
    TestSupport::ResetGameStatics();
    Engine::Render::RenderSystem::Stop();
}

TEST_F(SpawnerTest, BulkDamageKillsTheWeakRollsTheirDropsHurtsTheRestAndSparesBosses)
{
    spawner->Spawn(EnemyType::Slime, Drops({{DropType::Coin, 100.0f}}), false, 3, {});
    // A copy of the list. Deaths shorten the spawner's own list, and the indices used below have
    // to keep meaning the same three slimes.
    auto enemies = spawner->Enemies();
    // Against 10 damage the first dies with damage to spare, the second reaches exactly zero and
    // dies too, and the third keeps 40.
    const float hps[] = {5.0f, 10.0f, 50.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        enemies[i]->SetHP(hps[i]);
        enemies[i]->SetIsMoving(false);
    }
    EnemyBehavior* boss = Boss({0, 4});
    const float bossHP = boss->HP();
    int heard = 0;
    for (const auto& e : enemies) {
        e->onEnemyDied.Subscribe([&](EnemyBehavior*) { ++heard; });
    }

    spawner->DealDamageToAllEnemies(10.0f);
    EXPECT_EQ(heard, 2) << "other listeners hear the deaths";
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 2);
    EXPECT_EQ(drops->dropped.size(), 2u) << "one roll per killed enemy, not two";
    EXPECT_FALSE(enemies[0]->IsAlive());
    EXPECT_FALSE(enemies[1]->IsAlive());
    EXPECT_FLOAT_EQ(enemies[2]->HP(), 40.0f);
    EXPECT_FLOAT_EQ(boss->HP(), bossHP);
    // The surviving slime and the boss.
    EXPECT_EQ(spawner->EnemiesCount(), 2u);
    EXPECT_NE(spawner->GetClosestEnemy({0, 4}), nullptr);
    EXPECT_EQ(spawner->GetClosestEnemy({0, 4}), boss);

    // The list stays consistent for the deaths that follow.
    enemies[2]->Kill();
    // A stale entry left by the bulk removal would show here as a wrong count or a second death
    // for the same enemy.
    EXPECT_EQ(spawner->EnemiesCount(), 1u);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 3);
}

TEST_F(SpawnerTest, KillEveryEnemyCountsEveryoneBossesIncludedAndDropsNothing)
{
    // The coin chance is 100, so a single drop roll would be enough to fill the list that is
    // expected to stay empty.
    spawner->Spawn(EnemyType::Slime, Drops({{DropType::Coin, 100.0f}}), false, 3, {});
    Boss({0, 4});
    spawner->KillEveryEnemy();
    EXPECT_EQ(spawner->EnemiesCount(), 0u);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 4);
    EXPECT_TRUE(drops->dropped.empty());
    EXPECT_EQ(bossCallbacks, 1) << "the boss clip still hears its boss die";
}

TEST_F(SpawnerTest, ADeadEnemyRollsEachDropEntryOnItsOwn)
{
    // Makes the drop manager refuse magnets, so that entry is lost in spite of its chance of 100,
    // while the gem after it still drops.
    drops->blocked = {DropType::Magnet};
    spawner->Spawn(EnemyType::Slime,
                   Drops({{DropType::Coin, 100.0f},
                          {DropType::Bomb, 0.0f},
                          {DropType::Magnet, 100.0f},
                          {DropType::SmallGem, 100.0f}}),
                   false, 1, {});
    EnemyBehavior* e = spawner->Enemies()[0].Get();
    e->SetIsMoving(false);
    // Taken before the kill, as the reference for how far the drops scatter: at most 0.2, with z
    // exactly 0.
    const Vector3 at = e->GetTransform()->Position();
    e->Kill();
    // Coin and gem pass, in list order. The bomb has no chance and the magnet is blocked.
    ASSERT_EQ(drops->dropped.size(), 2u);
    EXPECT_EQ(drops->dropped[0].type, DropType::Coin);
    EXPECT_EQ(drops->dropped[1].type, DropType::SmallGem);
    for (const Dropped& d : drops->dropped) {
        EXPECT_LE((d.position.XY() - at.XY()).Magnitude(), 0.2f + 1e-4f);
        EXPECT_EQ(d.position.z, 0.0f);
    }
}

TEST_F(SpawnerTest, DropChancesHoldOverManyDeaths)
{
    // All 2000 enemies must be alive together, or a batch would be cut short and the expected
    // range would no longer fit.
    spawner->SetEnemiesCap(10000);
    spawner->Spawn(EnemyType::Slime, Drops({{DropType::Coin, 25.0f}}), false, 2000, {});
    spawner->KillEveryEnemy(); // no drops
    EXPECT_TRUE(drops->dropped.empty());
    spawner->Spawn(EnemyType::Slime, Drops({{DropType::Coin, 25.0f}}), false, 2000, {});
    // The list is read again on each pass because a death removes its enemy; the loop ends only
    // because Kill shortens the list at once.
    while (spawner->EnemiesCount() > 0) {
        spawner->Enemies().back()->Kill();
    }
    // At 25 percent the mean is 500 with a standard deviation of about 19, so the bounds lie
    // roughly five deviations out.
    EXPECT_GT(drops->dropped.size(), 400u);
    EXPECT_LT(drops->dropped.size(), 600u);
}

TEST_F(SpawnerTest, ABossLeavesAChestOnlyWhenFlaggedAndThereIsSomethingToOffer)
{
    const struct {
        bool flag;
        bool available;
        std::vector<DropType> expected;
    } cases[] = {
        {true, true, {DropType::Chest, DropType::Magnet, DropType::Food}},
        {false, true, {DropType::Magnet, DropType::Food}},
        {true, false, {DropType::Magnet, DropType::Food}},
    };
    drops->blocked = {DropType::Chest, DropType::Magnet, DropType::Food}; // bosses skip the cooldown
    for (const auto& c : cases) {
        // Each case looks at its own boss alone. The chest needs both the flag and an available
        // ability; the magnet and the food come either way.
        drops->dropped.clear();
        abilities->available = c.available;
        EnemyBehavior* boss = Boss({3, 3});
        boss->SetShouldSpawnChestOnDeath(c.flag);
        const int before = spawner->EnemiesDiedCounter();
        boss->TakeDamage(1e9f);
        std::vector<DropType> types;
        for (const Dropped& d : drops->dropped) {
            types.push_back(d.type);
            // Boss drops may scatter up to 1.0 from the spot, against 0.2 for an ordinary enemy.
            EXPECT_LE((d.position.XY() - Vector2{3, 3}).Magnitude(), 1.0f + 1e-4f);
        }
        EXPECT_EQ(types, c.expected);
        EXPECT_EQ(spawner->EnemiesDiedCounter(), before + 1);
        EXPECT_EQ(spawner->EnemiesCount(), 0u);
    }
    EXPECT_EQ(bossCallbacks, 3);
}

TEST_F(SpawnerTest, ABossIsListedWithoutKindDataAndStartedFresh)
{
    // The stage must be set before the boss is started: its HP of 500 is multiplied by 3 then,
    // which gives the 1500 below.
    Fernhollow::StageController::SetStage(TestSupport::StageWithMultipliers(3.0f, 1.0f));
    EnemyBehavior* boss = Boss({1, 2});
    EXPECT_EQ(boss->Data(), nullptr);
    EXPECT_TRUE(boss->IsBoss());
    EXPECT_FLOAT_EQ(boss->MaxHP(), 1500.0f);
    EXPECT_EQ(Position(boss), (Vector2{1, 2}));
    EXPECT_EQ(spawner->EnemiesCount(), 1u);
    EnemyBehavior* slime = SpawnAt(EnemyType::Slime, {0, 0});
    EXPECT_FALSE(slime->IsBoss());
}

TEST_F(SpawnerTest, StragglersFarBehindThePlayerAreBroughtBackInFront)
{
    MakeCamera(true);
    const float hh = 5.0f;
    const float hw = 5.0f * 960.0f / 540.0f;
    // About 11.63 for this view. It is more than half the diagonal, 10.2, so a returned enemy
    // lands out of sight.
    const float reach = std::sqrt(1.3f * (hw * hw + hh * hh));
    auto placed = Place({{-30, 0}, {30, 0}});
    WaveOverride stay;
    // Exempts this enemy from being brought back. It is moved by hand after the spawn because a
    // batch spawn chooses its own points.
    stay.disableOffscreenTeleport = true;
    spawner->Spawn(EnemyType::Slime, std::make_shared<const WaveOverride>(stay), false, 1, {});
    EnemyBehavior* exempt = spawner->Enemies().back().Get();
    exempt->SetIsMoving(false);
    exempt->GetTransform()->SetPosition({-40, 0, 0});

    Frames(2);
    // The enemies stand still, so any change of position comes from the teleport and the others
    // can be compared exactly.
    const Vector2 back = Position(placed[0]);
    EXPECT_NEAR(back.Magnitude(), reach, 1e-3f) << "at the view's reach";
    const Vector2 look = player->LookDirection();
    // The dot product of two unit vectors is the cosine of the angle between them. The half degree
    // above 45 is slack for rounding.
    EXPECT_GE(Vector2::Dot(back / back.Magnitude(), look), std::cos(45.5f * Engine::Core::Mathf::DEG_TO_RAD))
        << "within 45 degrees of where the player walks";
    EXPECT_EQ(Position(placed[1]), (Vector2{30, 0})) << "ahead of the player";
    EXPECT_EQ(Position(exempt), (Vector2{-40, 0}));

    // Not during a boss fight, nor in a big crowd.
    placed[0]->GetTransform()->SetPosition({-30, 0, 0});
    spawner->SetIsBossfightActive(true);
    Frames(2);
    EXPECT_EQ(Position(placed[0]), (Vector2{-30, 0}));
    spawner->SetIsBossfightActive(false);
    // Three enemies are alive, one above this cap. The boss fight is switched off first, so the
    // crowd size is the one thing left to hold the straggler in place.
    spawner->enemiesTeleportCap = 2;
    Frames(2);
    EXPECT_EQ(Position(placed[0]), (Vector2{-30, 0}));
}

TEST_F(SpawnerTest, ACallbackGivenToSpawnHearsOnlyTheLifeItWasGivenFor)
{
    int heard = 0;
    spawner->Spawn(EnemyType::Slime, nullptr, false, 1, [&](EnemyBehavior*) { ++heard; });
    EnemyBehavior* first = spawner->Enemies()[0].Get();
    first->Kill();
    EXPECT_EQ(heard, 1);
    // Gives the dissolve time to end. The enemy goes inactive and is free to be handed out again,
    // which the assertions below depend on.
    Seconds(1.0);
    ASSERT_FALSE(first->GetGameObject()->ActiveSelf());
    spawner->Spawn(EnemyType::Slime, nullptr, false, 1, {});
    EnemyBehavior* second = spawner->Enemies()[0].Get();
    ASSERT_EQ(second, first) << "the pool hands the same enemy out again";
    // The second life was spawned with an empty callback. Had the first one stayed subscribed on
    // the reused enemy, heard would be 2, while the spawner itself counts both deaths.
    second->Kill();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(spawner->EnemiesDiedCounter(), 2);
}

} // namespace
} // namespace EnemyTesting
