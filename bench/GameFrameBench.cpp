// Cost of one whole frame of the real game scene, headless, with a horde of
// enemies chasing the player while drops and damage numbers are alive. The
// jobs run inline so the figure is what one core pays; run it under
// `taskset -c 0`.
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/jobs/JobSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/gameplay/drops/DropManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/enemies/EnemyBehavior.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/run/StageController.h"
#include "game/save/StageSave.h"
#include "game/ui/worldtext/WorldSpaceTextManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Engine::Core::FrameLoop;
using Engine::Core::Vector2;
using Fernhollow::StageController;
using Fernhollow::Enemy::EnemiesSpawner;
using Fernhollow::Enemy::EnemyType;
using Fernhollow::Gameplay::PlayerBehavior;

constexpr float FRAME = 1.0f / 60.0f;
constexpr int SETTLE_FRAMES = 60;
constexpr int MAX_LOAD_FRAMES = 3000;
constexpr int HITS_PER_FRAME = 2;
constexpr std::size_t DROPS_TARGET = 300;
// Pumpkins walk straight at the player like every ordinary kind.
constexpr EnemyType CHASER = EnemyType::Pumpkin;
// What one frame may take at 120 frames a second; the ratios are against it.
constexpr double BUDGET_MS = 1000.0 / 120.0;

std::unique_ptr<Engine::Input::InputSystem> input;
bool sceneReady = false;
std::mt19937 rng(20261223);

bool RunIsPlaying()
{
    StageController* controller = StageController::Instance();
    if (!controller || !PlayerBehavior::Player() || !StageController::EnemiesSpawner()) {
        return false;
    }
    Engine::Timeline::TimelineDirector* director = StageController::Director();
    return director && director->State() == Engine::Timeline::PlayState::Playing;
}

// Start-up as the headless game does it, then a fresh run of stage 0.
bool BuildScene()
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "fernhollow-frame-bench";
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
    // A new run of the first stage, as the lobby's play button prepares it.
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
    player->RestoreHP(100.0f);
    player->RecalculateXPMultiplier(0.0f);
    return true;
}

// Tops the crowd up to `count`, on a ring band around the player that grows
// with the crowd so they do not all start stacked.
void FillHorde(int count)
{
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    spawner->SetEnemiesCap(count);
    const Vector2 center = PlayerBehavior::CenterPosition();
    const float inner = 3.0f;
    const float band = 0.15f * std::sqrt(static_cast<float>(count)) + 1.0f;
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int guard = count * 2;
    while (static_cast<int>(spawner->EnemiesCount()) < count && guard-- > 0) {
        const float a = angle(rng);
        const float r = inner + band * std::sqrt(unit(rng));
        spawner->Spawn(CHASER, center + Vector2{std::cos(a) * r, std::sin(a) * r}, nullptr);
    }
}

std::size_t DropsAlive();

// The character's one starting weapon barely dents a horde this size, so a
// stand-in weapon works each frame as well: a few enemies take a third of
// their HP (a flash and a damage number, then healed back) and one dies and
// drops its loot while fewer than DROPS_TARGET drops lie around (nobody
// collects them: the player stands still). It runs outside the timed region;
// the numbers and drops it leaves are what the frame animates.
void StandInWeapon()
{
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    const auto pickOne = [&]() -> Fernhollow::Enemy::EnemyBehavior* {
        if (spawner->EnemiesCount() == 0) {
            return nullptr;
        }
        std::uniform_int_distribution<std::size_t> pick(0, spawner->EnemiesCount() - 1);
        Fernhollow::Enemy::EnemyBehavior* enemy = spawner->Enemies()[pick(rng)].Get();
        return enemy && enemy->IsAlive() ? enemy : nullptr;
    };
    for (int i = 0; i < HITS_PER_FRAME; ++i) {
        if (Fernhollow::Enemy::EnemyBehavior* enemy = pickOne()) {
            // Healed back at once so the crowd keeps its numbers and every hit shows.
            enemy->TakeDamage(enemy->MaxHP() * 0.3f);
            enemy->SetHP(enemy->MaxHP());
        }
    }
    if (DropsAlive() < DROPS_TARGET) {
        if (Fernhollow::Enemy::EnemyBehavior* enemy = pickOne()) {
            enemy->TakeDamage(enemy->HP() + 1.0f);
        }
    }
}

std::size_t DropsAlive()
{
    Fernhollow::Drops::DropManager* drops = StageController::DropManager();
    return drops ? drops->DropCount() + drops->WaitingCount() : 0;
}

std::size_t LabelsAlive()
{
    Fernhollow::UI::WorldSpaceTextManager* labels = StageController::WorldSpaceTextManager();
    return labels ? labels->Indicators().size() : 0;
}

bool Prepare(benchmark::State& state, int count)
{
    Engine::Jobs::JobSystem::SetForceInline(true);
    if (!sceneReady) {
        sceneReady = BuildScene();
    }
    if (!sceneReady || !StageController::Instance() || !PlayerBehavior::Player()) {
        state.SkipWithError("no game scene");
        return false;
    }
    PlayerBehavior::Player()->RestoreHP(100.0f);
    FillHorde(count);
    // Let them close in and the abilities start hitting.
    for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
        FrameLoop::RunFrame(FRAME);
        StandInWeapon();
        FillHorde(count);
    }
    return true;
}

enum class Measure { Frame, FixedStep, RenderPhase };

void Run(benchmark::State& state, Measure measure)
{
    const int count = static_cast<int>(state.range(0));
    if (!Prepare(state, count)) {
        return;
    }
    EnemiesSpawner* spawner = StageController::EnemiesSpawner();
    double enemies = 0.0;
    double drops = 0.0;
    double labels = 0.0;
    double overlaps = 0.0;
    double touching = 0.0;
    const std::int32_t killsBefore = spawner->EnemiesDiedCounter();
    // Each iteration's own time, so the slow frames show and not just the mean.
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        switch (measure) {
        case Measure::Frame:
            FrameLoop::RunFrame(FRAME);
            break;
        case Measure::FixedStep:
            // What the frame loop does on each fixed step: FixedUpdate, the
            // physics step and its callbacks; and the crowd pass that runs
            // the step's separation sweep later in the frame.
            Engine::Core::World::RunFixedUpdates();
            Engine::Core::FrameHooks::Run(Engine::Core::FramePhase::FixedStep);
            spawner->MoveCrowd();
            break;
        case Measure::RenderPhase:
            Engine::Core::FrameHooks::Run(Engine::Core::FramePhase::Render);
            break;
        }
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        enemies += static_cast<double>(spawner->EnemiesCount());
        drops += static_cast<double>(DropsAlive());
        labels += static_cast<double>(LabelsAlive());
        overlaps += static_cast<double>(spawner->CrowdOverlaps());
        touching += static_cast<double>(PlayerBehavior::Player()->EnemiesInsideCount());
        if (measure == Measure::FixedStep) {
            // The walk between steps, as the frames around them would do it.
            state.PauseTiming();
            FrameLoop::RunFrame(FRAME);
            state.ResumeTiming();
        } else if (measure == Measure::Frame) {
            state.PauseTiming();
            StandInWeapon();
            PlayerBehavior::Player()->RestoreHP(100.0f);
            FillHorde(count);
            state.ResumeTiming();
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fixed_steps_per_frame"] = static_cast<double>(FRAME / Engine::Time::Clock::FixedDeltaTime());
    state.counters["enemies"] = enemies / n;
    state.counters["drops"] = drops / n;
    state.counters["labels"] = labels / n;
    // How tightly the crowd is packed: touching pairs per enemy.
    state.counters["overlaps_per_enemy"] = enemies > 0.0 ? overlaps / enemies : 0.0;
    // Enemies on the player at once: what a crowd's firmness means for the player.
    state.counters["touching_player"] = touching / n;
    // Kills per measured frame: the abilities are really at work.
    state.counters["kills_per_frame"] = static_cast<double>(spawner->EnemiesDiedCounter() - killsBefore) / n;
    state.counters["player_alive"] = PlayerBehavior::Player() ? 1.0 : 0.0;
    if (!samples.empty()) {
        double sum = 0.0;
        for (const double ms : samples) {
            sum += ms;
        }
        const double mean = sum / static_cast<double>(samples.size());
        std::sort(samples.begin(), samples.end());
        const std::size_t rank = (samples.size() * 99 + 99) / 100;
        const double p99 = samples[std::min(samples.size(), rank) - 1];
        // FRAME_BENCH_DUMP=file appends every frame's time (sorted), for a look at the spread.
        if (const char* dump = std::getenv("FRAME_BENCH_DUMP")) {
            if (FILE* f = std::fopen(dump, "a")) {
                for (const double ms : samples) {
                    std::fprintf(f, "%d %.4f\n", count, ms);
                }
                std::fclose(f);
            }
        }
        state.counters["p50_ms"] = samples[samples.size() / 2];
        state.counters["mean_ms"] = mean;
        state.counters["p99_ms"] = p99;
        state.counters["mean_of_budget"] = mean / BUDGET_MS;
        state.counters["p99_of_budget"] = p99 / BUDGET_MS;
        // Flat when the cost grows linearly with the crowd.
        state.counters["us_per_enemy"] = enemies > 0.0 ? mean * 1000.0 / (enemies / n) : 0.0;
    }
}

// The whole frame: input, fixed steps, routines, updates, jobs, render.
void BM_GameFrame(benchmark::State& state) { Run(state, Measure::Frame); }
// One fixed step alone with its crowd sweep; a frame holds fixed_steps_per_frame of them.
void BM_GameFixedStep(benchmark::State& state) { Run(state, Measure::FixedStep); }
// The render phase alone (the null device still sorts and batches).
void BM_GameRenderPhase(benchmark::State& state) { Run(state, Measure::RenderPhase); }

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Crowds grow from one benchmark to the next, so the scene only ever tops
    // up; the split variants run right after the frame of the same crowd.
    for (const int count : {100, 500, 2000, 10000}) {
        // Enough frames for the p99 to be a frame of its own, not the slowest one.
        benchmark::RegisterBenchmark("BM_GameFrame", BM_GameFrame)
            ->Arg(count)
            ->Iterations(count >= 10000 ? 300 : 1000)
            ->Unit(benchmark::kMillisecond);
        if (count >= 2000) {
            benchmark::RegisterBenchmark("BM_GameFixedStep", BM_GameFixedStep)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_GameRenderPhase", BM_GameRenderPhase)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Taken down as the game's own shutdown does it: every OnDestroy runs
    // while the services are still there, then the systems stop.
    Engine::Core::World::BroadcastQuit();
    FrameLoop::Reset();
    input.reset();
    Engine::Text::TextSystem::Stop();
    Engine::Render::RenderSystem::Stop();
    return 0;
}
