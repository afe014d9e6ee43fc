#include "ContentSprites.h"
#include "FieldFixture.h"

#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/drops/DropTemplates.h"
#include "game/gameplay/field/FieldTemplates.h"

#include <cmath>
#include <filesystem>

namespace FieldTesting {
namespace {

const Color GAP_COLOUR{1.0f, 0.0f, 1.0f, 1.0f};

// A patch of each stage's ground as the game camera shows it, with one of
// every pickup lying in a row beside the player; saved as PNG next to the
// test program for a person to look at.
class FieldScreenshotTest : public FieldFixture {
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = 960;
        config.height = 540;
        Engine::Render::RenderSystem::Start(config);
        LoadSprites("field");
        LoadSprites("drops");
        Engine::Render::Camera::Main()->SetBackgroundColor(GAP_COLOUR);
    }

    void TearDown() override
    {
        FieldFixture::TearDown();
        Engine::Render::RenderSystem::Stop();
    }

    // Renders the stage's field around (x, 0) with every drop kind beside
    // the player, saves it and returns the frame.
    Engine::Render::Image Shoot(const char* stage, float x, const std::string& file, float cameraSize = CAMERA_SIZE)
    {
        camera->SetSize(cameraSize);
        StageFieldManager* field = FieldTemplates::CreateFieldManager(nullptr, ContentDir());
        field->Init(StageType::Endless, std::string_view(stage), true, nullptr);
        Drops::DropManager* drops = Drops::DropTemplates::CreateDropManager(nullptr, ContentDir());
        Frames(1);
        drops->Init();
        player->RecalculateMagnetRadius(0.0f); // they stay where they lie
        // Walk in from the origin so the grid has recycled a few times.
        const int steps = static_cast<int>(std::fabs(x) / 0.25f);
        for (int i = 0; i < steps; ++i) {
            player->GetTransform()->SetPosition({x * static_cast<float>(i) / static_cast<float>(steps), 0.0f, 0.0f});
            Frames(1);
        }
        player->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        Frames(8);
        const Drops::DropType kinds[] = {Drops::DropType::SmallGem, Drops::DropType::MediumGem, Drops::DropType::BigGem,
                                         Drops::DropType::LargeGem, Drops::DropType::Coin,      Drops::DropType::Food,
                                         Drops::DropType::Bomb,     Drops::DropType::Magnet,    Drops::DropType::Chest};
        // A row of nine across the lower part of the view, whatever its size.
        const float step = cameraSize < 3.0f ? 0.62f : 1.0f;
        float dx = -4.0f * step;
        for (Drops::DropType kind : kinds) {
            EXPECT_NE(drops->Drop(kind, {x + dx, -0.25f * cameraSize, 0.0f}), nullptr);
            dx += step;
        }
        Frames(2);
        Engine::Render::RenderSystem::RequestScreenshot(file);
        Frames(1);
        EXPECT_TRUE(std::filesystem::exists(file));
        return Engine::Render::RenderSystem::Device()->Capture();
    }

    static bool Near(Color a, Color b, float tolerance)
    {
        return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
            std::fabs(a.b - b.b) <= tolerance;
    }

    static int GapPixels(const Engine::Render::Image& frame)
    {
        int gaps = 0;
        for (int y = 0; y < frame.Height(); y += 3) {
            for (int x = 0; x < frame.Width(); x += 3) {
                gaps += Near(frame.ColorAt(x, y), GAP_COLOUR, 0.1f) ? 1 : 0;
            }
        }
        return gaps;
    }

    Color At(const Engine::Render::Image& frame, Vector2 world) const
    {
        const Vector3 s = Engine::Render::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return frame.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(FieldScreenshotTest, ForestPatchWithEveryPickup)
{
    const std::string file = (std::filesystem::current_path() / "field_forest.png").string();
    const Engine::Render::Image frame = Shoot("forest", 37.0f, file);
    EXPECT_EQ(GapPixels(frame), 0) << "the ground covers the whole view";
    // The small gem is blue, the coin gold: the pickups lie on top of the ground.
    const Color gem = At(frame, {33.0f, -1.55f});
    EXPECT_GT(gem.b, gem.r + 0.2f) << "small gem";
    const Color coin = At(frame, {37.0f, -1.5f});
    EXPECT_GT(coin.r, coin.b + 0.3f) << "coin";
    std::printf("forest screenshot: %s\n", file.c_str());
}

TEST_F(FieldScreenshotTest, DesertPatchWithEveryPickup)
{
    const std::string file = (std::filesystem::current_path() / "field_desert.png").string();
    const Engine::Render::Image frame = Shoot("desert", -21.0f, file);
    EXPECT_EQ(GapPixels(frame), 0);
    std::printf("desert screenshot: %s\n", file.c_str());
}

TEST_F(FieldScreenshotTest, CryptPatchWithEveryPickup)
{
    const std::string file = (std::filesystem::current_path() / "field_crypt.png").string();
    const Engine::Render::Image frame = Shoot("crypt", 12.0f, file);
    EXPECT_EQ(GapPixels(frame), 0);
    std::printf("crypt screenshot: %s\n", file.c_str());
}

TEST_F(FieldScreenshotTest, PickupsUpClose)
{
    // The same row seen from close by, to judge the pickups' art.
    const std::string file = (std::filesystem::current_path() / "field_pickups_close.png").string();
    const Engine::Render::Image frame = Shoot("forest", 0.0f, file, 1.6f);
    EXPECT_EQ(GapPixels(frame), 0);
    std::printf("close-up screenshot: %s\n", file.c_str());
}

} // namespace
} // namespace FieldTesting
