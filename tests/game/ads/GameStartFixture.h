#pragma once

// The game's own start-up over the menu test process: the shipped scene list
// and content, the start-up screen with its privacy prompt, and a restart
// that reads the save file and the preference file of the data folder again.

#include "game/menu/MenuTestSupport.h"

#include "engine/prefs/Preferences.h"
#include "game/ads/PrivacyView.h"
#include "game/run/GameScenes.h"

namespace MenuTesting {

class GameStartFixture : public MenuFixture {
protected:
    // The game's start: its scene list, the start-up screen and its first frame.
    void StartGame()
    {
        Fernhollow::GameScenes::RegisterAll(CONTENT);
        Engine::Core::SceneManager::LoadScene(Fernhollow::GameScenes::FirstScene());
        Frames(1);
        prompt = FindComponent<Fernhollow::Ads::PrivacyView>();
    }

    // The process ends and starts again on the same data folder.
    void Restart()
    {
        if (auto* save = dynamic_cast<Fernhollow::Save::SaveManager*>(Fernhollow::GameController::SaveManager())) {
            save->Save(false);
            save->WaitForBackgroundWrites();
        }
        ResetProcess();
        // Forget what the store holds in memory: the next start reads the file.
        Engine::Prefs::Preferences::SetSharedFolder({});
        // The SDK goes with the process: the next start finds one with its own words.
        Engine::Platform::AdsSimulation::Settings settings = ads->CurrentSettings();
        settings.skipLabel = Engine::Platform::AdsSimulation::Settings{}.skipLabel;
        settings.rewardHint = Engine::Platform::AdsSimulation::Settings{}.rewardHint;
        ads->DetachFromFrameLoop();
        ads = std::make_shared<Engine::Platform::AdsSimulation>(settings);
        ads->AttachToFrameLoop();
        Engine::Platform::AdsSdk::SetSharedInstance(ads);
        StartGame();
    }

    Fernhollow::Ads::PrivacyView* prompt = nullptr;
};

} // namespace MenuTesting
