#pragma once

// Runs the real executable headless in a scratch data folder, and opens the
// store it leaves behind in this process, the way a player's next start would.
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/run/GameController.h"
#include "game/save/SaveManager.h"
#include "support/GameStatics.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace Fernhollow::Testing {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

inline RunResult RunGame(const std::string& args)
{
    const std::string command = std::string(FERNHOLLOW_BINARY) + " --headless " + args + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        result.output += buffer;
    }
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class GameProcessTest : public ::testing::Test {
protected:
    explicit GameProcessTest(std::string folderPrefix) : prefix(std::move(folderPrefix)) {}

    void SetUp() override
    {
        dir = TestSupport::ScratchFolder(prefix);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override
    {
        TestSupport::ResetGameStatics();
        std::filesystem::remove_all(dir);
    }

    // Opens the store with a fresh save manager, which writes it back afterwards.
    template <class Fn>
    void WithSave(Fn fn)
    {
        TestSupport::ResetGameStatics();
        Engine::Platform::Platform::SetDataFolder(dir);
        auto* manager = Engine::Core::GameObject::Create("save")->AddComponent<Fernhollow::Save::SaveManager>();
        fn(*manager);
        manager->ForceSave();
        TestSupport::ResetGameStatics();
    }

    std::string prefix;
    std::filesystem::path dir;
};

} // namespace Fernhollow::Testing
