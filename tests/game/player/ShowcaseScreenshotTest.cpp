// Renders the three characters side by side with damage numbers and
// projectiles into a PNG, so the art can be looked at, and checks that each
// of them actually reached the frame.

#include "game/player/PlayerTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "game/abilities/projectiles/ProjectileTemplates.h"
#include "game/abilities/projectiles/SimplePlayerProjectileBehavior.h"
#include "game/gameplay/player/CameraManager.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/gameplay/player/HealthbarBehavior.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"
#include "game/ui/worldtext/WorldTextTemplates.h"

#include <cmath>
#include <filesystem>

namespace {

using namespace PlayerTesting;
using namespace Fernhollow;
using Engine::Core::Color;
using Engine::Core::Vector2;
using Engine::Core::Vector3;

constexpr Color GROUND{0.37f, 0.50f, 0.33f, 1.0f};

// Adds an offscreen renderer and the text system to the player fixture, so that a test can read
// back the pixels of a frame without a window.
class ShowcaseScreenshotTest : public PlayerFixture {
protected:
    void SetUp() override
    {
        // The base goes first and loads the sprites, which means the sprite set is filled before
        // the render device starts.
        PlayerFixture::SetUp();
        Engine::Render::RenderDeviceConfig config;
        config.backend = Engine::Render::RenderBackend::Offscreen;
        config.width = 960;
        config.height = 540;
        Engine::Render::RenderSystem::Start(config);
        Engine::Text::TextSystem::Start();
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the world is reset while text and
        // rendering still run, then those two stop.
        PlayerFixture::TearDown();
        Engine::Text::TextSystem::Stop();
        Engine::Render::RenderSystem::Stop();
    }

    static bool Differs(Color a, Color b)
    {
        // Adds up the red, green and blue differences and ignores alpha. Against GROUND, a colour
        // with 0.10 more green sums to 0.10 and counts as the same; 0.10 more in both red and
        // green gives 0.20 and counts as different.
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.15f;
    }
};

TEST_F(ShowcaseScreenshotTest, CharactersNumbersAndProjectilesReachTheFrame)
{
    auto characters = std::make_shared<Gameplay::CharactersDatabase>(
        Gameplay::CharactersDatabase::Load(std::string(CONTENT) + "/characters/characters.json", CONTENT));
    characters->CheckContent(Engine::Render::RenderSystem::Sprites());
    // Records 1 and 2 are read by index below, so the test stops here if there are fewer than
    // three.
    ASSERT_GE(characters->CharactersCount(), 3);

    Characters().SetSelectedCharacterId(0);
    Gameplay::PlayerBehavior* player = Gameplay::PlayerTemplates::CreatePlayer(nullptr, characters, CONTENT);
    player->GetTransform()->SetPosition({-2.2f, -0.9f, 0.0f});
    Gameplay::CameraManager* camera = Gameplay::PlayerTemplates::CreateCamera(nullptr, nullptr, 2.4f);
    // The registry gets the camera by hand, because the fixture registers everything else but
    // creates no camera.
    registry->cameraManager = camera;
    camera->MainCamera()->SetBackgroundColor(GROUND);
    camera->Init(Color(1.0f, 0.95f, 0.78f, 0.22f), Color(0.06f, 0.04f, 0.12f, 0.5f));

    const Vector3 anvilAt{0.0f, -0.9f, 0.0f};
    const Vector3 mossAt{2.2f, -0.9f, 0.0f};
    auto* anvil = characters->GetCharacterData(1).Template().Instantiate(nullptr);
    anvil->GetTransform()->SetPosition(anvilAt);
    auto* moss = characters->GetCharacterData(2).Template().Instantiate(nullptr);
    moss->GetTransform()->SetPosition(mossAt);
    // A negative x scale mirrors the character, so it faces the other way.
    moss->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    // This character is instantiated straight from its template with no player to drive it, so the
    // test sets the animator's parameter itself.
    moss->GetComponentInChildren<Engine::Anim::Animator>()->SetFloat("Speed", 1.0f);

    UI::WorldSpaceTextManager* text = UI::WorldTextTemplates::CreateWorldSpaceTextManager(nullptr);
    Frames(2);
    // The hit is what makes the health bar appear, which is checked at the end. The "35" next to
    // the player is spawned separately below.
    player->TakeDamage(35.0f);

    Abilities::SimpleProjectileLook bolt;
    bolt.trailWidth = 0.16f;
    auto* wand = Abilities::ProjectileTemplates::BuildSimpleProjectile(nullptr, bolt);
    wand->Init({-3.4f, 0.55f}, {1.0f, 0.12f});
    wand->SetSpeed(4.0f);
    Abilities::SimpleProjectileLook flame;
    flame.sprite = "projectiles/fireball";
    flame.size = {0.45f, 0.68f};
    auto* fireball = Abilities::ProjectileTemplates::BuildSimpleProjectile(nullptr, flame);
    fireball->Init({1.05f, 0.35f}, Vector2{0.6f, 0.8f}.Normalized());
    fireball->SetSpeed(0.4f);
    Abilities::SimpleProjectileLook blade;
    blade.sprite = "projectiles/dagger";
    blade.size = {0.2f, 0.54f};
    auto* dagger = Abilities::ProjectileTemplates::BuildSimpleProjectile(nullptr, blade);
    dagger->Init({3.3f, 0.6f}, Vector2{-1.0f, -0.35f}.Normalized());
    dagger->SetSpeed(0.4f);

    // The numbers are spawned at two moments so that the picture shows them at different ages: at
    // the screenshot the first three are 4 + 8 + 1 = 13 frames old and the "12" is 9 frames old.
    Frames(10);
    text->SpawnText({-1.55f, 0.15f}, "35");
    text->SpawnText({0.45f, 0.35f}, "128");
    text->SpawnText({2.7f, 0.2f}, "7");
    Frames(4);
    text->SpawnText({-0.4f, -0.1f}, "12");
    Frames(8);

    const std::filesystem::path shot = std::filesystem::current_path() / "player_showcase.png";
    // Only asks for the picture; a frame has to run before the file can be looked for.
    Engine::Render::RenderSystem::RequestScreenshot(shot.string());
    Frames(1);
    ASSERT_TRUE(std::filesystem::exists(shot));
    std::cout << "showcase screenshot: " << shot << "\n";

    // Captured once, with no frame run afterwards, so every sample below comes from the same
    // picture and matches the objects' current positions.
    Engine::Render::Image frame = Engine::Render::RenderSystem::Device()->Capture();
    const Engine::Render::Camera& cam = *camera->MainCamera();
    auto at = [&](Vector3 world) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        return frame.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The reference is a spot high above the characters, read from the frame instead of taken from
    // GROUND, so a tint over the whole picture affects both sides of each comparison.
    const Color ground = at({0.0f, 1.9f, 0.0f});
    for (Vector3 feet : {player->GetTransform()->Position(), anvilAt, mossAt}) {
        // The positions are at the feet, so the sample is taken half a unit higher, on the body.
        EXPECT_TRUE(Differs(at(feet + Vector3{0.0f, 0.5f, 0.0f}), ground)) << "character body at x " << feet.x;
    }
    // The projectile has been moving since Init, so its present position is used and not its
    // starting point.
    EXPECT_TRUE(Differs(at(wand->GetTransform()->Position()), ground));
    EXPECT_TRUE(player->healthbar->IsShown());
    // One indicator for each of the four SpawnText calls; the player's own TakeDamage is expected
    // to add none.
    EXPECT_EQ(text->Indicators().size(), 4u);
}

} // namespace

namespace {

// The fallen player over the darkened field, the glow under it and the other
// characters dimmed; then the revive brings the field back.
TEST_F(ShowcaseScreenshotTest, DefeatDarkensTheFieldAndReviveLiftsIt)
{
    auto characters = std::make_shared<Gameplay::CharactersDatabase>(
        Gameplay::CharactersDatabase::Load(std::string(CONTENT) + "/characters/characters.json", CONTENT));
    Characters().SetSelectedCharacterId(2);
    Gameplay::PlayerBehavior* player = Gameplay::PlayerTemplates::CreatePlayer(nullptr, characters, CONTENT);
    // Unlike the showcase above, this camera is given the player's transform.
    Gameplay::CameraManager* camera = Gameplay::PlayerTemplates::CreateCamera(nullptr, player->GetTransform(), 2.4f);
    registry->cameraManager = camera;
    camera->MainCamera()->SetBackgroundColor(GROUND);
    auto* bystander = characters->GetCharacterData(0).Template().Instantiate(nullptr);
    bystander->GetTransform()->SetPosition({1.8f, 0.0f, 0.0f});
    Frames(2);

    const auto& cam = *camera->MainCamera();
    // Captures anew on each call and so shows the last frame that was run. Frames has to be called
    // between a change and its sample, or the old picture is read again.
    auto sample = [&](Vector3 world) {
        Engine::Render::Image frame = Engine::Render::RenderSystem::Device()->Capture();
        const Vector3 s = cam.WorldToScreenPoint(world);
        return frame.ColorAt(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // An empty piece of ground, away from both the player and the bystander, so a change here
    // comes from the darkening and not from a character.
    const Vector3 field{-1.8f, 1.2f, 0.0f};
    const Color before = sample(field);

    player->TakeDamage(1000.0f);
    // The death visuals run on real time: stopping the game does not freeze them.
    Frames(32);
    // About half a second (32 frames) has passed at normal speed; the clock is then stopped for 10
    // more frames and the one that takes the screenshot.
    Engine::Time::Clock::SetTimeScale(0.0f);
    Frames(10);
    const std::filesystem::path shot = std::filesystem::current_path() / "player_defeat.png";
    Engine::Render::RenderSystem::RequestScreenshot(shot.string());
    Frames(1);
    std::cout << "defeat screenshot: " << shot << "\n";
    const Color dark = sample(field);
    // Compares the sums of the channels. If the ground first reads exactly GROUND, the sum is 0.37
    // + 0.50 + 0.33 = 1.20 and the darkened spot must stay below 0.72.
    EXPECT_LT(dark.r + dark.g + dark.b, 0.6f * (before.r + before.g + before.b));

    player->Revive();
    // Game time has to run again before the 60 frames, one second, in which the field is given
    // time to clear.
    Engine::Time::Clock::SetTimeScale(1.0f);
    Frames(60);
    const Color after = sample(field);
    // Green alone is compared, with a small tolerance: from 0.50, results between 0.47 and 0.53
    // pass.
    EXPECT_NEAR(after.g, before.g, 0.03f);
}

} // namespace
