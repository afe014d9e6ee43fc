#pragma once

// The real game scene from the shipped content, reached the way a player
// reaches it (main menu, then a new run of the first stage), with its
// timeline paused so only the crowd a test spawns is on the field. The
// player cannot die and never levels up.

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/AbilityTypes.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/run/StageController.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "support/GameStatics.h"
#include "support/ServiceDoubles.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace GameSceneTesting {

using Engine::Core::GameObject;
using Engine::Core::Ref;
using Engine::Core::Vector2;
using Fernhollow::GameController;
using Fernhollow::StageController;
using Fernhollow::Abilities::AbilityManager;
using Fernhollow::Abilities::AbilityType;
using Fernhollow::Abilities::IAbilityBehavior;
using Fernhollow::Enemy::EnemyBehavior;
using Fernhollow::Gameplay::PlayerBehavior;

inline constexpr float FRAME = 1.0f / 60.0f;
// Far more than any hit, so a crowd stays whole and every hit shows as lost HP.
inline constexpr float STURDY_HP = 1.0e6f;
inline const std::string CONTENT = FERNHOLLOW_CONTENT_DIR;

inline void Frames(int n)
{
    for (int i = 0; i < n; ++i) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

// Runs frames until at least `seconds` of game time have passed.
inline void RunFor(double seconds)
{
    const double end = Engine::Time::Clock::Now() + seconds;
    while (Engine::Time::Clock::Now() + 1e-9 < end) {
        Engine::Core::FrameLoop::RunFrame(FRAME);
    }
}

// How a case of one ability held at its first or last level is named, and printed.
inline std::string LevelCaseName(AbilityType type, bool lastLevel)
{
    return Fernhollow::Abilities::AbilityTypes::Name(type) + (lastLevel ? "Last" : "First");
}
inline std::string LevelCaseText(AbilityType type, bool lastLevel)
{
    return Fernhollow::Abilities::AbilityTypes::Name(type) + (lastLevel ? " at its last level" : " at its first level");
}

// A fresh process per test: menu, then a new run of the first stage with its
// timeline paused so only the scripted crowd is on the field.
template <class TBase = ::testing::Test>
class GameSceneFixture : public TBase {
protected:
    void SetUp() override
    {
        Reset();
        StartRendering();
        dataDir = std::filesystem::temp_directory_path() /
            ("fh-orbiting-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Platform::Platform::SetDataFolder(dataDir);
        {
            Engine::Core::World::AwakeHold hold;
            auto* save = GameObject::Create("Save")->AddComponent<Fernhollow::Save::SaveManager>();
            save->clearSave = true;
        }
        Engine::Core::Random::InitState(1407);
        input = std::make_unique<Engine::Input::InputSystem>(std::make_unique<Engine::Input::ScriptedInputBackend>());
        input->MakeActive();
        input->InstallFrameHook();

        Fernhollow::GameScenes::RegisterAll(CONTENT);
        Engine::Core::SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
        Frames(1);
        Fernhollow::StageSave* stage = GameController::GetStageSave();
        ASSERT_NE(stage, nullptr);
        GameController::RegisterAudioManager(&audio);
        stage->SetSelectedStageId(0);
        stage->SetTime(0.0f);
        stage->SetIsPlaying(true);
        stage->SetResetStageData(true);
        GameController::LoadStage();
        for (int i = 0; i < 600 && !Playing(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(Playing()) << "the run started";
        StageController::Director()->Pause();
        PlayerBehavior* player = PlayerBehavior::Player();
        player->RecalculateMaxHP(1.0e7f);
        player->RestoreHP(1.0e7f);
        player->RecalculateXPMultiplier(0.0f);
    }

    void TearDown() override
    {
        if (auto* save = dynamic_cast<Fernhollow::Save::SaveManager*>(GameController::SaveManager())) {
            save->WaitForBackgroundWrites();
        }
        Reset();
        input.reset();
        // Other tests of the program run without a renderer.
        Engine::Text::TextSystem::Stop();
        Engine::Render::RenderSystem::Stop();
        std::filesystem::remove_all(dataDir);
    }

    // A renderer that draws nothing but still tells what a camera sees (or,
    // for a test that looks at frames, one that draws offscreen), and the
    // game's sprites (loaded once per program; other tests may have loaded
    // some of the folders already).
    virtual Engine::Render::RenderDeviceConfig RenderConfig() const { return {Engine::Render::RenderBackend::Null}; }
    void StartRendering()
    {
        Engine::Render::RenderSystem::Start(RenderConfig());
        Engine::Text::TextSystem::Start();
        auto& sprites = Engine::Render::RenderSystem::Sprites();
        const std::pair<const char*, const char*> folders[] = {
            {"/sprites", "abilities/orbiting/rolling_stone"}, {"/ui", "button"}, {"/input", "selection_arrow"}};
        for (const auto& [folder, marker] : folders) {
            if (!sprites.Find(marker) && std::filesystem::is_directory(CONTENT + folder)) {
                sprites.LoadFolder(CONTENT + folder);
            }
        }
    }

    static void Reset()
    {
        TestSupport::ResetGameStatics();
        Fernhollow::GameSceneBuilder::ClearCache();
    }

    static bool Playing()
    {
        auto* director = StageController::Director();
        return StageController::Instance() != nullptr && PlayerBehavior::Player() != nullptr &&
            StageController::EnemiesSpawner() != nullptr && StageController::AbilityManager() != nullptr &&
            director != nullptr && director->State() == Engine::Timeline::PlayState::Playing;
    }

    // Every held ability put away, then only `type` at `level`.
    static Engine::Core::Component* HoldAlone(AbilityType type, int level)
    {
        AbilityManager* manager = StageController::AbilityManager();
        return HoldAlone(manager->GetAbilityData(type), level);
    }
    // The same with data of the test's own (its template is the content's).
    static Engine::Core::Component* HoldAlone(Fernhollow::Abilities::AbilityData* data, int level)
    {
        AbilityManager* manager = StageController::AbilityManager();
        for (AbilityType held : manager->GetAcquiredAbilityTypes()) {
            if (IAbilityBehavior* behavior = manager->GetAcquiredAbility(held)) {
                behavior->Clear();
            }
        }
        Frames(1);
        EXPECT_TRUE(manager->GetAcquiredAbilityTypes().empty());
        manager->AddAbility(data, level);
        IAbilityBehavior* held = manager->GetAcquiredAbility(data->Type());
        return held != nullptr ? &held->AsComponent() : nullptr;
    }

    // Only `type`, at its first or last level, with a crowd of `count` walking
    // in on the player; null (with the reason as a failure) when it cannot be held.
    Engine::Core::Component* HoldAloneInCrowd(AbilityType type, bool lastLevel, int count)
    {
        AbilityManager* manager = StageController::AbilityManager();
        const Fernhollow::Abilities::AbilityData* data = manager->GetAbilityData(type);
        if (data == nullptr || !data->HasBehavior()) {
            ADD_FAILURE() << Fernhollow::Abilities::AbilityTypes::Name(type) << " has no data with a behaviour";
            return nullptr;
        }
        Engine::Core::Component* ability = HoldAlone(type, lastLevel ? data->LevelsCount() - 1 : 0);
        if (ability == nullptr) {
            ADD_FAILURE() << Fernhollow::Abilities::AbilityTypes::Name(type) << " was not held";
            return nullptr;
        }
        EXPECT_EQ(manager->GetAcquiredAbilityTypes(), std::vector<AbilityType>{type});
        SpawnCrowd(count);
        return ability;
    }

    // Runs `seconds` of game time with the player kept at full health, calling
    // `eachFrame` after every frame. When the crowd was first hurt, in seconds
    // from the start; -1 when it never was.
    template <class TEachFrame>
    float FirstHitWhileRunning(double seconds, TEachFrame eachFrame)
    {
        float firstDamageAt = -1.0f;
        const double start = Engine::Time::Clock::Now();
        while (Engine::Time::Clock::Now() - start < seconds) {
            Frames(1);
            PlayerBehavior::Player()->RestoreHP(1.0e7f);
            eachFrame();
            if (firstDamageAt < 0.0f && DamageDealt() > 0.0f) {
                firstDamageAt = static_cast<float>(Engine::Time::Clock::Now() - start);
            }
        }
        return firstDamageAt;
    }

    // A sturdy enemy (it walks in on the player unless told to stand).
    EnemyBehavior* SpawnEnemy(Vector2 position, bool standStill = false)
    {
        EnemyBehavior* enemy =
            StageController::EnemiesSpawner()->Spawn(Fernhollow::Enemy::EnemyType::Pumpkin, position, nullptr);
        if (enemy != nullptr) {
            enemy->SetHP(STURDY_HP);
            if (standStill) {
                enemy->SetSpeed(0.0f);
            }
            crowd.push_back(enemy->SelfRef<EnemyBehavior>());
        }
        return enemy;
    }

    // A ring of `count` sturdy enemies around the player, walking in on it.
    void SpawnCrowd(int count)
    {
        const Vector2 center = PlayerBehavior::CenterPosition();
        for (int i = 0; i < count; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            const float radius = 1.5f + 3.5f * static_cast<float>(i % 5) / 4.0f;
            ASSERT_NE(SpawnEnemy(center + Vector2{std::cos(angle), std::sin(angle)} * radius), nullptr);
        }
    }

    float DamageDealt() const
    {
        float lost = 0.0f;
        for (const auto& ref : crowd) {
            if (const EnemyBehavior* enemy = ref.Get()) {
                lost += STURDY_HP - enemy->HP();
            }
        }
        return lost;
    }

    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Input::InputSystem> input;
    ServiceDoubles::RecordingAudio audio;
    std::vector<Ref<EnemyBehavior>> crowd;
};

} // namespace GameSceneTesting
