#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineKinds.h"
#include "game/audio/IAudioManager.h"
#include "game/easing/EasingManager.h"
#include "game/gameplay/enemies/DissolveSettings.h"
#include "game/gameplay/enemies/EnemiesDatabase.h"
#include "game/gameplay/enemies/EnemiesFactory.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"
#include "game/save/ISaveManager.h"
#include "game/save/SaveDatabase.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include "support/RunDoubles.h"
#include "support/StageRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace EnemyTesting {

inline constexpr float FRAME = 1.0f / 60.0f;

inline void Frames(int count)
{
    for (int i = 0; i < count; ++i) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

// Enough frames for at least `seconds` of game time to pass.
inline void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / FRAME)) + 1); }

inline std::filesystem::path ContentDir() { return FERNHOLLOW_CONTENT_DIR; }

// The enemy sprites, loaded once into the render system's library under the
// names the game uses ("enemies/slime").
inline void LoadEnemySprites()
{
    auto& sprites = Engine::Render::RenderSystem::Sprites();
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "sprites" / "enemies")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        const std::string name = "enemies/" + entry.path().stem().string();
        if (sprites.Find(name) == nullptr) {
            sprites.LoadFile(name, entry.path().string());
        }
    }
}

using ServiceDoubles::MemorySaveManager;
using ServiceDoubles::RecordingAudio;

// A clean world with the easing service, the enemy content (templates, wave
// kinds), a save store, a player at the origin and a spawner.
class EnemyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAll();
        Engine::Core::Random::InitState(20240611u);
        LoadEnemySprites();
        content = Fernhollow::Enemy::EnemiesFactory::LoadContent(ContentDir());
        Fernhollow::GameController::RegisterSaveManager(&saves);
        Fernhollow::GameController::RegisterAudioManager(&audio);
        TestSupport::RegisterUpgrades();

        Engine::Core::GameObject::Create("Easing")->AddComponent<Fernhollow::Easing::EasingManager>();
        Engine::Core::GameObject* playerObject = Engine::Core::GameObject::Create("Player");
        player = playerObject->AddComponent<Fernhollow::Gameplay::PlayerBehavior>();
        spawner = Fernhollow::Enemy::EnemiesFactory::CreateEnemiesSpawner(nullptr, content.database);
        // The run's services the enemies reach, as the stage controller holds them.
        registry = TestSupport::StageRegistry();
        registry->spawner = spawner;
        TestSupport::RegisterField(*registry);
        drops = Engine::Core::GameObject::Create("Drops")->AddComponent<TestSupport::RecordingDrops>();
        registry->dropManager = drops;
        textManager = Engine::Core::GameObject::Create("Texts")->AddComponent<TestSupport::RecordingTexts>();
        registry->worldSpaceTextManager = textManager;
        abilities = Engine::Core::GameObject::Create("Abilities")->AddComponent<TestSupport::AvailabilityAbilities>();
        registry->abilityManager = abilities;
        Fernhollow::StageController::SetStage(TestSupport::StageWithMultipliers(1.0f, 1.0f));
        // Awake of the new objects, and nothing else moves yet.
        Frames(1);
    }

    void TearDown() override { ResetAll(); }

    static void ResetAll()
    {
        TestSupport::ResetGameStatics();
        Engine::Core::Templates::Clear();
        Engine::Time::Clock::SetTimeScale(1.0f);
    }

    // An enemy of that kind from the spawner, at a point.
    Fernhollow::Enemy::EnemyBehavior* SpawnAt(Fernhollow::Enemy::EnemyType type, Engine::Core::Vector2 position)
    {
        return spawner->Spawn(type, position, {});
    }

    // The player stays put at `position` (nobody steers it in tests).
    void MovePlayer(Engine::Core::Vector2 position)
    {
        player->GetTransform()->SetPosition({position.x, position.y, 0.0f});
    }

    Fernhollow::Enemy::EnemiesFactory::Content content;
    MemorySaveManager saves;
    RecordingAudio audio;
    // The floating numbers the enemies asked for.
    const std::vector<TestSupport::RecordingTexts::Shown>& Texts() const { return textManager->shown; }

    Fernhollow::StageController* registry = nullptr;
    TestSupport::RecordingDrops* drops = nullptr;
    TestSupport::RecordingTexts* textManager = nullptr;
    TestSupport::AvailabilityAbilities* abilities = nullptr;
    Fernhollow::Gameplay::PlayerBehavior* player = nullptr;
    Fernhollow::Enemy::EnemiesSpawner* spawner = nullptr;
};

} // namespace EnemyTesting
