// Cost of one whole frame of the real game scene during each boss fight,
// headless, at the fight's busiest: every frame is timed while the boss runs
// its attack cycle (it cannot die and the player cannot be hurt), and the
// frames with the most hazards alive (spikes, hands, ring shots, swords, black holes,
// orbs, bursts, markers and summons) are reported against the 1/120 s budget. The jobs run
// inline so the figure is what one core pays; run it under `taskset -c 0`.
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/jobs/JobSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/bossfight/Boss.h"
#include "game/bossfight/BossBehavior.h"
#include "game/bossfight/BossTrack.h"
#include "game/bossfight/bell/EnemyBellBehavior.h"
#include "game/bossfight/crab/CrabBehavior.h"
#include "game/bossfight/mask/EnemyMaskBehavior.h"
#include "game/bossfight/megaslime/EnemyMegaSlimeBehavior.h"
#include "game/bossfight/queenwasp/QueenWaspBehavior.h"
#include "game/bossfight/void/VoidBehavior.h"
#include "game/common/helpers/ToolkitExtensions.h"
#include "game/common/pools/PoolObject.h"
#include "game/common/pools/PoolsDatabase.h"
#include "game/common/pools/PoolsManager.h"
#include "game/gameplay/enemies/EnemiesSpawner.h"
#include "game/gameplay/player/PlayerBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/run/StageController.h"
#include "game/save/StageSave.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using Engine::Core::FrameLoop;
using Fernhollow::StageController;
using Fernhollow::Bossfight::BossType;

constexpr float FRAME = 1.0f / 60.0f;
constexpr double BUDGET_SECONDS = 1.0 / 120.0;
// Limit on the wait for a boss to stand: 3000 frames are 50 seconds of game time at 1/60 s each.
constexpr int MAX_LOAD_FRAMES = 3000;

// Shared by all fights in the process and released by main after the scenes.
std::unique_ptr<Engine::Input::InputSystem> input;
bool processReady = false;

// Brings up the engine once, much as GameApp::StartUp does, with no drawing, no sound and scripted
// input. The old data folder is deleted first, so a save from an earlier benchmark run can't
// change what is measured. The one frame at the end lets the main menu read the save; without a
// stage save the result is false, since StartFight writes into it.
bool StartProcess()
{
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "fernhollow-boss-bench";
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
    Fernhollow::GameSceneBuilder::invinciblePlayer = true;
    Engine::Core::SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
    FrameLoop::RunFrame(FRAME);
    return Fernhollow::GameController::GetStageSave() != nullptr;
}

// Finds the behaviour of the first clip of this type on the director's boss tracks. The caller
// must make sure there is a director. The result is null when no clip matches, or when the clip's
// behaviour is missing or isn't a BossBehavior.
Fernhollow::Bossfight::BossBehavior* ClipOf(BossType type)
{
    Engine::Timeline::TimelineDirector* director = StageController::Director();
    for (const auto* clip :
         Fernhollow::Extensions::ToolkitExtensions::GetClips<Fernhollow::Timeline::BossTrack,
                                                             Fernhollow::Timeline::Boss>(*director)) {
        if (clip->AssetAs<Fernhollow::Timeline::Boss>()->BossType() == type) {
            return dynamic_cast<Fernhollow::Bossfight::BossBehavior*>(director->BehaviorOf(*clip).get());
        }
    }
    return nullptr;
}

// A continued run saved inside the boss clip (so it starts at the clip), run until the boss stands.
Fernhollow::Enemy::EnemyBehavior* StartFight(int stage, BossType type, double clipStart)
{
    Fernhollow::StageSave* save = Fernhollow::GameController::GetStageSave();
    save->SetSelectedStageId(stage);
    // One second past the start puts the saved time inside the clip: 255 becomes 256.
    save->SetTime(static_cast<float>(clipStart) + 1.0f);
    save->SetIsPlaying(true);
    save->SetResetStageData(true);
    Fernhollow::GameController::LoadStage();
    // The previous fight's scene goes first.
    for (int frame = 0; frame < 5; ++frame) {
        FrameLoop::RunFrame(FRAME);
    }
    for (int frame = 0; frame < MAX_LOAD_FRAMES; ++frame) {
        FrameLoop::RunFrame(FRAME);
        // A time scale of 0 would keep the fight from getting any closer while the frames are used
        // up, so time is started again.
        if (Engine::Time::Clock::TimeScale() == 0.0f) {
            Engine::Time::Clock::SetTimeScale(1.0f);
        }
        Fernhollow::Bossfight::BossBehavior* clip = StageController::Director() ? ClipOf(type) : nullptr;
        if (clip != nullptr && clip->SpawnedBoss() != nullptr) {
            return clip->SpawnedBoss();
        }
    }
    return nullptr;
}

// Counts the active warning circles. The pool also keeps idle objects, which ActiveSelf sorts out,
// and an entry without an object is passed over. A pool that isn't there counts as zero.
std::size_t CirclesAlive()
{
    std::size_t count = 0;
    if (auto* pool = StageController::PoolsManager()->GetPool(Fernhollow::Pool::PoolsDatabase::WARNING_CIRCLE)) {
        for (const auto& entry : pool->Entities()) {
            const Engine::Core::GameObject* object = entry.Get();
            count += object != nullptr && object->ActiveSelf() ? 1 : 0;
        }
    }
    return count;
}

// Everything of the fight that is alive and moving besides the boss.
std::size_t Hazards(const Fernhollow::Enemy::EnemyBehavior* boss)
{
    // The boss is among the spawner's enemies, hence the minus one: 4 circles and 3 enemies, boss
    // included, make 6. The boss must still be in that count when this is called.
    std::size_t count = CirclesAlive() + StageController::EnemiesSpawner()->EnemiesCount() - 1;
    if (const auto* crab = dynamic_cast<const Fernhollow::Bossfight::CrabBehavior*>(boss)) {
        count += crab->Spikes().size();
    } else if (const auto* mask = dynamic_cast<const Fernhollow::Bossfight::EnemyMaskBehavior*>(boss)) {
        count += mask->Projectiles().size();
    } else if (const auto* slime = dynamic_cast<const Fernhollow::Bossfight::EnemyMegaSlimeBehavior*>(boss)) {
        count += slime->Swords().size();
    } else if (const auto* bell = dynamic_cast<const Fernhollow::Bossfight::EnemyBellBehavior*>(boss)) {
        count += bell->Projectiles().size() + bell->PendingExplosions();
    } else if (const auto* wasp = dynamic_cast<const Fernhollow::Bossfight::QueenWaspBehavior*>(boss)) {
        // The list can hold mines that are switched off, so each one is asked.
        for (const auto* mine : wasp->ActiveMines()) {
            count += mine->GetGameObject()->ActiveSelf() ? 1 : 0;
        }
    } else if (const auto* voidBoss = dynamic_cast<const Fernhollow::Bossfight::VoidBehavior*>(boss)) {
        count += voidBoss->BlackHoles().size() + voidBoss->ProjectilesAlive();
    }
    return count;
}

// Runs one fight and times each frame by hand. The first call starts the process and later fights
// reuse it; if no boss appears the benchmark is reported as skipped instead of timing an empty
// scene. The hazard count of each frame is kept beside its time, because which frames were the
// busiest is known only at the end.
void BossFrame(benchmark::State& state, int stage, BossType type, double clipStart)
{
    // Set before anything runs, so no batch goes to another thread and the time on this thread
    // covers all job work.
    Engine::Jobs::JobSystem::SetForceInline(true);
    if (!processReady) {
        processReady = StartProcess();
    }
    Fernhollow::Enemy::EnemyBehavior* boss = processReady ? StartFight(stage, type, clipStart) : nullptr;
    if (boss == nullptr) {
        state.SkipWithError("no boss fight");
        return;
    }
    struct Sample {
        double seconds;
        std::size_t hazards;
    };
    std::vector<Sample> samples;
    for (auto _ : state) {
        // Out of reach of the player's weapons: the cycle runs on.
        boss->SetHP(boss->MaxHP());
        // Only RunFrame lies between the two clock reads. Restoring the boss's health and counting
        // hazards stay outside the reported time.
        const auto begin = std::chrono::steady_clock::now();
        FrameLoop::RunFrame(FRAME);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        samples.push_back({seconds, Hazards(boss)});
        // Left at 0, the remaining samples would measure a paused game.
        if (Engine::Time::Clock::TimeScale() == 0.0f) {
            Engine::Time::Clock::SetTimeScale(1.0f); // a level-up card nobody picks
        }
    }
    // The busiest frames: those with at least 90% of the most hazards seen.
    std::size_t most = 0;
    double all = 0.0;
    for (const Sample& s : samples) {
        most = std::max(most, s.hazards);
        all += s.seconds;
    }
    double busy = 0.0;
    double worst = 0.0;
    int busyFrames = 0;
    for (const Sample& s : samples) {
        // Whole numbers keep this exact: with most at 20, hazards times 10 must reach 180, so 18
        // or more pass. If no hazard was ever seen, all frames pass.
        if (s.hazards * 10 >= most * 9) {
            busy += s.seconds;
            worst = std::max(worst, s.seconds);
            ++busyFrames;
        }
    }
    state.counters["hazards_max"] = static_cast<double>(most);
    // Shares of the 1/120 s budget, where 1.0 uses it up: a mean of 2 ms gives about 0.24. The
    // worst share is the slowest of the busy frames, not of the whole fight.
    state.counters["mean_share_of_120hz"] = all / static_cast<double>(samples.size()) / BUDGET_SECONDS;
    state.counters["busiest_share_of_120hz"] = busyFrames > 0 ? busy / busyFrames / BUDGET_SECONDS : 0.0;
    state.counters["busiest_worst_share"] = worst / BUDGET_SECONDS;
    state.counters["busiest_frames"] = busyFrames;
}

// 1800 frames: half a minute of fight, one full attack cycle or more of each boss.
void BM_CrabFight(benchmark::State& state) { BossFrame(state, 1, BossType::Crab, 255.0); }
// The last number is the clip's start in seconds, which together with the stage must match the
// game's content; otherwise StartFight finds no boss.
void BM_MaskFight(benchmark::State& state) { BossFrame(state, 3, BossType::Mask, 255.0); }
void BM_MegaSlimeFight(benchmark::State& state) { BossFrame(state, 0, BossType::MegaSlime, 300.0); }
void BM_QueenWaspFight(benchmark::State& state) { BossFrame(state, 1, BossType::QueenWasp, 150.0); }
void BM_VoidFight(benchmark::State& state) { BossFrame(state, 2, BossType::Void, 240.0); }
void BM_BellFight(benchmark::State& state) { BossFrame(state, 3, BossType::Bell, 150.0); }

// Iterations fixes the run at 1800 frames, so the library doesn't repeat the fight to settle on a
// count, and UseManualTime makes it report the times given to SetIterationTime.
BENCHMARK(BM_CrabFight)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskFight)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MegaSlimeFight)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueenWaspFight)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VoidFight)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BellFight)->Iterations(1800)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Written out instead of BENCHMARK_MAIN because the scenes and then the input have to be taken
// down in order before static objects are destroyed.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scenes go while the services their windows listen to are still there.
    FrameLoop::Reset();
    input.reset();
    return 0;
}
