/*
 * Draws the enemies offscreen on a plain ground colour, saves the frame as a PNG and checks the
 * pixels read back from it. The fixture adds a render device and a camera to the enemy world, and
 * Cell gives an index a world position that both the spawning and the pixel reading use. The test
 * fills the cells, lets the dissolve and then the flash run for a few frames, and takes one
 * picture in which both are under way. The expected results therefore depend on the order and
 * length of those waits.
 */
#include "EnemyTestSupport.h"
#include "support/GameStatics.h"

#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderDeviceConfig.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/enemies/EnemyData.h"

#include <filesystem>
#include <iostream>

namespace EnemyTesting {
namespace {

using Engine::Core::Color;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Render::Image;
using Fernhollow::Enemy::ALL_ENEMY_TYPES;
using Fernhollow::Enemy::EnemyBehavior;
using Fernhollow::Enemy::EnemyType;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int COLUMNS = 7;
constexpr float CELL_W = 1.5f;
constexpr float CELL_H = 1.85f;
const Color GROUND = Color::FromHex(0x5E7D4A);

// Every kind on the ground with its shadow, plus one caught in its hit flash
// and one half dissolved, rendered offscreen and saved for a look.
class GalleryTest : public EnemyFixture {
protected:
    void SetUp() override
    {
        // The base setup begins by resetting the world, so the camera has to be created after it.
        EnemyFixture::SetUp();
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = WIDTH;
        config.height = HEIGHT;
        Engine::Render::RenderSystem::Start(config);
        Engine::Core::GameObject* cam = Engine::Core::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Engine::Render::Camera>();
        camera->SetOrthographicSize(3.0f);
        camera->SetBackgroundColor(GROUND);
    }

    void TearDown() override
    {
        // The world is reset while the render system is still running. The base TearDown resets it
        // a second time, so the reset must stand being repeated.
        TestSupport::ResetGameStatics();
        Engine::Render::RenderSystem::Stop();
        EnemyFixture::TearDown();
    }

    static Vector2 Cell(int index)
    {
        // Cells fill row by row, centred on x = 0. Index 2 lands at (-1.5, 1.2), and index 7
        // starts the second row at (-4.5, -0.65).
        const int column = index % COLUMNS;
        const int row = index / COLUMNS;
        return {(static_cast<float>(column) - (COLUMNS - 1) * 0.5f) * CELL_W, 1.2f - static_cast<float>(row) * CELL_H};
    }

    EnemyBehavior* Stand(EnemyType type, int index)
    {
        EnemyBehavior* e = SpawnAt(type, Cell(index));
        // Frames run before the picture is taken, and a walking enemy would leave the cell its
        // pixels are read from.
        e->SetIsMoving(false);
        return e;
    }

    // Pixels of a cell's box that differ from the ground.
    int Drawn(const Image& frame, int index) const
    {
        const Vector2 c = Cell(index);
        // The upper world corner gives the smaller screen y, as rows count downward. The box is
        // 1.35 by 1.6 units against cells of 1.5 by 1.85, so neighbours don't share pixels.
        const Vector3 lo = camera->WorldToScreenPoint({c.x - CELL_W * 0.45f, c.y + 1.4f, 0.0f});
        const Vector3 hi = camera->WorldToScreenPoint({c.x + CELL_W * 0.45f, c.y - 0.2f, 0.0f});
        int count = 0;
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
                const Color p = frame.ColorAt(x, y);
                // The three channel differences are summed. A shift of 5/255 in each gives about
                // 0.059 and still passes as ground.
                if (std::fabs(p.r - GROUND.r) + std::fabs(p.g - GROUND.g) + std::fabs(p.b - GROUND.b) > 0.06f) {
                    ++count;
                }
            }
        }
        return count;
    }

    Color At(const Image& frame, Vector2 world) const
    {
        const Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
        return frame.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    Engine::Render::Camera* camera = nullptr;
};

TEST_F(GalleryTest, EveryKindDrawsWithItsShadowAFlashedOneTurnsWhiteAndADissolvingOneIsEatenAway)
{
    int index = 0;
    for (EnemyType type : ALL_ENEMY_TYPES) {
        Stand(type, index++);
    }
    const int flashedCell = index++;
    const int dissolvingCell = index++;
    EnemyBehavior* flashed = Stand(EnemyType::Slime, flashedCell);
    EnemyBehavior* dissolving = Stand(EnemyType::Slime, dissolvingCell);
    // Enough HP that the one point of damage below flashes the slime without killing it.
    flashed->SetHP(1000.0f);

    // The kill comes first because the dissolve needs longer than the flash: about 20 frames pass
    // before the picture, only the last four after the hit.
    dissolving->Kill();
    Seconds(0.25);
    flashed->TakeDamage(1.0f);
    // Just past the peak of the flash: 0.05 s in.
    Frames(3);
    ASSERT_TRUE(dissolving->GetGameObject()->ActiveSelf());

    const std::filesystem::path path = std::filesystem::current_path() / "enemies_gallery.png";
    // A picture left by an earlier run would satisfy the existence check below.
    std::filesystem::remove(path);
    Engine::Render::RenderSystem::RequestScreenshot(path.string());
    Frames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::cout << "enemy gallery: " << path.string() << "\n";
    const Image frame = Image::Load(path.string());
    ASSERT_EQ(frame.Width(), WIDTH);

    // Relies on Slime being the third entry of ALL_ENEMY_TYPES, as does the green reading further
    // down.
    const int intact = Drawn(frame, 2); // a slime standing untouched
    for (int i = 0; i < static_cast<int>(ALL_ENEMY_TYPES.size()); ++i) {
        SCOPED_TRACE(std::string(Fernhollow::Enemy::EnemyTypeName(ALL_ENEMY_TYPES[static_cast<std::size_t>(i)])));
        EXPECT_GT(Drawn(frame, i), 2500) << "a body of its own size";
        // The shadow darkens the ground just below the feet.
        const Vector2 c = Cell(i);
        const auto* data = content.database->GetEnemyData(ALL_ENEMY_TYPES[static_cast<std::size_t>(i)]);
        // The sample point scales with the kind's own shadow height, so small shadows are hit too.
        const Color shade = At(frame, {c.x, c.y - data->visual.shadowSize.y * 0.25f});
        EXPECT_LT(shade.g, GROUND.g - 0.02f) << "shadow at the feet";
    }

    // On the body beside the face: the eyes' whites are white with or without a flash.
    const Vector2 onBody{-0.2f, 0.3f};
    const Color white = At(frame, Cell(flashedCell) + onBody);
    EXPECT_GT(white.r, 0.7f);
    EXPECT_GT(white.g, 0.7f);
    EXPECT_GT(white.b, 0.7f) << "the hit flash covers the slime's green";
    const Color green = At(frame, Cell(2) + onBody);
    EXPECT_LT(green.r, 0.5f);
    EXPECT_LT(green.b, 0.5f) << "an unhit slime stays green";

    // Same kind and same box size, so the counts compare directly. With 10000 intact pixels,
    // anything between 500 and 8000 passes.
    const int eaten = Drawn(frame, dissolvingCell);
    EXPECT_LT(eaten, intact * 0.8) << "the dissolve has eaten part of it";
    EXPECT_GT(eaten, intact * 0.05) << "but not all yet";
}

} // namespace
} // namespace EnemyTesting
