// The corridors and the arena: where things may stand, where the spawner's
// last resort puts enemies, how the ground follows the camera, that the
// player cannot leave, and where boss fences go.
#include "FieldFixture.h"

#include "game/gameplay/field/FenceShapes.h"
#include "game/gameplay/field/HorizontalFieldBehavior.h"
#include "game/gameplay/field/RectFieldBehavior.h"
#include "game/gameplay/field/VerticalFieldBehavior.h"
#include "game/player/PlayerTestSupport.h"
#include "game/run/GameController.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace FieldTesting {
namespace {

// Half extents are 10 and 6, the numbers behind the arena rows in the tables below. The sides
// differ, so a swap of width and height shows.
inline constexpr float ARENA_W = 20.0f;
inline constexpr float ARENA_H = 12.0f;

// A fence used as a plain object, not as a component. Its two interfaces let a caller treat it as
// a fence in general or cast to ICircleFence to read and change the radius. Spawning just stores
// the centre; nothing is created in the world.
class CircleFence : public IBossFenceBehavior, public ICircleFence {
public:
    explicit CircleFence(float r) : radius(r) {}
    float radius;
    Vector2 center{};
    void Init() override {}
    void SpawnFence(Vector2 c) override { center = c; }
    void RemoveFence() override {}
    // The rim counts as inside and the margin is ignored, unlike FakeFence, which tests strictly
    // and subtracts it.
    bool ValidatePosition(Vector2 p, Vector2) const override { return Vector2::Distance(p, center) <= radius; }
    Vector2 GetIntersectionPoint(Vector2, Vector2 end, Vector2) const override { return end; }
    Vector2 GetRandomPointInside(float) const override { return center; }
    Vector2 Center() const override { return center; }
    float Radius() const override { return radius; }
    void SetRadiusOverride(float r) override { radius = r; }
};

// The rectangular partner of CircleFence: the same stored centre, with the size read and
// overridden through IRectFence.
class BoxFence : public IBossFenceBehavior, public IRectFence {
public:
    BoxFence(float w, float h) : width(w), height(h) {}
    float width;
    float height;
    Vector2 center{};
    void Init() override {}
    void SpawnFence(Vector2 c) override { center = c; }
    void RemoveFence() override {}
    bool ValidatePosition(Vector2 p, Vector2) const override
    {
        // Measures from the centre, so half of each side applies: a 6 x 4 box at the origin takes
        // in x from -3 to 3 and y from -2 to 2, edges included.
        return std::abs(p.x - center.x) <= width * 0.5f && std::abs(p.y - center.y) <= height * 0.5f;
    }
    Vector2 GetIntersectionPoint(Vector2, Vector2 end, Vector2) const override { return end; }
    Vector2 GetRandomPointInside(float) const override { return center; }
    Vector2 Center() const override { return center; }
    float Width() const override { return width; }
    float Height() const override { return height; }
    void SetSizeOverride(float w, float h) override
    {
        width = w;
        height = h;
    }
};

// Border and corner pieces are bare sprites with no chunk behaviour, while the arena is a single
// 20 x 12 chunk. Has to run after the fixture's reset and before a stage that uses these names is
// started.
void RegisterPieceTemplates()
{
    for (const char* name : {"Test Top", "Test Bottom", "Test Left", "Test Right", "Test Corner"}) {
        Templates::Register(name, [name](Transform* parent) {
            GameObject* o = Root(name, parent);
            o->AddComponent<Engine::Render::SpriteRenderer>()->SetSize({CHUNK, CHUNK});
            return o;
        });
    }
    Templates::Register("Test Arena", [](Transform* parent) {
        GameObject* o = Root("Test Arena", parent);
        auto* sprite = o->AddComponent<Engine::Render::SpriteRenderer>();
        sprite->SetSize({ARENA_W, ARENA_H});
        o->AddComponent<StageChunkBehavior>()->sprite = sprite;
        return o;
    });
}

// Works on its own copy, and the two flags are independent, so a stage may have borders without
// corners, as the corridor tiling test does.
StageFieldData WithPieces(StageFieldData data, bool borders, bool corners)
{
    if (borders) {
        data.topBorder = Pool::ObjectTemplate("Test Top");
        data.bottomBorder = Pool::ObjectTemplate("Test Bottom");
        data.leftBorder = Pool::ObjectTemplate("Test Left");
        data.rightBorder = Pool::ObjectTemplate("Test Right");
    }
    if (corners) {
        for (Pool::ObjectTemplate* corner :
             {&data.topLeftCorner, &data.topRightCorner, &data.bottomLeftCorner, &data.bottomRightCorner}) {
            *corner = Pool::ObjectTemplate("Test Corner");
        }
    }
    return data;
}

StageFieldData ArenaData(std::vector<StagePropData> props = {})
{
    StageFieldData data = WithPieces(StageFieldData{}, true, true);
    data.legacyBackground = Pool::ObjectTemplate("Test Arena");
    data.propChances = std::move(props);
    return data;
}

class FieldKindsTest : public FieldFixture {
protected:
    void SetUp() override
    {
        // The base set-up resets the statics and creates the player, so the input registration and
        // the speed have to follow it.
        FieldFixture::SetUp();
        RegisterPieceTemplates();
        Fernhollow::GameController::RegisterInputManager(&input);
        player->RecalculateMoveSpeed(1.0f);
    }
    void TearDown() override
    {
        // Drops the registered pointer to input while that member still exists, then lets the base
        // clear the rest.
        Fernhollow::GameController::ResetStatics();
        FieldFixture::TearDown();
    }

    // Puts a new field in the manager and runs two frames, so a test looks at it after its first
    // updates. It may be called repeatedly in one test, but it does not move the player, so a test
    // that needs him at the origin must put him there first.
    void Start(StageType type, StageFieldData data, bool spawnProp = false)
    {
        manager->Init(type, data, spawnProp, nullptr);
        Frames(2);
    }

    IFieldBehavior* Field() const { return manager->Field(); }
    CorridorFieldBehavior* Corridor() const { return dynamic_cast<CorridorFieldBehavior*>(manager->Field()); }
    RectFieldBehavior* Arena() const { return dynamic_cast<RectFieldBehavior*>(manager->Field()); }
    void MovePlayer(Vector2 to) { player->GetTransform()->SetPosition({to.x, to.y, 0.0f}); }
    Vector2 PlayerAt() const { return player->GetTransform()->Position().XY(); }

    PlayerTesting::ScriptedInput input;
};

TEST_F(FieldKindsTest, EachStageTypeBuildsItsFieldKind)
{
    // One manager is restarted with four types in a row, so this also covers switching from one
    // kind to another.
    Start(StageType::HorizontalEndless, TestFieldData());
    EXPECT_NE(dynamic_cast<HorizontalFieldBehavior*>(Field()), nullptr);
    Start(StageType::VerticalEndless, TestFieldData());
    EXPECT_NE(dynamic_cast<VerticalFieldBehavior*>(Field()), nullptr);
    Start(StageType::Rect, ArenaData());
    EXPECT_NE(dynamic_cast<RectFieldBehavior*>(Field()), nullptr);
    Start(StageType::Endless, TestFieldData());
    EXPECT_NE(dynamic_cast<EndlessFieldBehavior*>(Field()), nullptr);
}

struct PointCase {
    Vector2 point;
    bool valid;
};

// Walls are part of the field; a hair beyond them is not. The corridors have no
// end along their length.
TEST_F(FieldKindsTest, PositionsAreValidatedAgainstEveryWallAndCorner)
{
    const float h = CHUNK * 0.5f;
    const float a = ARENA_W * 0.5f;
    const float b = ARENA_H * 0.5f;
    // Walls stand half a size from the centre: 4 for a corridor, 10 and 6 for the arena. Each wall
    // gets a point exactly on it and one 0.001 beyond, so (0, 4) is inside a horizontal corridor
    // and (0, 4.001) is not. Points 5000 along show that the length has no limit, and (-5000, 5)
    // that the walls still hold out there.
    const struct {
        StageType type;
        std::vector<PointCase> cases;
    } kinds[] = {
        {StageType::HorizontalEndless,
         {{{0, 0}, true},
          {{0, h}, true},
          {{0, -h}, true},
          {{0, h + 0.001f}, false},
          {{0, -h - 0.001f}, false},
          {{5000, h}, true},
          {{-5000, -h}, true},
          {{-5000, h + 1}, false}}},
        {StageType::VerticalEndless,
         {{{0, 0}, true},
          {{h, 0}, true},
          {{-h, 0}, true},
          {{h + 0.001f, 0}, false},
          {{-h - 0.001f, 0}, false},
          {{h, 5000}, true},
          {{-h, -5000}, true},
          {{h + 1, -5000}, false}}},
        {StageType::Rect,
         {{{0, 0}, true},
          {{a, b}, true},
          {{-a, b}, true},
          {{a, -b}, true},
          {{-a, -b}, true},
          {{a + 0.001f, 0}, false},
          {{-a - 0.001f, 0}, false},
          {{0, b + 0.001f}, false},
          {{0, -b - 0.001f}, false},
          {{a + 0.001f, b + 0.001f}, false},
          {{a, b + 0.001f}, false}}},
    };
    for (const auto& kind : kinds) {
        Start(kind.type, kind.type == StageType::Rect ? ArenaData() : TestFieldData());
        for (const PointCase& c : kind.cases) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind.type) << " at " << c.point.x << ", " << c.point.y);
            EXPECT_EQ(Field()->ValidatePosition(c.point), c.valid);
            EXPECT_EQ(manager->ValidatePosition(c.point, {0.3f, 0.3f}, true), c.valid)
                << "no fence is up, and the field never applies the caller's margin";
        }
    }
}

// How far beyond each edge a point lies; corridors are open along their length.
TEST_F(FieldKindsTest, OutsideTestsGiveTheDistanceBeyondTheEdge)
{
    // At most one flag is set per row. In the horizontal corridor y = 5 lies 5 - 4 = 1 above the
    // top wall and y = -6.5 lies 2.5 below the bottom one; in the arena x = 12 is 12 - 10 = 2 past
    // the right edge.
    struct Case {
        StageType type;
        Vector2 point;
        bool right, left, top, bottom;
        float distance; // beyond the one edge crossed
    };
    const Case cases[] = {
        {StageType::HorizontalEndless, {900, 5}, false, false, true, false, 1.0f},
        {StageType::HorizontalEndless, {-900, -6.5f}, false, false, false, true, 2.5f},
        {StageType::HorizontalEndless, {0, 4}, false, false, false, false, 0.0f},
        {StageType::VerticalEndless, {4.5f, 900}, true, false, false, false, 0.5f},
        {StageType::VerticalEndless, {-7, -900}, false, true, false, false, 3.0f},
        {StageType::Rect, {12, 0}, true, false, false, false, 2.0f},
        {StageType::Rect, {0, -6.25f}, false, false, false, true, 0.25f},
        {StageType::Rect, {-10, 6}, false, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.point.x << ", " << c.point.y);
        Start(c.type, c.type == StageType::Rect ? ArenaData() : TestFieldData());
        // Starting at -1 exposes a distance that was not written. The edges not crossed must
        // report 0, so the sum checked below equals the one distance beyond the crossed edge.
        float r = -1, l = -1, t = -1, bt = -1;
        EXPECT_EQ(manager->IsPointOutsideFieldRight(c.point, r), c.right);
        EXPECT_EQ(manager->IsPointOutsideFieldLeft(c.point, l), c.left);
        EXPECT_EQ(manager->IsPointOutsideFieldTop(c.point, t), c.top);
        EXPECT_EQ(manager->IsPointOutsideFieldBottom(c.point, bt), c.bottom);
        EXPECT_FLOAT_EQ(r + l + t + bt, c.distance);
    }
}

// The spawner's last resort: corridors put enemies just beyond the view's
// ends, inside the walls, on both sides; the arena puts them on its edge.
TEST_F(FieldKindsTest, BorderSpawnPointsLieOnTheFieldAtItsBorder)
{
    for (StageType type : {StageType::HorizontalEndless, StageType::VerticalEndless, StageType::Rect}) {
        SCOPED_TRACE(static_cast<int>(type));
        MovePlayer({0.0f, 0.0f});
        Start(type, type == StageType::Rect ? ArenaData() : TestFieldData());
        // Along a corridor the spawn follows the player wherever he went.
        const Vector2 walked = type == StageType::HorizontalEndless ? Vector2{37.0f, 2.0f}
            : type == StageType::VerticalEndless                    ? Vector2{-3.0f, -55.0f}
                                                                    : Vector2{4.0f, 1.0f};
        MovePlayer(walked);
        Frames(2);
        // For a corridor the value is the end used, 0 or 1. For the arena it is a quadrant, x > 0
        // adding 1 and y > 0 adding 2, so (10, -3) gives 1 and the four values run from 0 to 3.
        std::set<int> sides;
        for (int i = 0; i < 300; ++i) {
            const Vector2 p = manager->GetRandomPositionOnBorder();
            ASSERT_TRUE(manager->ValidatePosition(p, {}, true)) << p.x << ", " << p.y;
            if (type == StageType::HorizontalEndless) {
                // This is 5 per cent past half the view: a half-width of 10.67 gives 11.2 from the
                // player, and a half-height of 6 gives 6.3 in the vertical corridor.
                EXPECT_NEAR(std::abs(p.x - walked.x), Gameplay::CameraManager::HalfWidth() * 1.05f, 1e-3f);
                sides.insert(p.x < walked.x ? 0 : 1);
            } else if (type == StageType::VerticalEndless) {
                EXPECT_NEAR(std::abs(p.y - walked.y), Gameplay::CameraManager::HalfHeight() * 1.05f, 1e-3f);
                sides.insert(p.y < walked.y ? 0 : 1);
            } else {
                // Being on an edge needs just one coordinate at its limit; ValidatePosition above
                // already keeps the other within the arena.
                const bool onEdge = std::abs(std::abs(p.x) - ARENA_W * 0.5f) < 1e-4f ||
                    std::abs(std::abs(p.y) - ARENA_H * 0.5f) < 1e-4f;
                EXPECT_TRUE(onEdge) << p.x << ", " << p.y;
                sides.insert((p.x > 0 ? 1 : 0) + (p.y > 0 ? 2 : 0));
            }
        }
        EXPECT_EQ(sides.size(), type == StageType::Rect ? 4u : 2u) << "every side is used";
    }
}

// Walking far along a corridor keeps the view covered by a few recycled
// chunks on the centre line, each with its two border pieces; walking
// across it adds nothing.
TEST_F(FieldKindsTest, CorridorsTileAlongTheirLengthOnly)
{
    for (StageType type : {StageType::HorizontalEndless, StageType::VerticalEndless}) {
        SCOPED_TRACE(static_cast<int>(type));
        MovePlayer({0.0f, 0.0f});
        Start(type, WithPieces(TestFieldData(), true, false));
        const bool horizontal = type == StageType::HorizontalEndless;
        std::set<const StageChunkBehavior*> seen;
        for (int step = 0; step <= 120; ++step) {
            // Goes out and back at 3 units a step: -40 at step 0, 140 at step 60 and -40 again at
            // step 120. Turning round makes both ends of the row grow and shrink.
            const float along = (step <= 60 ? step : 120 - step) * 3.0f - 40.0f;
            // The 1 across the corridor keeps the player off the centre line, so chunks that
            // followed him sideways would fail the check below.
            MovePlayer(horizontal ? Vector2{along, 1.0f} : Vector2{-1.0f, along});
            Frames(1);
            const auto& chunks = Corridor()->Chunks();
            ASSERT_FALSE(chunks.empty());
            // The 21.3 units of view along a horizontal corridor need three or four chunks of 8,
            // so a limit of five leaves one spare.
            ASSERT_LE(chunks.size(), 5u);
            for (std::size_t i = 0; i < chunks.size(); ++i) {
                const Vector2 at = chunks[i]->GetTransform()->Position().XY();
                EXPECT_FLOAT_EQ(horizontal ? at.y : at.x, 0.0f) << "on the centre line";
                EXPECT_EQ(chunks[i]->BorderCount(), 2u);
                if (i > 0) {
                    const Vector2 prev = chunks[i - 1]->GetTransform()->Position().XY();
                    // Element 0 is the rightmost (top) chunk; each next one a chunk further back.
                    EXPECT_FLOAT_EQ(horizontal ? prev.x - at.x : prev.y - at.y, CHUNK);
                }
                seen.insert(chunks[i]);
            }
            // The view's span along the corridor lies on ground.
            const float lo = horizontal ? Gameplay::CameraManager::LeftBound() : Gameplay::CameraManager::BottomBound();
            const float hi = horizontal ? Gameplay::CameraManager::RightBound() : Gameplay::CameraManager::TopBound();
            const StageChunkBehavior* front = chunks.front();
            const StageChunkBehavior* back = chunks.back();
            // Step 0 jumps from the origin to -40, so the first steps are left out while the row
            // is laid anew. After that the slack of 3.5 allows for the ground trailing the camera
            // by one step of 3 units.
            if (step > 2) {
                EXPECT_LE(horizontal ? back->LeftBound() : back->BottomBound(), lo + 3.5f);
                EXPECT_GE(horizontal ? front->RightBound() : front->TopBound(), hi - 3.5f);
            }
        }
        EXPECT_LE(seen.size(), 2u * CorridorFieldBehavior::CHUNK_POOL_SIZE + 2u) << "chunks are recycled";

        // Border pieces stand one chunk beyond each wall.
        const StageChunkBehavior* chunk = Corridor()->Chunks().front();
        const Vector2 at = chunk->GetTransform()->Position().XY();
        ASSERT_NE(Corridor()->SideAPool(), nullptr);
        ASSERT_NE(Corridor()->SideBPool(), nullptr);
        EXPECT_EQ(Corridor()->SideAPool()->Name(), horizontal ? "Field Top Border" : "Field Left Border");
        EXPECT_EQ(Corridor()->SideBPool()->Name(), horizontal ? "Field Bottom Border" : "Field Right Border");
        // The pieces are 8 wide, so centred at 8 and -8 they span 4 to 12 and -12 to -4 and meet
        // the ground at the walls. Along the corridor they share the chunk's coordinate.
        std::set<std::pair<float, float>> expected = horizontal
            ? std::set<std::pair<float, float>>{{at.x, CHUNK}, {at.x, -CHUNK}}
            : std::set<std::pair<float, float>>{{-CHUNK, at.y}, {CHUNK, at.y}};
        std::set<std::pair<float, float>> placed;
        for (const auto* pool : {Corridor()->SideAPool(), Corridor()->SideBPool()}) {
            for (const auto& piece : pool->Entities()) {
                // The pools also hold idle pieces and those of other chunks; only active ones
                // level with the front chunk are kept.
                if (piece && piece->GetGameObject()->ActiveSelf()) {
                    const Vector2 p = piece->Position().XY();
                    if (std::abs((horizontal ? p.x : p.y) - (horizontal ? at.x : at.y)) < 1e-3f) {
                        placed.insert({p.x, p.y});
                    }
                }
            }
        }
        EXPECT_EQ(placed, expected);
    }
}

TEST_F(FieldKindsTest, ACorridorWithoutBorderTemplatesHasNoBorderPieces)
{
    Start(StageType::HorizontalEndless, TestFieldData());
    // Empty border templates make no pool at all, so a caller meets null here and not an empty
    // pool.
    EXPECT_EQ(Corridor()->SideAPool(), nullptr);
    EXPECT_EQ(Corridor()->SideBPool(), nullptr);
    EXPECT_EQ(Corridor()->Chunks().front()->BorderCount(), 0u);
    EXPECT_TRUE(Field()->ValidatePosition({0.0f, CHUNK * 0.5f})) << "the walls hold without their art";
}

// The arena: one chunk at the origin inside a 3 x 3 block of pieces (only
// those authored), its props rolled once.
TEST_F(FieldKindsTest, TheArenaStandsInsideItsWallAndCornerPieces)
{
    Start(StageType::Rect, ArenaData({{Pool::ObjectTemplate("Test Prop"), 1, 100.0f}}), true);
    ASSERT_NE(Arena()->Chunk(), nullptr);
    EXPECT_EQ(Arena()->Chunk()->GetTransform()->Position(), Vector3(0, 0, 0));
    std::set<std::pair<float, float>> placed;
    for (const Transform* piece : Arena()->Borders()) {
        placed.insert({piece->Position().x, piece->Position().y});
    }
    std::set<std::pair<float, float>> expected;
    // The offsets are a whole arena size, not the pieces' own 8: the left wall stands at (-20, 0)
    // and the lower left corner at (-20, -12). Leaving out the centre gives eight positions.
    for (float x : {-ARENA_W, 0.0f, ARENA_W}) {
        for (float y : {-ARENA_H, 0.0f, ARENA_H}) {
            if (x != 0.0f || y != 0.0f) {
                expected.insert({x, y});
            }
        }
    }
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(Arena()->Chunk()->PropCount(), 1u) << "props are rolled once, on the arena";
    const Vector2 prop = Arena()->Chunk()->Props()[0]->GetTransform()->Position().XY();
    EXPECT_TRUE(Field()->ValidatePosition(prop));
    Frames(30);
    EXPECT_EQ(Arena()->Borders().size(), 8u) << "nothing grows or goes away";

    StageFieldData noCorners = ArenaData();
    noCorners.topLeftCorner = noCorners.topRightCorner = noCorners.bottomLeftCorner = noCorners.bottomRightCorner = {};
    Start(StageType::Rect, noCorners);
    EXPECT_EQ(Arena()->Borders().size(), 4u);
}

// Held inside: pushing into a wall or a corner for seconds never takes the
// player past it, and he slides along it.
TEST_F(FieldKindsTest, ThePlayerIsHeldInsideTheField)
{
    struct Case {
        StageType type;
        Vector2 push;
        Vector2 limit; // the wall coordinates he must stay within (absolute value)
        Vector2 slides; // an axis along which he still moves
    };
    const float h = CHUNK * 0.5f;
    // 1e9 marks the open axis of a corridor, where no wall limits him. A slides value above 0
    // names the axis on which he has to keep moving.
    const Case cases[] = {
        {StageType::HorizontalEndless, {0.6f, 0.8f}, {1e9f, h}, {1.0f, 0.0f}},
        {StageType::HorizontalEndless, {-0.6f, -0.8f}, {1e9f, h}, {1.0f, 0.0f}},
        {StageType::VerticalEndless, {0.8f, 0.6f}, {h, 1e9f}, {0.0f, 1.0f}},
        {StageType::VerticalEndless, {-0.8f, -0.6f}, {h, 1e9f}, {0.0f, 1.0f}},
        {StageType::Rect, {0.7071f, 0.7071f}, {ARENA_W * 0.5f, ARENA_H * 0.5f}, {0.0f, 0.0f}},
        {StageType::Rect, {-0.7071f, 0.7071f}, {ARENA_W * 0.5f, ARENA_H * 0.5f}, {0.0f, 0.0f}},
        {StageType::Rect, {0.0f, -1.0f}, {ARENA_W * 0.5f, ARENA_H * 0.5f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " pushed " << c.push.x << ", " << c.push.y);
        MovePlayer({0.0f, 0.0f});
        Start(c.type, c.type == StageType::Rect ? ArenaData() : TestFieldData());
        // Set after Start, so its two frames pass without a push, and kept for the 720 frames
        // below. It is cleared afterwards so the next case starts at rest.
        input.movement = c.push;
        float maxX = 0.0f;
        float maxY = 0.0f;
        for (int i = 0; i < 60 * 12; ++i) {
            Frames(1);
            // Keeps the largest distance seen after each frame, not just the last position, so a
            // brief step past a wall is caught.
            maxX = std::max(maxX, std::abs(PlayerAt().x));
            maxY = std::max(maxY, std::abs(PlayerAt().y));
        }
        input.movement = {};
        EXPECT_LE(maxX, c.limit.x);
        EXPECT_LE(maxY, c.limit.y);
        EXPECT_TRUE(Field()->ValidatePosition(PlayerAt()));
        // Speed 2 for 12 s: he reached the wall he pushed against.
        if (c.limit.y < 1e9f && c.push.y != 0.0f) {
            EXPECT_GT(maxY, c.limit.y - 0.1f);
        }
        if (c.limit.x < 1e9f && c.push.x != 0.0f) {
            EXPECT_GT(maxX, c.limit.x - 0.1f);
        }
        if (c.slides.x > 0.0f) {
            // At speed 2 the push (0.6, 0.8) gives 1.6 a second across, reaching the wall at 4
            // after 2.5 s, and 1.2 a second along. That makes 14.4 units in 12 s, past 10 as long
            // as the wall stops only the crossing part.
            EXPECT_GT(maxX, 10.0f) << "slides along the wall";
        }
        if (c.slides.y > 0.0f) {
            EXPECT_GT(maxY, 10.0f) << "slides along the wall";
        }
    }
}

// Where the arena of a boss fight goes, and how the corridors stretch a
// fence across themselves.
TEST_F(FieldKindsTest, FencesArePlacedInsideTheField)
{
    const float height = CHUNK; // the corridors are one chunk across
    struct Case {
        const char* what;
        StageType type;
        Vector2 player;
        Vector2 offset;
        // A factory and not a fence, because placement may resize the fence and each case needs a
        // fresh one.
        std::function<std::unique_ptr<IBossFenceBehavior>()> make;
        Vector2 center;
        Vector2 size; // (radius, 0) for circles, (width, height) for boxes, after the field fitted it
    };
    auto circle = [](float r) { return [r] { return std::unique_ptr<IBossFenceBehavior>(new CircleFence(r)); }; };
    auto box = [](float w, float h) {
        return [w, h] { return std::unique_ptr<IBossFenceBehavior>(new BoxFence(w, h)); };
    };
    // A corridor stretches a fence too small to span it to 1.1 times its width: radius 3 becomes 4
    // * 1.1 = 4.4 and a box side of 4 becomes 8.8, while radius 7 and side 9 are kept. A circle's
    // offset across counts from the centre line, so a player at (30, 1) and offset (0, 2) give
    // (30, 2). With the player at y = -1 and offset 6 the centre would be 7 away, beyond 4.4, so
    // it goes to the centre line. Boxes stay on that line.
    const Case cases[] = {
        {"corridor, small circle spans the corridor",
         StageType::HorizontalEndless,
         {30, 1},
         {0, 2},
         circle(3),
         {30, 2},
         {height * 0.5f * 1.1f, 0}},
        {"corridor, centre too far from the player",
         StageType::HorizontalEndless,
         {30, -1},
         {0, 6},
         circle(3),
         {30, 0},
         {4.4f, 0}},
        {"corridor, wide circle kept", StageType::HorizontalEndless, {-8, 0}, {0, 1}, circle(7), {-8, 1}, {7, 0}},
        {"corridor, low box made taller",
         StageType::HorizontalEndless,
         {12, 3},
         {5, 5},
         box(10, 4),
         {12, 0},
         {10, height * 1.1f}},
        {"corridor, tall box kept", StageType::HorizontalEndless, {12, 3}, {5, 5}, box(10, 9), {12, 0}, {10, 9}},
        {"vertical, narrow box made wider",
         StageType::VerticalEndless,
         {1, 40},
         {3, 2},
         box(4, 10),
         {0, 42},
         {height * 1.1f, 10}},
        {"vertical, small circle spans it",
         StageType::VerticalEndless,
         {0, -20},
         {0, 1},
         circle(3),
         {0, -19},
         {4.4f, 0}},
        {"vertical, circle centre away from the player",
         StageType::VerticalEndless,
         {2, 0},
         {0, 5},
         circle(3),
         {0, 0},
         {4.4f, 0}},
        {"arena, circle too wide for the height is centred on it",
         StageType::Rect,
         {5, 0},
         {0, 0},
         circle(8),
         {2, 0},
         {8, 0}},
        {"arena, box over the left and top edges", StageType::Rect, {-9, 5}, {0, 0}, box(6, 4), {-7, 4}, {6, 4}},
        {"arena, box that fits stays", StageType::Rect, {1, -1}, {1, 1}, box(6, 4), {2, 0}, {6, 4}},
        {"arena, box wider than the arena", StageType::Rect, {1, 0}, {0, 0}, box(30, 4), {0, 0}, {30, 4}},
    };
    // In the arena rows a fence is shifted, not resized. Radius 8 asked for at x = 5 moves to 10 -
    // 8 = 2, and as its 16 across exceeds the height of 12, y is 0. The 6 x 4 box asked for at
    // (-9, 5) moves to (-10 + 3, 6 - 2) = (-7, 4), and the box 30 wide is centred at x = 0 with
    // its width kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovePlayer({0, 0});
        Start(c.type, c.type == StageType::Rect ? ArenaData() : TestFieldData());
        // Moved after Start with no frame in between, so the field has to read the player's
        // position at the moment of the call.
        MovePlayer(c.player);
        std::unique_ptr<IBossFenceBehavior> fence = c.make();
        // May also resize the fence, so the size is read only afterwards.
        const Vector2 center = Field()->GetBossSpawnPosition(fence.get(), c.offset);
        EXPECT_NEAR(center.x, c.center.x, 1e-4f);
        EXPECT_NEAR(center.y, c.center.y, 1e-4f);
        if (const auto* round = dynamic_cast<const ICircleFence*>(fence.get())) {
            EXPECT_NEAR(round->Radius(), c.size.x, 1e-4f);
        } else if (const auto* rect = dynamic_cast<const IRectFence*>(fence.get())) {
            EXPECT_NEAR(rect->Width(), c.size.x, 1e-4f);
            EXPECT_NEAR(rect->Height(), c.size.y, 1e-4f);
        }
    }
    // Without a fence the centre is where it was asked.
    for (StageType type : {StageType::HorizontalEndless, StageType::Rect}) {
        Start(type, type == StageType::Rect ? ArenaData() : TestFieldData());
        MovePlayer({3, 1});
        // (3, 1) + (1, 1) with no pull to the centre line: a corridor applies that only when there
        // is a fence to fit.
        EXPECT_EQ(Field()->GetBossSpawnPosition(nullptr, {1, 1}), Vector2(4, 2));
    }
    Start(StageType::VerticalEndless, TestFieldData());
    MovePlayer({3, 1});
    EXPECT_EQ(Field()->GetBossSpawnPosition(nullptr, {1, 1}), Vector2(4, 2));
}

// Props under a fence that closes over them dissolve; the rest stay.
TEST_F(FieldKindsTest, TheArenaDissolvesOnlyThePropsInsideAFence)
{
    Start(StageType::Rect, ArenaData({{Pool::ObjectTemplate("Test Prop"), 40, 100.0f}}), true);
    const std::size_t before = Arena()->Chunk()->PropCount();
    ASSERT_GT(before, 5u);
    CircleFence fence(4.0f);
    fence.SpawnFence({0, 0});
    // Counted before the removal, which shortens the list, and with the fence's own test. Radius 4
    // covers about 50 of the arena's 240 square units, roughly a fifth, so props should lie on
    // both sides of the rim.
    std::size_t inside = 0;
    for (const PropBehavior* prop : Arena()->Chunk()->Props()) {
        inside += fence.ValidatePosition(prop->GetTransform()->Position().XY(), {}) ? 1 : 0;
    }
    Field()->RemovePropFromBossFence(fence);
    // No frame is run in between: a dissolving prop has to leave the chunk's list at once, not
    // when the effect ends.
    EXPECT_EQ(Arena()->Chunk()->PropCount(), before - inside);
    for (const PropBehavior* prop : Arena()->Chunk()->Props()) {
        EXPECT_FALSE(fence.ValidatePosition(prop->GetTransform()->Position().XY(), {}));
    }
}

} // namespace
} // namespace FieldTesting
