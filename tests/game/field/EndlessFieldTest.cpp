/*
 * Drives the endless field frame by frame and checks the grid of ground chunks it keeps under the
 * camera: growth, recycling, restart after a jump, and prop placement. StartField initialises the
 * fixture's manager without running a frame; tests then move the player or resize the camera and
 * advance with Frames. The field works from where the camera was last left, so a player's move
 * reaches the grid with a delay. Counts taken from the pools are set against counts taken from the
 * grid, which exposes a chunk or prop that left one without returning to the other.
 */
#include "FieldFixture.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace FieldTesting {
namespace {

class EndlessFieldTest : public FieldFixture {
protected:
    // Runs no frame itself, so a test sees the field as Init left it: one chunk and no growth.
    // With spawnProp false the prop entries are still handed over but must have no effect.
    void StartField(bool spawnProp = false, std::vector<StagePropData> props = {})
    {
        manager->Init(StageType::Endless, TestFieldData(std::move(props)), spawnProp, nullptr);
    }

    std::size_t PoolInstances() const
    {
        std::size_t n = 0;
        for (const auto& pool : Endless()->ChunkPools()) {
            n += pool->Count();
        }
        return n;
    }

    // Counts only chunks in use, where PoolInstances also counts the idle ones. It equals
    // ChunkCount as long as each chunk dropped from the grid was deactivated in its pool.
    std::size_t ActiveChunkInstances() const
    {
        std::size_t n = 0;
        for (const auto& pool : Endless()->ChunkPools()) {
            for (const auto& entry : pool->Entities()) {
                // Precedence makes this (entry && active) ? 1 : 0, so an empty pool slot counts as
                // zero and is not dereferenced.
                n += entry && entry->GetGameObject()->ActiveSelf() ? 1 : 0;
            }
        }
        return n;
    }

    void MovePlayer(Vector2 to) { player->GetTransform()->SetPosition({to.x, to.y, 0.0f}); }
};

TEST_F(EndlessFieldTest, StartsWithOneChunkAtTheOriginAndGrowsOnlyFromTheNextFrame)
{
    StartField();
    ASSERT_NE(Endless(), nullptr);
    ASSERT_EQ(Endless()->ChunkCount(), 1u);
    EXPECT_EQ(GridChunks()[0]->GetTransform()->Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(Endless()->IsReady());
    // Every template's pool starts with six chunks.
    EXPECT_EQ(PoolInstances(), 2u * EndlessFieldBehavior::CHUNK_POOL_SIZE);

    Frames(1);
    EXPECT_TRUE(Endless()->IsReady());
    EXPECT_EQ(Endless()->ChunkCount(), 1u) << "the frame the timer fires does not grow yet";

    // One row or column per side per frame: a few frames fill the view.
    Frames(4);
    EXPECT_TRUE(Covers(View()));
    // 21.3 x 12 of view over 8 x 8 chunks centred on the origin: 3 columns, 3 rows.
    EXPECT_EQ(Endless()->Chunks().size(), 3u);
    for (const auto& row : Endless()->Chunks()) {
        EXPECT_EQ(row.size(), 3u);
    }
}

TEST_F(EndlessFieldTest, GridRowsAreOrderedTopToBottomAndLeftToRightOneChunkApart)
{
    StartField();
    Frames(6);
    const auto& rows = Endless()->Chunks();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Vector3 p = rows[r][c]->GetTransform()->Position();
            const Vector3 first = rows[0][0]->GetTransform()->Position();
            // Rows run downwards, so y falls as r rises while x grows with c. From a first chunk
            // at (-8, 8), row 2 and column 1 must stand at (0, -8).
            EXPECT_FLOAT_EQ(p.x, first.x + CHUNK * static_cast<float>(c));
            EXPECT_FLOAT_EQ(p.y, first.y - CHUNK * static_cast<float>(r));
        }
    }
}

TEST_F(EndlessFieldTest, WalkingRightRecyclesTheSameChunksAndKeepsTheViewCovered)
{
    // One ground template, so the one pool shows the recycling exactly.
    StageFieldData data = TestFieldData();
    data.backgrounds.resize(1);
    manager->Init(StageType::Endless, data, false, nullptr);
    Frames(6);
    std::size_t pooled = 0; // fixed once the grid first needs its widest
    std::set<const StageChunkBehavior*> everUsed;
    std::set<const StageChunkBehavior*> previous;
    std::set<std::size_t> counts;
    int placed = 0;
    float x = 0.0f;
    const float speed = 4.0f; // units per second
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // What the field sees this frame: the camera as it was left last frame.
        const Rect seen = View();
        // 4 / 60 is about 0.067 units a frame, far less than a chunk, so adding one column per
        // frame keeps up; 1200 frames make 80 units.
        x += speed * FRAME;
        MovePlayer({x, 0.0f});
        Frames(1);
        ASSERT_TRUE(Covers(seen)) << "gap in the ground at frame " << frame << ", x = " << x;
        const std::size_t count = Endless()->ChunkCount();
        counts.insert(count);
        ASSERT_EQ(ActiveChunkInstances(), count) << "a chunk left the grid without going back to its pool";
        std::set<const StageChunkBehavior*> now;
        for (const StageChunkBehavior* c : GridChunks()) {
            now.insert(c);
            everUsed.insert(c);
            // A chunk absent from last frame's grid counts as newly laid. The previous set starts
            // empty, so the first nine count too, and a chunk coming back from the pool counts
            // again, which is why placed reaches 39 with only twelve chunks.
            placed += previous.contains(c) ? 0 : 1;
            // Nothing lingers wholly to the left of the view.
            ASSERT_GT(c->RightBound(), seen.XMin() - 0.001f);
        }
        previous = std::move(now);
        // Zero means not yet recorded. The pool may grow until the grid first holds three rows of
        // four columns; from then on its size must not change.
        if (pooled == 0 && count == 12u) {
            pooled = PoolInstances();
        }
        if (pooled != 0) {
            ASSERT_EQ(PoolInstances(), pooled) << "a chunk was made at frame " << frame;
        }
    }
    EXPECT_GT(x, 70.0f);
    // Three rows of three or four columns, nothing else.
    EXPECT_EQ(counts, (std::set<std::size_t>{9u, 12u}));
    // 80 units walked: dozens of chunks laid, all of them the same twelve.
    EXPECT_EQ(pooled, 12u);
    EXPECT_EQ(everUsed.size(), 12u);
    EXPECT_EQ(placed, 9 + 3 * 10) << "the first nine, then a column of three every 8 units";
}

TEST_F(EndlessFieldTest, ZoomingOutGrowsRowsAndColumnsOnEverySideOverSeveralFrames)
{
    StartField();
    Frames(6);
    ASSERT_EQ(Endless()->ChunkCount(), 9u);
    camera->SetSize(14.0f);
    Frames(1);
    // One row or column per side per frame.
    EXPECT_LE(Endless()->ChunkCount(), 25u);
    // One frame takes 3 x 3 to at most 5 x 5, and those 40 units across are not yet enough for the
    // enlarged view.
    EXPECT_FALSE(Covers(View()));
    Frames(5);
    EXPECT_TRUE(Covers(View()));
    const auto& rows = Endless()->Chunks();
    EXPECT_GT(rows.size(), 3u);
    EXPECT_GT(rows.front().size(), 3u);
    // Grown symmetrically around the camera at the origin.
    EXPECT_FLOAT_EQ(rows.front().front()->GetTransform()->Position().x,
                    -rows.back().back()->GetTransform()->Position().x);
}

TEST_F(EndlessFieldTest, ATeleportedPlayerGetsAFreshGridGrownUnderHim)
{
    StartField();
    Frames(6);
    const Vector3 far{500.0f, -300.0f, 0.0f};
    MovePlayer(far.XY());
    // The old grid is out of view at once; it goes a row and a column per
    // side per frame until nothing is left, then one chunk starts under the player.
    bool restarted = false;
    // Ends as soon as a chunk stands exactly at the target. The ceiling of ten frames turns a grid
    // that never restarts into a failure, not an endless loop.
    for (int frame = 0; frame < 10 && !restarted; ++frame) {
        Frames(1);
        for (const StageChunkBehavior* c : GridChunks()) {
            restarted = restarted || c->GetTransform()->Position() == far;
        }
    }
    ASSERT_TRUE(restarted);
    Frames(5);
    EXPECT_TRUE(Covers(View()));
    EXPECT_EQ(Endless()->ChunkCount(), 9u);
    EXPECT_EQ(ActiveChunkInstances(), Endless()->ChunkCount()) << "the old grid's chunks went back to the pools";
    for (const StageChunkBehavior* c : GridChunks()) {
        // The farthest centre in a 3 x 3 grid is a diagonal 8 * sqrt(2), about 11.3, away and so
        // below the limit of 16; a chunk left over from the origin would be hundreds of units off.
        EXPECT_LT(Vector2::Distance(c->GetTransform()->Position().XY(), far.XY()), 2.0f * CHUNK);
    }
}

TEST_F(EndlessFieldTest, FieldAnswersForAnEndlessPlane)
{
    StartField();
    Frames(2);
    IFieldBehavior* field = manager->Field();
    for (Vector2 p : {Vector2{0, 0}, Vector2{1.0e4f, -1.0e4f}, Vector2{-3, 7}}) {
        EXPECT_TRUE(field->ValidatePosition(p));
        // Starts at 1 so that the check below proves the call wrote 0, not that the variable was
        // left alone.
        float distance = 1.0f;
        EXPECT_FALSE(manager->IsPointOutsideFieldRight(p, distance));
        EXPECT_EQ(distance, 0.0f);
        EXPECT_FALSE(manager->IsPointOutsideFieldLeft(p, distance));
        EXPECT_FALSE(manager->IsPointOutsideFieldTop(p, distance));
        EXPECT_FALSE(manager->IsPointOutsideFieldBottom(p, distance));
    }
    EXPECT_EQ(manager->GetRandomPositionOnBorder(), Vector2(0, 0));
    MovePlayer({3.0f, -2.0f});
    // No fence is passed, so the result is the player's position plus the offset: (3, -2) + (0,
    // 1.5) = (3, -0.5).
    EXPECT_EQ(field->GetBossSpawnPosition(nullptr, {0.0f, 1.5f}), Vector2(3.0f, -0.5f));
}

// Table: what one roll of an entry may place on a new chunk.
struct PropRollCase {
    std::int32_t maxAmount;
    float chance;
    int minimum;
    int maximum;
    // Amounts that have to turn up at least once; the range alone would accept a roll stuck on one
    // value.
    std::set<int> mustSee;
};

TEST_F(EndlessFieldTest, PropRollsFollowChanceAndAmount)
{
    const PropRollCase cases[] = {
        {1, 100.0f, 1, 1, {1}},
        {5, 0.0f, 0, 0, {0}},
        // n = round(3v + 1): every amount from 1 to 4 turns up.
        {4, 100.0f, 1, 4, {1, 2, 3, 4}},
    };
    for (const PropRollCase& c : cases) {
        StartField(true, {StagePropData{Pool::ObjectTemplate("Test Prop"), c.maxAmount, c.chance}});
        auto* field = Endless();
        ASSERT_EQ(field->PropPools().size(), 1u);
        EXPECT_EQ(field->PropPools()[0]->Count(), static_cast<std::size_t>(c.maxAmount * 9));
        std::set<int> seen;
        // If v is spread evenly over 0 to 1, amounts 1 and 4 each take a sixth of the rolls, so
        // 200 rolls leave next to no chance of missing one.
        for (int roll = 0; roll < 200; ++roll) {
            StageChunkBehavior* chunk = GridChunks()[0];
            const std::size_t before = chunk->PropCount();
            field->SpawnProp(*chunk);
            const int placed = static_cast<int>(chunk->PropCount() - before);
            ASSERT_GE(placed, c.minimum);
            ASSERT_LE(placed, c.maximum);
            seen.insert(placed);
            for (PropBehavior* p : chunk->Props()) {
                const Vector3 at = p->GetTransform()->Position();
                ASSERT_TRUE(at.x >= chunk->LeftBound() && at.x <= chunk->RightBound() && at.y >= chunk->BottomBound() &&
                            at.y <= chunk->TopBound());
            }
            chunk->Clear();
            chunk->GetGameObject()->SetActive(true);
        }
        for (int expected : c.mustSee) {
            EXPECT_TRUE(seen.contains(expected)) << "max " << c.maxAmount << " never placed " << expected;
        }
    }
}

TEST_F(EndlessFieldTest, TheFirstChunkHasNoPropsAndEveryLaterOneRolls)
{
    StartField(true, {StagePropData{Pool::ObjectTemplate("Test Prop"), 1, 100.0f}});
    EXPECT_EQ(GridChunks()[0]->PropCount(), 0u);
    // The camera stays put during these frames, so this chunk remains in the grid and the pointer
    // still marks the one placed by Init.
    StageChunkBehavior* first = GridChunks()[0];
    Frames(6);
    for (const StageChunkBehavior* c : GridChunks()) {
        EXPECT_EQ(c->PropCount(), c == first ? 0u : 1u);
    }
}

TEST_F(EndlessFieldTest, PropsOffPlacesNoneAndMakesNoPools)
{
    StartField(false, {StagePropData{Pool::ObjectTemplate("Test Prop"), 3, 100.0f}});
    EXPECT_TRUE(Endless()->PropPools().empty());
    Frames(6);
    for (const StageChunkBehavior* c : GridChunks()) {
        EXPECT_EQ(c->PropCount(), 0u);
    }
}

TEST_F(EndlessFieldTest, RecycledChunksPutTheirPropsBack)
{
    StartField(true, {StagePropData{Pool::ObjectTemplate("Test Prop"), 2, 100.0f}});
    Frames(6);
    // Counts the pool's props in use. An active prop that no grid chunk owns would make this
    // larger than the sum of PropCount.
    auto activeProps = [this] {
        std::size_t n = 0;
        for (const auto& entry : Endless()->PropPools()[0]->Entities()) {
            n += entry && entry->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
        return n;
    };
    float x = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        // 5 units a second for 10 s is 50 units, about six columns, so chunks with props leave the
        // grid repeatedly.
        x += 5.0f * FRAME;
        MovePlayer({x, 0.0f});
        Frames(1);
        std::size_t onGrid = 0;
        for (const StageChunkBehavior* c : GridChunks()) {
            onGrid += c->PropCount();
        }
        ASSERT_EQ(activeProps(), onGrid) << "frame " << frame;
    }
}

} // namespace
} // namespace FieldTesting
