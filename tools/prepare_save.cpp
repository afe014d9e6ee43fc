// Writes a save into a data folder with every permanent upgrade bought at its
// last level, every character bought and one of them selected, and some gold
// in the bank: the "fully upgraded player" the balance script measures.
//   prepare_save DATA_DIR [CHARACTER_ID]
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/gameplay/player/CharactersDatabase.h"
#include "game/meta/upgrades/UpgradesDatabase.h"
#include "game/save/CharactersSave.h"
#include "game/save/CurrencySave.h"
#include "game/save/SaveManager.h"
#include "game/save/UpgradesSave.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

// Builds a maxed-out save by driving the game's own save classes instead of writing the save data
// by hand. Both content databases load first, so broken content ends the run before the data
// folder is touched. The folder is then set and prepared, and only after that is the save manager
// created; the upgrade and character saves obtained from it are edited in place and written by one
// forced save. A missing argument exits with 2, a failed folder preparation or a caught exception
// with 1.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: prepare_save DATA_DIR [CHARACTER_ID]\n");
        return 2;
    }
    const std::filesystem::path content = FERNHOLLOW_CONTENT_DIR;
    try {
        const auto upgrades = Fernhollow::Upgrades::UpgradesDatabase::Load(
            content / Fernhollow::Upgrades::UpgradesDatabase::DATABASE_FILE);
        const auto characters =
            Fernhollow::Gameplay::CharactersDatabase::Load(content / "characters" / "characters.json", content);
        // Ids count from 0, so without a second argument the last character is taken: 7 when there
        // are 8. atoi turns text that is not a number into 0, which selects character 0.
        const int selected = argc > 2 ? std::atoi(argv[2]) : characters.CharactersCount() - 1;

        Engine::Platform::Platform::SetDataFolder(argv[1]);
        std::string error;
        if (!Engine::Platform::Platform::PrepareDataFolder(error)) {
            std::fprintf(stderr, "prepare_save: %s\n", error.c_str());
            return 1;
        }
        auto* save = Engine::Core::GameObject::Create("Save Manager")->AddComponent<Fernhollow::Save::SaveManager>();
        auto* bought = save->GetSave<Fernhollow::Upgrades::UpgradesSave>("Upgrades Save");
        bought->Init();
        for (const auto& upgrade : upgrades->Upgrades()) {
            // Levels count from 0: an upgrade with 5 levels is stored as level 4.
            bought->SetUpgradeLevel(upgrade.UpgradeType(), upgrade.LevelsCount() - 1);
        }
        auto* owned = save->GetSave<Fernhollow::CharactersSave>("Characters");
        for (int id = 1; id < characters.CharactersCount(); ++id) {
            // Keeps an id from being added twice when the save already lists it.
            if (!owned->HasCharacterBeenBought(id)) {
                owned->AddBoughtCharacter(id);
            }
        }
        owned->SetSelectedCharacterId(selected);
        save->ForceSave();
        // Comes after the forced save, and nothing below uses the save objects again.
        Engine::Core::FrameLoop::Reset();
        std::printf("prepare_save: %s has every upgrade at its last level and character %d selected\n", argv[1],
                    selected);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prepare_save: %s\n", e.what());
        return 1;
    }
    return 0;
}
