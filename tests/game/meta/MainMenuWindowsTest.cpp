// The two windows inside the real main menu: registered under the menu's
// template names, opened by the lobby's buttons, handed back with Back.

#include "MetaTestSupport.h"

#include "engine/ui/Button.h"
#include "game/common/StagesDatabase.h"
#include "game/easing/EasingManager.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/MainMenuBuilder.h"
#include "game/ui/menu/MainMenuScreenBehavior.h"
#include "game/ui/meta/CharacterItemBehavior.h"
#include "game/ui/meta/CharactersWindowBehavior.h"
#include "game/ui/meta/MetaWindowTemplates.h"
#include "game/ui/meta/UpgradeItemBehavior.h"
#include "game/ui/meta/UpgradesWindowBehavior.h"

#include <gtest/gtest.h>

namespace {

using Engine::Input::Key;
using Fernhollow::UI::CharactersWindowBehavior;
using Fernhollow::UI::MetaWindowTemplates;
using Fernhollow::UI::UpgradesWindowBehavior;
using MetaTesting::Frames;

// Drives the real main menu from lobby button to shop window and back, through button presses,
// scripted keys and frames. SetUp registers the window templates, starts input and fills the purse
// before it builds the menu, since the builder picks up templates that are already registered. One
// upgrades database feeds both the templates and the controller's service, so the cards shown and
// the levels bought come from the same list. The tests reach a window through its slot on the
// screen behavior, then check focus, active state and the save records.
class MainMenuWindowsTest : public MetaTesting::MetaFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it resets the game statics and makes the scripted input system
        // active, which StartInput below relies on.
        MetaFixture::SetUp();
        Engine::Core::Templates::Clear();
        upgradesDatabase = MetaWindowTemplates::RegisterAll(MetaTesting::CONTENT);
        StartInput();
        Engine::Core::GameObject::Create("Easing Manager")->AddComponent<Fernhollow::Easing::EasingManager>();
        SetGold(5000);

        // The main-menu scene as the game lays it out: the controller with its two registries, then the screen.
        Engine::Core::World::AwakeHold hold;
        // The hold stays in scope until SetUp returns, so the fields assigned below are filled in
        // while it is still in force.
        auto* controllerObject = Engine::Core::GameObject::Create("Game Controller");
        auto* controller = controllerObject->AddComponent<Fernhollow::GameController>();
        auto* currencies = controllerObject->AddComponent<Fernhollow::Currencies::CurrenciesManager>();
        currencies->database = Fernhollow::Menu::MainMenuBuilder::Currencies(MetaTesting::CONTENT);
        controller->currenciesManager = currencies;
        controller->upgradesManager = Fernhollow::UpgradesManager::CreateService(controllerObject, upgradesDatabase);
        // No stages: the windows do not need any, and the lobby copes with none.
        menu = Fernhollow::Menu::MainMenuBuilder::Build(std::make_shared<const Fernhollow::StagesDatabase>());
    }

    void TearDown() override
    {
        // The base destroys the menu's objects first; the template registry is emptied after them,
        // so nothing leaks into the next test.
        MetaFixture::TearDown();
        Engine::Core::Templates::Clear();
    }

    template <class TWindow>
    TWindow* Window(const Fernhollow::Menu::MainMenuScreenBehavior::WindowSlot& slot) const
    {
        // An empty slot, or one holding a component of another type, gives null, which the tests
        // assert against before using the window.
        return dynamic_cast<TWindow*>(slot.component.Get());
    }

    std::shared_ptr<const Fernhollow::Upgrades::UpgradesDatabase> upgradesDatabase;
    Fernhollow::Menu::MainMenuBuilder::Screen menu;
};

TEST_F(MainMenuWindowsTest, TheLobbyOpensTheUpgradesWindowAndBackReturnsToIt)
{
    auto* window = Window<UpgradesWindowBehavior>(menu.screen->upgradesWindow);
    ASSERT_NE(window, nullptr) << "the menu built the registered window, not its placeholder";
    Frames(3);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    // One card per upgrade in the database; this also guards the Items()[0] accesses below.
    ASSERT_EQ(window->Items().size(), static_cast<std::size_t>(upgradesDatabase->UpgradesCount()));

    menu.lobby->upgradesButton->Press();
    Frames(2);
    EXPECT_TRUE(window->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(menu.lobby->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Selected(), window->Items()[0]->upgradeButton->GetGameObject());

    // A purchase inside the real menu goes through the controller's upgrades service.
    Tap(Key::Enter);
    // Levels count from 0 and an upgrade not bought stands below that, so the first purchase gives
    // level 0, not 1.
    EXPECT_EQ(Fernhollow::GameController::GetUpgradesManager()->GetUpgradeLevel(
                  upgradesDatabase->GetUpgrade(0)->UpgradeType()),
              0);
    EXPECT_EQ(Gold().Amount(), 5000 - upgradesDatabase->GetUpgrade(0)->GetLevel(0).Cost());

    // Escape reaches the window as the UI map's cancel action.
    Tap(Key::Escape);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu.lobby->GetGameObject()->ActiveSelf());
}

TEST_F(MainMenuWindowsTest, TheLobbyOpensTheCharactersWindowAndBackReturnsToIt)
{
    auto* window = Window<CharactersWindowBehavior>(menu.screen->charactersWindow);
    ASSERT_NE(window, nullptr) << "the menu built the registered window, not its placeholder";
    Frames(3);
    menu.lobby->charactersButton->Press();
    Frames(2);
    EXPECT_TRUE(window->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Selected(), window->Items()[0]->upgradeButton->GetGameObject());

    Tap(Key::Tab);
    // The first card holds the selection, so one step right lands on the second, whose character
    // id is 1.
    Tap(Key::RightArrow);
    Tap(Key::Enter);
    // Read from the save record rather than from the card, so the choice has to have been stored.
    EXPECT_EQ(Characters().SelectedCharacterId(), 1);

    Tap(Key::Escape);
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(menu.lobby->GetGameObject()->ActiveSelf());
}

} // namespace
