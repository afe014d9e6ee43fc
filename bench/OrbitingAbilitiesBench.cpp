// Cost of one whole frame of the real game scene, headless, with a 2,000
// strong horde on the player: once with the starting wand alone, once with
// the boulders, star rings and rays all at their last level (and no wand).
// The jobs run inline so the figure is what one core pays; run it under
// `taskset -c 0`. The "budget_share" counter is the frame's share of 1/120 s.
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/jobs/JobSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/IAbilityBehavior.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/run/StageController.h"
#include "game/save/StageSave.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Core::FrameLoop;
using Engine::Core::Vector2;
using Fernhollow::StageController;
using Fernhollow::Abilities::AbilityType;
using Fernhollow::Enemy::EnemiesSpawner;
using Fernhollow::Gameplay::PlayerBehavior;

constexpr float FRAME = 1.0f / 60.0f;
constexpr double BUDGET_MS = 1000.0 / 120.0;
constexpr int HORDE = 2000;
constexpr int SETTLE_FRAMES = 120;
constexpr int MAX_LOAD_FRAMES = 3000;

std::unique_ptr<Engine::Input::InputSystem> input;
bool sceneReady = false;
std::mt19937 rng(20270101);

bool RunIsPlaying()
{
    Engine::Timeline::TimelineDirector* director = StageController::Director();
    return StageController::Instance() && PlayerBehavior::Player() && StageController::EnemiesSpawner() &&
        StageController::AbilityManager() && director && director->State() == Engine::Timeline::PlayState::Playing;
}

// Start-up as the headless game does it, then a fresh run of stage 0.
bool BuildScene()
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "fernhollow-orbiting-bench";
    std::filesystem::remove_all(data);
    Engine::Platform::Platform::SetDataFolder(data);
    std::string error;
    if (!Engine::Platform::Platform::PrepareDataFolder(error)) {
        std::fprintf(stderr, "data folder: %s\n", error.c_str());
        return false;
    }
    Engine::Render::RenderDeviceConfig config;
    config.backend = Engine::Render::RenderBackend::Null;
    Engine::Render::RenderSystem::Start(config);
    Engine::Text::TextSystem::Start();
    Fernhollow::GameScenes::LoadSprites(FERNHOLLOW_CONTENT_DIR);
    Engine::Audio::AudioSystem::SetMain(Engine::Audio::AudioSystem::Open(Engine::Audio::AudioBackend::Silent));
    input = std::make_unique<Engine::Input::InputSystem>(std::make_unique<Engine::Input::ScriptedInputBackend>());
    input->MakeActive();
    input->InstallFrameHook();
    Fernhollow::GameScenes::RegisterAll(FERNHOLLOW_CONTENT_DIR);
    Fernhollow::GameSceneBuilder::Stages(FERNHOLLOW_CONTENT_DIR);
    Engine::Core::SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
    FrameLoop::RunFrame(FRAME);

    Fernhollow::StageSave* stage = Fernhollow::GameController::GetStageSave();
    if (!stage) {
        std::fprintf(stderr, "the main menu made no stage record\n");
        return false;
    }
    stage->SetSelectedStageId(0);
    stage->SetTime(0.0f);
    stage->SetIsPlaying(true);
    stage->SetResetStageData(true);
    stage->SetXPLEVEL(0);
    stage->SetXP(0.0f);
    Fernhollow::GameController::LoadStage();
    for (int frame = 0; frame < MAX_LOAD_FRAMES && !RunIsPlaying(); ++frame) {
        FrameLoop::RunFrame(FRAME);
    }
    if (!RunIsPlaying()) {
        std::fprintf(stderr, "the run never started\n");
        return false;
    }
    // The timeline's own waves would change the crowd; the horde is ours.
    StageController::Director()->Pause();
    PlayerBehavior* player = PlayerBehavior::Player();
    // Unkillable, and no level-up window to freeze the run.
    player->RecalculateMaxHP(1.0e7f);
    player->RestoreHP(1.0e7f);
    player->RecalculateXPMultiplier(0.0f);
    return true;
}

// Tops the crowd up to `count` on a ring band around the player.
void FillHorde(int count)
{
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    spawner->SetEnemiesCap(count);
    const Vector2 center = PlayerBehavior::CenterPosition();
    const float band = 0.15f * std::sqrt(static_cast<float>(count)) + 1.0f;
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int guard = count * 2;
    while (static_cast<int>(spawner->EnemiesCount()) < count && guard-- > 0) {
        const float a = angle(rng);
        const float r = 3.0f + band * std::sqrt(unit(rng));
        spawner->Spawn(Fernhollow::Enemy::EnemyType::Pumpkin, center + Vector2{std::cos(a) * r, std::sin(a) * r},
                       nullptr);
    }
}

// Exactly these abilities held, each at its last level; an empty list keeps
// what the run started with (the wand).
void Hold(const std::vector<AbilityType>& types)
{
    if (types.empty()) {
        return;
    }
    Fernhollow::Abilities::AbilityManager* manager = StageController::AbilityManager();
    for (AbilityType held : manager->GetAcquiredAbilityTypes()) {
        if (Fernhollow::Abilities::IAbilityBehavior* behavior = manager->GetAcquiredAbility(held)) {
            behavior->Clear();
        }
    }
    FrameLoop::RunFrame(FRAME);
    for (AbilityType type : types) {
        Fernhollow::Abilities::AbilityData* data = manager->GetAbilityData(type);
        manager->AddAbility(data, data->LevelsCount() - 1);
    }
}

void Run(benchmark::State& state, const std::vector<AbilityType>& abilities)
{
    Engine::Jobs::JobSystem::SetForceInline(true);
    if (!sceneReady) {
        sceneReady = BuildScene();
    }
    if (!sceneReady || !StageController::Instance() || !PlayerBehavior::Player()) {
        state.SkipWithError("no game scene");
        return;
    }
    Hold(abilities);
    FillHorde(HORDE);
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        FrameLoop::RunFrame(FRAME);
        PlayerBehavior::Player()->RestoreHP(1.0e7f);
        FillHorde(HORDE);
    }
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    const std::int32_t killsBefore = spawner->EnemiesDiedCounter();
    double enemies = 0.0;
    double spent = 0.0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        FrameLoop::RunFrame(FRAME);
        spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        enemies += static_cast<double>(spawner->EnemiesCount());
        state.PauseTiming();
        PlayerBehavior::Player()->RestoreHP(1.0e7f);
        FillHorde(HORDE);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["enemies"] = enemies / n;
    state.counters["kills_per_frame"] = static_cast<double>(spawner->EnemiesDiedCounter() - killsBefore) / n;
    state.counters["abilities_held"] =
        static_cast<double>(StageController::AbilityManager()->GetAcquiredAbilityTypes().size());
    state.counters["budget_share"] = n > 0.0 ? spent / n / BUDGET_MS : 0.0;
}

void BM_FrameWandAlone(benchmark::State& state) { Run(state, {}); }

void BM_FrameOrbitingAbilities(benchmark::State& state)
{
    // Evolutions first: taking one on would put its base away.
    Run(state,
        {AbilityType::MaceBall, AbilityType::VoidStar, AbilityType::LunarProjector, AbilityType::RollingStone,
         AbilityType::ShootingStar, AbilityType::SolarMagnifier});
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The wand runs first: the second benchmark takes it away.
    benchmark::RegisterBenchmark("BM_FrameWandAlone", BM_FrameWandAlone)->Arg(HORDE)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FrameOrbitingAbilities", BM_FrameOrbitingAbilities)
        ->Arg(HORDE)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scene is left as it is: the process ends here.
    return 0;
}
