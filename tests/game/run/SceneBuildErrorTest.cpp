// Content that breaks after the start-up check (a file changed while the game runs) must not
// abort a scene build: the half-built scene goes, the reason is logged and the game heads back
// to the main menu.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "game/run/GameController.h"
#include "game/run/GameSceneBuilder.h"
#include "game/run/GameScenes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Engine::Core;
using Fernhollow::GameScenes;

TEST(SceneBuildError, ABrokenFileAtAGameBuildReturnsToTheMenuInsteadOfAborting)
{
    const fs::path root = fs::temp_directory_path() / ("fh-scene-build-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(FERNHOLLOW_CONTENT_DIR, root / "content", fs::copy_options::recursive);
    fs::create_directories(root / "data");
    Engine::Platform::Platform::SetDataFolder(root / "data");
    FrameLoop::Reset();
    Engine::Render::RenderDeviceConfig config;
    config.backend = Engine::Render::RenderBackend::Null;
    Engine::Render::RenderSystem::Start(config);
    const std::string content = (root / "content").string();
    GameScenes::RegisterAll(content);

    // Damaged after the start: the drops file is read again at every game build.
    std::ofstream(root / "content/drops/drops.json", std::ios::trunc) << "{\"drops\": [";
    LogCapture log;
    EXPECT_NO_THROW(SceneManager::LoadScene(GameScenes::GAME));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The stage cannot be built from broken content"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "drops.json"));
    EXPECT_THAT(GameScenes::LastBuildError(), ::testing::HasSubstr("drops.json"));
    for (const auto& object : World::Objects()) {
        if (object && !object->IsDestroyed()) {
            EXPECT_NE(object->Name(), Fernhollow::GameSceneBuilder::STAGE_OBJECT_NAME) << "half-built stage left";
        }
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_NO_THROW(FrameLoop::RunFrame(1.0f / 60.0f));
    }

    FrameLoop::Reset();
    Fernhollow::GameController::ResetStatics();
    Fernhollow::GameSceneBuilder::ClearCache();
    Engine::Render::RenderSystem::Stop();
    fs::remove_all(root);
}
