// Cost of one whole frame of the real game scene with 2,000 enemies chasing
// the player: first with the starting wand alone, then with the wand and
// every projectile ability at its last level. Jobs run inline so the figure
// is what one core pays; run it under `taskset -c 0`. The share of a
// 1/120 s frame is printed as the counter "share_of_120hz".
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
#include "game/abilities/AbilitiesDatabase.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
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

namespace {

using Engine::Core::FrameLoop;
using Engine::Core::Vector2;
using Fernhollow::StageController;
using Fernhollow::Abilities::AbilityType;
using Fernhollow::Enemy::EnemiesSpawner;
using Fernhollow::Gameplay::PlayerBehavior;

// Builds the real game scene once per process, keeps 2,000 enemies in it and times single frames.
// Run is the shared body of both benchmarks: it calls BuildScene on first use, adds the projectile
// abilities when asked, tops up the crowd with FillHorde, lets things settle and then measures.
// The scene, the input system, the random generator and the two flags outlive a call, so what one
// benchmark leaves behind carries into the next.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int SETTLE_FRAMES = 120;
constexpr int MAX_LOAD_FRAMES = 3000;
constexpr int CROWD = 2000;
// About 8.33 ms. The simulated step stays at 1/60 s, so a frame is held against half the time it
// simulates.
constexpr double BUDGET_SECONDS = 1.0 / 120.0;

// Evolutions first: acquiring one takes away the base it grows from.
constexpr AbilityType PROJECTILE_ABILITIES[] = {
    AbilityType::Meteor,   AbilityType::TwinDagger, AbilityType::Recoiler,     AbilityType::SilverStakes,
    AbilityType::Fireball, AbilityType::Boomerang,  AbilityType::FlyingDagger, AbilityType::IceShard,
};

// Kept at namespace scope because the active input system and its frame hook must outlive
// BuildScene, where they are set up.
std::unique_ptr<Engine::Input::InputSystem> input;
bool sceneReady = false;
bool abilitiesAdded = false;
// The fixed seed repeats the same draws in each process. The sequence is not restarted between
// calls, so a later benchmark gets different spawn points from an earlier one.
std::mt19937 rng(20270101);

// The null checks come first because loading takes many frames, during which the stage, player,
// spawner or director may not exist yet. Ask this only while loading: BuildScene pauses the same
// director afterwards.
bool RunIsPlaying()
{
    if (!StageController::Instance() || !PlayerBehavior::Player() || !StageController::EnemiesSpawner()) {
        return false;
    }
    Engine::Timeline::TimelineDirector* director = StageController::Director();
    return director && director->State() == Engine::Timeline::PlayState::Playing;
}

bool BuildScene()
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "fernhollow-projectile-bench";
    // Removing the folder first keeps saves from an earlier run out of this one.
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
        return false;
    }
    // The stage save has to be filled in before LoadStage: stage 0, time zero, no levels or XP,
    // and the reset flag set.
    stage->SetSelectedStageId(0);
    stage->SetTime(0.0f);
    stage->SetIsPlaying(true);
    stage->SetResetStageData(true);
    stage->SetXPLEVEL(0);
    stage->SetXP(0.0f);
    Fernhollow::GameController::LoadStage();
    // Loading is spread over frames, so frames are run until the stage plays. The bound of 3,000
    // frames, 50 s of game time, turns a stage that never starts into an error instead of a hang.
    for (int frame = 0; frame < MAX_LOAD_FRAMES && !RunIsPlaying(); ++frame) {
        FrameLoop::RunFrame(FRAME);
    }
    if (!RunIsPlaying()) {
        std::fprintf(stderr, "the run never started\n");
        return false;
    }
    // The crowd is ours, not the timeline's.
    StageController::Director()->Pause();
    PlayerBehavior* player = PlayerBehavior::Player();
    // The maximum is raised before RestoreHP so that the refill happens with the new maximum in
    // place.
    player->RecalculateMaxHP(1.0e7f);
    player->RestoreHP(100.0f);
    player->RecalculateXPMultiplier(0.0f);
    return true;
}

// Tops the crowd up to count and adds nothing if it is already there, so it can be called after
// each frame to replace the dead.
void FillHorde(int count)
{
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    spawner->SetEnemiesCap(count);
    const Vector2 center = PlayerBehavior::CenterPosition();
    // The ring widens with the square root of the count, as area does. For 2,000 enemies band is
    // about 7.7, so they appear between 3 and 10.7 units from the player.
    const float band = 0.15f * std::sqrt(static_cast<float>(count)) + 1.0f;
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Allows at most two attempts per wanted enemy. Should Spawn fail to raise the count, the loop
    // still ends.
    int guard = count * 2;
    while (static_cast<int>(spawner->EnemiesCount()) < count && guard-- > 0) {
        const float a = angle(rng);
        // The square root pushes draws outward to offset the larger outer area: a draw of 0.25
        // lands halfway across the band, not a quarter of the way.
        const float r = 3.0f + band * std::sqrt(unit(rng));
        spawner->Spawn(Fernhollow::Enemy::EnemyType::Pumpkin, center + Vector2{std::cos(a) * r, std::sin(a) * r},
                       nullptr);
    }
}

void AddProjectileAbilities()
{
    Fernhollow::Abilities::AbilityManager* manager = StageController::AbilityManager();
    for (AbilityType type : PROJECTILE_ABILITIES) {
        Fernhollow::Abilities::AbilityData* data = manager->GetAbilityData(type);
        // Levels count from zero, so an ability with five levels is added at level 4.
        manager->AddAbility(data, data->LevelsCount() - 1);
    }
}

void Run(benchmark::State& state, bool withAbilities)
{
    Engine::Jobs::JobSystem::SetForceInline(true);
    if (!sceneReady) {
        // A failed build leaves the flag false, so the next call tries again from the start.
        sceneReady = BuildScene();
    }
    if (!sceneReady) {
        state.SkipWithError("no game scene");
        return;
    }
    if (withAbilities && !abilitiesAdded) {
        AddProjectileAbilities();
        abilitiesAdded = true;
    }
    FillHorde(CROWD);
    // Two seconds of untimed play let the fresh crowd close in before measuring. HP and crowd are
    // topped up here just as in the timed loop, so both run under the same conditions.
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        FrameLoop::RunFrame(FRAME);
        PlayerBehavior::Player()->RestoreHP(100.0f);
        FillHorde(CROWD);
    }
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    const std::int32_t killsBefore = spawner->EnemiesDiedCounter();
    double seconds = 0.0;
    double enemies = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FrameLoop::RunFrame(FRAME);
        // A separate clock feeds share_of_120hz. Like the paused benchmark timer, it leaves out
        // the healing and respawning below.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Counted before the refill, so the mean shows how many enemies were left after a frame.
        enemies += static_cast<double>(spawner->EnemiesCount());
        state.PauseTiming();
        PlayerBehavior::Player()->RestoreHP(100.0f);
        FillHorde(CROWD);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    // A mean frame of 5 ms gives 0.6, and anything above 1 misses the 120 Hz budget.
    state.counters["share_of_120hz"] = n > 0.0 ? seconds / n / BUDGET_SECONDS : 0.0;
    state.counters["enemies"] = enemies / n;
    state.counters["kills_per_frame"] = static_cast<double>(spawner->EnemiesDiedCounter() - killsBefore) / n;
    state.counters["abilities_held"] =
        static_cast<double>(StageController::AbilityManager()->GetAcquiredAbilityTypes().size());
}

void BM_FrameWandAlone(benchmark::State& state) { Run(state, false); }
void BM_FrameAllProjectileAbilities(benchmark::State& state) { Run(state, true); }

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The wand alone first: the abilities, once added, stay for the process.
    benchmark::RegisterBenchmark("BM_FrameWandAlone", BM_FrameWandAlone)->Arg(CROWD)->Unit(benchmark::kMillisecond);
    // Arg(CROWD) only labels the result. Run takes the crowd size from the constant and never
    // reads the argument.
    benchmark::RegisterBenchmark("BM_FrameAllProjectileAbilities", BM_FrameAllProjectileAbilities)
        ->Arg(CROWD)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
