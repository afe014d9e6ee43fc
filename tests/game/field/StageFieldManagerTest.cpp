/*
 * Checks how the field manager makes boss fences, puts them in force, and answers whether a
 * position is allowed, using a fake fence that counts its calls. Fences are built during Init from
 * the boss fight service's templates, spawned around the player, and read back through that same
 * service, so manager and service must agree on the fence in force. Later tests follow props from
 * the chunks' lists through the dissolve, and stage data from the database by name. Time moves
 * only through Frames, so a check on a timed effect needs enough frames before it.
 */
#include "FieldFixture.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/gameplay/field/StageFieldDatabase.h"

#include <map>

namespace FieldTesting {
namespace {

constexpr std::int32_t CRAB = 3;
// The number is spelled out in the log text that one test below looks for, so the two must change
// together.
constexpr std::int32_t BELL = 5;

class StageFieldManagerTest : public FieldFixture {
protected:
    // Registers one template per entry and then runs Init. The kinds are not filtered, so a test
    // can pass duplicates on purpose.
    void StartWithFences(std::vector<std::int32_t> bossKinds, bool spawnProp = false,
                         std::vector<StagePropData> props = {})
    {
        // The templates must be in place before Init, because that is when the manager makes its
        // fences.
        for (std::int32_t kind : bossKinds) {
            bossfights->fenceTemplates.push_back({kind, Pool::ObjectTemplate("Test Fence")});
        }
        manager->Init(StageType::Endless, TestFieldData(std::move(props)), spawnProp, nullptr);
    }

    // Gives null both when the manager has no fence for the kind and when the fence is not a
    // FakeFence.
    FakeFence* FenceOf(std::int32_t kind) const { return dynamic_cast<FakeFence*>(manager->FenceOf(kind)); }
};

TEST_F(StageFieldManagerTest, OneFencePerBossKindMadeInactiveAndInitialisedOnce)
{
    // CRAB is listed twice, so three templates must yield two fences, and the repeated entry must
    // not initialise the first fence again.
    StartWithFences({CRAB, BELL, CRAB});
    EXPECT_EQ(manager->FenceCount(), 2u);
    for (std::int32_t kind : {CRAB, BELL}) {
        FakeFence* fence = FenceOf(kind);
        ASSERT_NE(fence, nullptr);
        EXPECT_EQ(fence->inits, 1);
        EXPECT_FALSE(fence->GetGameObject()->ActiveSelf());
    }
    EXPECT_NE(FenceOf(CRAB), FenceOf(BELL));
    EXPECT_EQ(manager->Fence(), nullptr) << "no fight has started";
}

// Table of the position rule with and without a fence in force.
struct PositionCase {
    const char* what;
    bool fenceUp;
    Vector2 position;
    // Margin handed on to the fence; it can turn a point that is itself inside into a refused one.
    Vector2 offset;
    bool withFence;
    bool expected;
};

TEST_F(StageFieldManagerTest, ValidatePositionCombinesTheFieldAndTheFenceInForce)
{
    StartWithFences({CRAB});
    // The player stands at the origin; the arena is centred 1.5 above him.
    const PositionCase cases[] = {
        {"no fence, anywhere", false, {900.0f, -40.0f}, {0.3f, 0.3f}, true, true},
        {"no fence, asked without fence", false, {900.0f, -40.0f}, {0.0f, 0.0f}, false, true},
        {"inside the fence", true, {0.0f, 4.0f}, {0.0f, 0.0f}, true, true},
        {"outside the fence", true, {0.0f, 7.0f}, {0.0f, 0.0f}, true, false},
        {"outside, but the fence not asked", true, {0.0f, 7.0f}, {0.0f, 0.0f}, false, true},
        {"inside, but not by the caller's margin", true, {4.7f, 1.5f}, {0.5f, 0.3f}, true, false},
        {"inside by the caller's margin", true, {4.4f, 1.5f}, {0.5f, 0.3f}, true, true},
    };
    // The rows share one manager and run in order. The last two differ only in x, 4.7 against 4.4,
    // so the same margin of 0.5 refuses the first and accepts the second.
    for (const PositionCase& c : cases) {
        if (c.fenceUp) {
            // Consecutive fence rows spawn again without a removal between them, so spawning over
            // a standing fence has to work.
            const Vector2 center = manager->SpawnFence(CRAB, {0.0f, 1.5f});
            ASSERT_EQ(center, Vector2(0.0f, 1.5f)) << "endless: the player's position plus the offset";
        } else {
            // The first two rows get here before any fence was spawned, so removing nothing must
            // be harmless.
            manager->RemoveFence();
        }
        EXPECT_EQ(manager->ValidatePosition(c.position, c.offset, c.withFence), c.expected) << c.what;
    }
}

TEST_F(StageFieldManagerTest, OnEndlessGroundTheAnswerIsExactlyTheFencesWithTheCallersMargin)
{
    StartWithFences({CRAB});
    manager->SpawnFence(CRAB, {0.0f, 0.0f});
    FakeFence* fence = FenceOf(CRAB);
    ASSERT_EQ(manager->Fence(), fence);
    // The step of 0.25 is exact in binary, so the loop takes 49 samples and includes both ends,
    // crossing the fence's edge on each side.
    for (float x = -6.0f; x <= 6.0f; x += 0.25f) {
        const Vector2 p{x, 0.5f * x};
        const Vector2 margin{0.5f, 0.3f};
        const int before = fence->validations;
        EXPECT_EQ(manager->ValidatePosition(p, margin, true), fence->ValidatePosition(p, margin));
        // One of the two calls is the manager's and the other is the direct call in the line
        // above.
        EXPECT_EQ(fence->validations, before + 2) << "the manager asks the fence once";
        EXPECT_EQ(fence->lastOffset, margin);
    }
    // Without withFence the fence is not consulted at all.
    const int before = fence->validations;
    EXPECT_TRUE(manager->ValidatePosition({40.0f, 0.0f}, {0.0f, 0.0f}, false));
    EXPECT_EQ(fence->validations, before);
}

TEST_F(StageFieldManagerTest, SpawnAndRemoveFenceDriveTheStoredFence)
{
    StartWithFences({CRAB, BELL});
    player->GetTransform()->SetPosition({10.0f, -4.0f, 0.0f});
    const Vector2 center = manager->SpawnFence(BELL, {0.0f, 1.5f});
    // The player's (10, -4) plus the offset (0, 1.5) gives (10, -2.5).
    EXPECT_EQ(center, Vector2(10.0f, -2.5f));
    FakeFence* bell = FenceOf(BELL);
    EXPECT_EQ(bell->spawns, 1);
    EXPECT_EQ(bell->center, center);
    EXPECT_EQ(manager->Fence(), bell);
    EXPECT_EQ(bossfights->Fence(), bell) << "the boss fights hold the fence in force";
    EXPECT_EQ(FenceOf(CRAB)->spawns, 0);

    manager->RemoveFence();
    EXPECT_EQ(bell->removes, 1);
    EXPECT_EQ(manager->Fence(), nullptr);
    EXPECT_EQ(bossfights->Fence(), nullptr);
    EXPECT_TRUE(manager->ValidatePosition({100.0f, 100.0f}, {0.0f, 0.0f}, true));
    // The same fence serves the next fight with that boss.
    manager->SpawnFence(BELL, {0.0f, 0.0f});
    EXPECT_EQ(bell->spawns, 2);
}

TEST_F(StageFieldManagerTest, TheFenceTheBossFightsHoldIsTheOneInForce)
{
    StartWithFences({CRAB, BELL});
    FakeFence* crab = FenceOf(CRAB);
    // The fence is handed to the service without SpawnFence, so nothing else places its centre.
    crab->center = {0.0f, 0.0f};
    bossfights->SetFence(crab);
    EXPECT_EQ(manager->Fence(), crab);
    EXPECT_FALSE(manager->ValidatePosition({0.0f, 7.0f}, {0.0f, 0.0f}, true));
    // A fence whose object is gone is no longer in force.
    DestroyImmediate(crab->GetGameObject());
    // No frame runs after the destruction, so the service must stop reporting the fence at once.
    // The local pointer must not be used from here on.
    EXPECT_EQ(bossfights->Fence(), nullptr);
    EXPECT_EQ(manager->Fence(), nullptr);
    EXPECT_TRUE(manager->ValidatePosition({0.0f, 7.0f}, {0.0f, 0.0f}, true));
}

TEST_F(StageFieldManagerTest, WithoutTheBossFightServiceNoFencesAreMadeAndThatIsAnError)
{
    registry->bossfightManager = nullptr;
    // The capture has to exist before the call whose message it is to catch.
    LogCapture log;
    manager->Init(StageType::Endless, TestFieldData(), false, nullptr);
    EXPECT_EQ(manager->FenceCount(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no boss fight service"));
}

TEST_F(StageFieldManagerTest, AFightWithoutAFenceIsLoggedAndLeavesTheFieldOpen)
{
    StartWithFences({CRAB});
    LogCapture log;
    const Vector2 center = manager->SpawnFence(BELL, {0.0f, 1.5f});
    // The centre is still worked out and returned when there is no fence to place.
    EXPECT_EQ(center, Vector2(0.0f, 1.5f));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No fence was made for boss kind 5"));
    EXPECT_EQ(manager->Fence(), nullptr);
    EXPECT_TRUE(manager->ValidatePosition({50.0f, 0.0f}, {0.3f, 0.3f}, true));
}

TEST_F(StageFieldManagerTest, PropsInsideTheFenceDissolveAndTheOthersStay)
{
    StartWithFences({CRAB}, true, {StagePropData{Pool::ObjectTemplate("Test Prop"), 6, 100.0f}});
    Frames(6);
    // The list is copied before the fence acts, because dissolving props leave their chunk's list
    // and could not be found there afterwards.
    std::vector<PropBehavior*> before;
    for (const StageChunkBehavior* c : GridChunks()) {
        for (PropBehavior* p : c->Props()) {
            before.push_back(p);
        }
    }
    ASSERT_GT(before.size(), 20u);
    manager->SpawnFence(CRAB, {0.0f, 0.0f});
    const FakeFence* fence = FenceOf(CRAB);
    std::map<PropBehavior*, bool> inside;
    for (PropBehavior* p : before) {
        // The expected outcome is taken from the fence itself, at the prop's position and with no
        // margin.
        inside[p] = fence->ValidatePosition(p->GetTransform()->Position().XY(), {0.0f, 0.0f});
    }
    manager->RemovePropFromFence();

    std::size_t dissolving = 0;
    for (PropBehavior* p : before) {
        EXPECT_EQ(p->IsDissolving(), inside[p]);
        dissolving += inside[p] ? 1 : 0;
        // A dissolving prop is no longer the chunk's; the others still are.
        bool listed = false;
        for (const StageChunkBehavior* c : GridChunks()) {
            for (const PropBehavior* q : c->Props()) {
                listed = listed || q == p;
            }
        }
        EXPECT_EQ(listed, !inside[p]);
    }
    // Without at least one prop inside, the loop above would pass without having tested a
    // dissolve.
    ASSERT_GT(dissolving, 0u);

    Frames(60); // the dissolve takes its 0.5 s and a little more
    for (PropBehavior* p : before) {
        EXPECT_EQ(p->GetGameObject()->ActiveSelf(), !inside[p]);
    }
}

TEST_F(StageFieldManagerTest, ADissolveEatsThePropAwayThenRestoresItForTheNextUse)
{
    StartWithFences({}, true, {StagePropData{Pool::ObjectTemplate("Test Prop"), 1, 100.0f}});
    Frames(3);
    PropBehavior* prop = nullptr;
    for (const StageChunkBehavior* c : GridChunks()) {
        if (c->PropCount() > 0) {
            prop = c->Props()[0];
        }
    }
    ASSERT_NE(prop, nullptr);
    // Must be read before Dissolve, which swaps the renderer over to the prop's own effects
    // material.
    const auto shared = prop->spriteRenderer->SharedMaterial();
    prop->Dissolve();
    EXPECT_EQ(prop->spriteRenderer->SharedMaterial(), prop->EffectsMaterial());
    EXPECT_NE(prop->EffectsMaterial(), shared);
    float last = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float d = prop->EffectsMaterial()->GetFloat(PropBehavior::DissolveId());
        // The amount may stay level or rise; the small tolerance only absorbs rounding.
        EXPECT_GE(d, last - 1e-6f);
        last = d;
    }
    EXPECT_GT(last, 0.3f);
    // After 20 frames the dissolve must still be under way; the 30 that follow bring it to its
    // end.
    EXPECT_LT(last, 1.0f);
    Frames(30);
    EXPECT_FALSE(prop->GetGameObject()->ActiveSelf());
    EXPECT_EQ(prop->spriteRenderer->SharedMaterial(), shared);
    // The effects material stays with the prop, so a leftover amount would show at the start of
    // its next use.
    EXPECT_EQ(prop->EffectsMaterial()->GetFloat(PropBehavior::DissolveId()), 0.0f);
    EXPECT_EQ(prop->EffectsMaterial()->GetColor(PropBehavior::OverlayId()), Color::Clear());
    EXPECT_EQ(shared->GetFloat(PropBehavior::DissolveId()), 0.0f) << "the shared material was never touched";
}

TEST_F(StageFieldManagerTest, FieldDataByNameComesFromTheDatabase)
{
    // The entries sit behind static calls and can outlast a test, so the database is emptied
    // before and after use.
    StageFieldDatabase::Clear();
    StageFieldDatabase::Add("meadow", std::make_shared<const StageFieldData>(TestFieldData()));
    // It has no base class, so Init accepts it for its three methods alone.
    struct Stage {
        // The return type is qualified because the method's own name hides the type inside the
        // struct.
        Fernhollow::StageType StageType() const { return Fernhollow::StageType::Endless; }
        std::string StageFieldData() const { return "meadow"; }
        bool SpawnProp() const { return false; }
    };
    manager->Init(Stage{}, nullptr);
    ASSERT_NE(Endless(), nullptr);
    EXPECT_EQ(Endless()->ChunkCount(), 1u);
    EXPECT_EQ(Endless()->Data().backgrounds.size(), 2u);

    LogCapture log;
    // This runs Init a second time on the same manager, now with a name that was never added.
    manager->Init(StageType::Endless, std::string_view("swamp"), false, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No field data named \"swamp\""));
    StageFieldDatabase::Clear();
}

} // namespace
} // namespace FieldTesting
