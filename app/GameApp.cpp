/*
 * Runs the game from start-up to exit code. Run calls StartUp, which brings up the data folder,
 * rendering, audio, input and the first scene in that order, then RunLoop until a quit is
 * requested or the frame limit is reached, then ShutDown. A step that makes StartUp fail prints
 * its reason to stderr, and Run returns 1 before any frame. Headless runs use silent audio,
 * scripted input and a fixed frame time. The started flag is set at the end of StartUp and guards
 * ShutDown, which takes the scenes down before the services.
 */
#include "app/GameApp.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/internal/SdlInputBackend.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderError.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/TextError.h"
#include "engine/text/TextSystem.h"
#include "engine/time/Clock.h"
#include "game/common/StagesDatabase.h"
#include "game/gameplay/autoplay/AutoplayBot.h"
#include "game/localization/Language.h"
#include "game/run/ContentCheck.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"
#include "game/save/DisplaySave.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <thread>

namespace Fernhollow::App {

using Engine::Core::Log;
using Engine::Platform::Platform;

namespace {
constexpr float HEADLESS_FRAME_SECONDS = 1.0f / 60.0f;
}

GameApp::GameApp(CommandLine options_) : options(std::move(options_)) {}

std::string GameApp::ContentDir() const { return options.contentDir.value_or(FERNHOLLOW_CONTENT_DIR); }

// After a normal Run this finds started already cleared and does nothing; it matters when an
// exception leaves RunLoop.
GameApp::~GameApp() { ShutDown(); }

int GameApp::Run()
{
    if (!StartUp()) {
        return 1;
    }
    RunLoop();
    ShutDown();
    return exitCode;
}

bool GameApp::StartUp()
{
    if (options.seed) {
        Engine::Core::Random::InitState(*options.seed);
    }
    if (options.dataDir) {
        Platform::SetDataFolder(*options.dataDir);
    }
    std::string error;
    // SetDataFolder has to come before this. The || stops at the first failure, so a folder that
    // couldn't be prepared is never claimed and error holds that first reason.
    if (!Platform::PrepareDataFolder(error) || !Platform::ClaimDataFolder(error)) {
        std::fprintf(stderr, "fernhollow: %s\n", error.c_str());
        return false;
    }
    Log::Info("Data folder: " + Platform::DataFolder().string());
    RemoveStaleTemporaries();
    if (!StartRender()) {
        return false;
    }
    StartAudio();
    // Input comes after rendering because the SDL backend is given the render device's window.
    StartInput();

    // Preset, summary file and language are handed to GameScenes before RegisterAll and LoadScene,
    // so they are in place when the first scene loads. A preset that can't be loaded ends the
    // start.
    if (options.preset) {
        try {
            GameScenes::SetTestingPreset(PresetData::Load(*options.preset));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fernhollow: bad preset: %s\n", e.what());
            return false;
        }
    }
    if (options.summaryJson) {
        GameScenes::SetSummaryFile(std::filesystem::path(*options.summaryJson));
    }
    if (options.language) {
        GameScenes::SetLanguageOverride(Localization::LanguageFromCode(*options.language));
    }
    try {
        GameScenes::RegisterAll(ContentDir());
        // Broken content stops the game here, not when a run starts.
        ContentCheck::LoadAll(ContentDir());
        Engine::Core::SceneManager::LoadScene(GameScenes::FirstScene());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fernhollow: broken content: %s\n", e.what());
        Engine::Core::FrameLoop::Reset();
        return false;
    }
    // A build error can also be left as text instead of thrown, so it is checked separately. Reset
    // is called here because ShutDown does nothing while started is false.
    if (!GameScenes::LastBuildError().empty()) {
        std::fprintf(stderr, "fernhollow: broken content: %s\n", GameScenes::LastBuildError().c_str());
        Engine::Core::FrameLoop::Reset();
        return false;
    }
    started = true;
    return true;
}

void GameApp::RemoveStaleTemporaries()
{
    // Only the copy that owns the folder gets here, so no write of another copy is in flight.
    for (const char* name : {Save::SaveManager::SAVE_FILE_NAME, Engine::Prefs::Preferences::FILE_NAME}) {
        // The try sits inside the loop: trouble with one file's leftovers is logged, the other
        // name still gets its turn, and the start goes on. A count of zero logs nothing.
        try {
            if (const int removed = Platform::DataFolderFiles()->RemoveStaleTemporaries(name)) {
                Log::Warning("Removed " + std::to_string(removed) + " temporary file(s) of '" + name +
                             "' left by an interrupted write");
            }
        } catch (const std::exception& e) {
            Log::Warning(std::string("Cannot clear old temporary files: ") + e.what());
        }
    }
}

bool GameApp::StartRender()
{
    Engine::Render::RenderDeviceConfig config;
    // Headless runs draw pixels only when a screenshot is wanted.
    config.backend = !options.headless ? Engine::Render::RenderBackend::Window
        : options.screenshot           ? Engine::Render::RenderBackend::Offscreen
                                       : Engine::Render::RenderBackend::Null;
    if (options.size) {
        config.width = options.size->first;
        config.height = options.size->second;
    }
    try {
        Engine::Render::RenderSystem::Start(config);
    } catch (const Engine::Render::RenderError& e) {
        if (options.headless) {
            std::fprintf(stderr, "fernhollow: cannot start the offscreen renderer: %s\n", e.what());
            return false;
        }
        std::fprintf(stderr,
                     "fernhollow: cannot open a window (%s).\n"
                     "Is a display available? Set DISPLAY, or run with --headless.\n",
                     e.what());
        return false;
    }
    try {
        Engine::Text::TextSystem::Start();
    } catch (const Engine::Text::TextError& e) {
        std::fprintf(stderr, "fernhollow: no font for Chinese text: %s\n", e.what());
        return false;
    }
    try {
        GameScenes::LoadSprites(ContentDir());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fernhollow: broken sprite content: %s\n", e.what());
        return false;
    }
    return true;
}

void GameApp::StartAudio()
{
    using Engine::Audio::AudioBackend;
    using Engine::Audio::AudioSystem;
    // Headless runs stay silent so they are the same on every machine.
    const AudioBackend backend = (options.headless || options.mute) ? AudioBackend::Silent : AudioBackend::Device;
    AudioSystem::SetMain(AudioSystem::Open(backend));
}

void GameApp::StartInput()
{
    using namespace Engine::Input;
    if (options.headless || options.autoplay) {
        // No player at the keys: scripted devices, which the bot (if any) drives.
        auto backend = std::make_unique<ScriptedInputBackend>();
        // The plain pointer is taken before the move hands ownership to InputSystem. It stays
        // valid only as long as input does, and is null in runs played from the keyboard.
        scripted = backend.get();
        input = std::make_unique<InputSystem>(std::move(backend));
    } else {
        auto sdl = std::make_unique<SdlInputBackend>();
        sdl->SetWindow(Engine::Render::RenderSystem::Device() ? Engine::Render::RenderSystem::Device()->Window()
                                                              : nullptr);
        sdl->SetOtherEventHandler([](const SDL_Event& event) {
            if (event.type == SDL_QUIT) {
                // Closing the window only raises the quit request; RunLoop sees it at its next
                // check, so ShutDown is still reached the normal way.
                Platform::Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    Platform::NotifyFocus(false);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    Platform::NotifyFocus(true);
                }
            }
        });
        input = std::make_unique<InputSystem>(std::move(sdl));
    }
    GameSceneBuilder::invinciblePlayer = options.invincible;
    input->MakeActive();
    input->InstallFrameHook();
    if (options.autoplay) {
        Gameplay::AutoplayBot::SetBackend(scripted);
        GameScenes::SetAutoplay(true);
        // The end of a bot's run ends the program. The line is flushed at once, so a script
        // reading a pipe gets it before shutdown starts.
        Gameplay::AutoplayBot::onRunEnded = [this](const Gameplay::AutoplayBot::Summary& summary) {
            std::printf("%s\n", summary.Line().c_str());
            std::fflush(stdout);
            Platform::Quit();
        };
    }
}

void GameApp::RunLoop()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    long frame = 0;
    while (!Platform::QuitRequested()) {
        // Tested before the frame, so --frames 0 runs none at all.
        if (options.frames && frame >= *options.frames) {
            break;
        }
        float delta = HEADLESS_FRAME_SECONDS;
        if (!options.headless) {
            const auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // The screenshot must be asked for before the frame that it captures. With --frames 10
        // this is true when frame is 9; without --frames it is never true and no picture is saved.
        const bool lastFrame = options.frames && frame + 1 >= *options.frames;
        if (lastFrame && options.screenshot) {
            Engine::Render::RenderSystem::RequestScreenshot(*options.screenshot);
        }
        Engine::Core::FrameLoop::RunFrame(delta);
        ++frame;
        // The start options wait for one frame because the main menu has to read the save first;
        // both calls here work on what that frame loaded.
        if (frame == 1) {
            ApplyStartOptions();
            RestoreWindowMode();
        }
        UpdateWindowMode();
        if (!options.headless) {
            const int fps = Engine::Time::Clock::TargetFrameRate();
            if (fps > 0) {
                const auto budget = std::chrono::duration<double>(1.0 / fps);
                // last is this frame's start, so only the rest of the budget is slept: at 60 fps,
                // about 16.7 ms, a frame that took 5 ms waits about 11.7. The sleep falls inside
                // the next delta, which therefore measures start to start. A target of zero or
                // less means no cap.
                const auto spent = Clock::now() - last;
                if (spent < budget) {
                    std::this_thread::sleep_for(budget - spent);
                }
            }
        }
    }
}

void GameApp::RestoreWindowMode()
{
    Engine::Render::RenderDevice* device = Engine::Render::RenderSystem::Device();
    const Save::DisplaySave* display = Save::DisplaySave::Current();
    if (device != nullptr && display != nullptr) {
        device->SetFullscreen(display->Fullscreen());
    }
}

void GameApp::UpdateWindowMode()
{
    using Engine::Input::Key;
    Engine::Render::RenderDevice* device = Engine::Render::RenderSystem::Device();
    Engine::Input::InputSystem* system = Engine::Input::InputSystem::Active();
    const Engine::Input::Keyboard* keyboard = system != nullptr ? system->CurrentKeyboard() : nullptr;
    if (device == nullptr || device->Window() == nullptr || keyboard == nullptr) {
        return;
    }
    const bool alt = keyboard->IsKeyPressed(Key::LeftAlt) || keyboard->IsKeyPressed(Key::RightAlt);
    // Alt counts while held but Enter only in the frame it goes down, so holding both switches
    // once.
    const bool altEnter =
        alt && (keyboard->WasKeyPressedThisFrame(Key::Enter) || keyboard->WasKeyPressedThisFrame(Key::NumpadEnter));
    if (!keyboard->WasKeyPressedThisFrame(Key::F11) && !altEnter) {
        return;
    }
    device->SetFullscreen(!device->IsFullscreen());
    // Remembered for the next start.
    if (Save::DisplaySave* display = Save::DisplaySave::Current()) {
        // Reads the state back from the device, so the save holds the mode it really ended up in.
        display->SetFullscreen(device->IsFullscreen());
    }
}

void GameApp::ApplyStartOptions()
{
    StageSave* stage = GameController::GetStageSave();
    if (!stage || (!options.stage && !options.continueRun)) {
        return;
    }
    // --stage wins when --continue is given as well.
    if (options.stage) {
        const int count = GameSceneBuilder::Stages(ContentDir())->StagesCount();
        // Stages count from 0: with 4 stages, 3 is the last accepted and 4 is refused. The game
        // then stays in the main menu.
        if (*options.stage >= count) {
            Log::Error("There is no stage " + std::to_string(*options.stage) + "; the game has " +
                       std::to_string(count) + " (0 to " + std::to_string(count - 1) + ")");
            return;
        }
        // Only which stage to play: the stages the save has unlocked stay as they are.
        stage->SetSelectedStageId(*options.stage);
        // A new run, as the lobby's play button prepares it.
        GameController::PrepareNewRun();
    } else {
        if (!stage->IsPlaying()) {
            Log::Warning("There is no interrupted run to continue; staying in the main menu");
            return;
        }
        // The reset flag is cleared and PrepareNewRun left out, so the interrupted run isn't
        // prepared afresh.
        stage->SetResetStageData(false);
    }
    GameController::LoadStage();
}

void GameApp::ShutDown()
{
    // Makes a second call harmless: Run and the destructor both come through here.
    if (!started) {
        return;
    }
    started = false;
    Engine::Core::World::BroadcastQuit();
    // Destroying the scenes runs every OnDestroy, which is where the save is forced.
    Engine::Core::FrameLoop::Reset();
    // Input, text and rendering stop in the reverse of their start order, and only after the
    // scenes are gone. Input goes before rendering because its SDL backend was given the window
    // pointer.
    input.reset();
    Engine::Text::TextSystem::Stop();
    Engine::Render::RenderSystem::Stop();
}

} // namespace Fernhollow::App
