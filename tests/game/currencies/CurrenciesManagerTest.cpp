/*
 * Tests the currency list and the manager that serves it, from parsing up to its life across
 * scenes. Lists are either loaded from files written for the test, where a rejected one must name
 * the faulty field, or built directly in memory to reach states the loader refuses. Icons are
 * checked in a separate step against the loaded sprites. The last test opens the real menu, plays
 * through a scene change and back, and expects one surviving manager, owned by the controller's
 * object, with any later one destroying itself on Init.
 */
#include "game/menu/MenuTestSupport.h"

#include "engine/core/LoadError.h"
#include "engine/render/Sprite.h"
#include "game/meta/currencies/CurrenciesDatabase.h"
#include "game/meta/currencies/CurrenciesManager.h"
#include "game/ui/menu/LobbyWindowBehavior.h"

#include <fstream>

namespace {

using namespace MenuTesting;
using Engine::Core::LoadError;
using Fernhollow::Currencies::CurrenciesDatabase;
using Fernhollow::Currencies::CurrenciesManager;
using Fernhollow::Currencies::CurrencyData;

class CurrenciesManagerTest : public MenuFixture {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the path is handed to a loader. An existing file of that name is overwritten.
    std::filesystem::path WriteFile(const std::string& name, const std::string& text)
    {
        const std::filesystem::path path = dataDir / name;
        std::ofstream(path) << text;
        return path;
    }

    // The field a broken file is reported under, or "" when it loads.
    std::string FailingField(const std::string& text)
    {
        // Only a LoadError is turned into a field name; any other exception escapes and fails the
        // test. Each call reuses the same file name, so the texts replace one another.
        try {
            CurrenciesDatabase::Load(WriteFile("currencies.json", text));
        } catch (const Engine::Core::LoadError& e) {
            return e.Entry();
        }
        return "";
    }
};

TEST_F(CurrenciesManagerTest, TheGameListHasGoldWithAnIconAndAName)
{
    const auto database = Fernhollow::Menu::MainMenuBuilder::Currencies(CONTENT);
    const CurrencyData* gold = database->GetCurrency("gold");
    // An assertion that stops the test, because gold is dereferenced right after.
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->Name(), "金币");
    EXPECT_NE(Engine::Render::RenderSystem::Sprites().Find(gold->Icon()), nullptr);
    EXPECT_NE(database->GetCurrency("temp_gold"), nullptr);
}

TEST_F(CurrenciesManagerTest, LookupsMatchTheIdExactly)
{
    // Built in memory because the duplicate id would be refused when loading from a file. The
    // third entry names an icon that no sprite has.
    CurrenciesDatabase database({CurrencyData("gold", "金币", "menu/gold"), CurrencyData("gold", "重复", "menu/lock"),
                                 CurrencyData("gem", "宝石", "menu/not_there")});
    EXPECT_EQ(database.GetCurrency("gold")->Name(), "金币") << "the first entry wins";
    EXPECT_EQ(database.GetCurrency("Gold"), nullptr);
    EXPECT_EQ(database.GetCurrency("gold "), nullptr);
    EXPECT_EQ(database.GetCurrency(""), nullptr);

    Engine::Core::World::AwakeHold hold;
    auto* manager = Engine::Core::GameObject::Create("Currencies")->AddComponent<CurrenciesManager>();
    // The database is assigned directly and Init is not called, so the lookups are tested without
    // the controller.
    manager->database = std::make_shared<CurrenciesDatabase>(database);
    EXPECT_EQ(manager->GetIcon("gold"), Engine::Render::RenderSystem::Sprites().Find("menu/gold"));
    ASSERT_NE(manager->GetName("gold"), nullptr);
    EXPECT_EQ(*manager->GetName("gold"), "金币");
    EXPECT_EQ(manager->GetIcon("ruby"), nullptr);
    EXPECT_EQ(manager->GetName("ruby"), nullptr);
    // A missing icon does not hide the currency: the icon is null while the name is still found.
    EXPECT_EQ(manager->GetIcon("gem"), nullptr) << "an icon that is not loaded is none";
    EXPECT_NE(manager->GetName("gem"), nullptr);
}

TEST_F(CurrenciesManagerTest, BrokenListsNameTheField)
{
    // The valid list comes first as a control, showing that the empty result is reachable. The
    // entries below are counted from 0, and an unknown key such as price is refused like a missing
    // or mistyped one.
    EXPECT_EQ(FailingField(R"({"currencies": [{"id": "gold", "name": "金币", "icon": "menu/gold"}]})"), "");
    EXPECT_EQ(FailingField(R"({"currencies": []})"), "currencies");
    EXPECT_EQ(FailingField(R"({"currencies": [{"id": "gold", "icon": "menu/gold"}]})"), "currencies[0].name");
    EXPECT_EQ(FailingField(R"({"currencies": [{"id": "", "name": "金币", "icon": "menu/gold"}]})"), "currencies[0].id");
    EXPECT_EQ(FailingField(R"({"currencies": [{"id": "gold", "name": "金币", "icon": 3}]})"), "currencies[0].icon");
    EXPECT_EQ(FailingField(R"({"currencies": [{"id": "gold", "name": "a", "icon": "b", "price": 1}]})"),
              "currencies[0].price");
    // A repeated id is blamed on the later entry, so the second gold is reported as index 1.
    EXPECT_EQ(FailingField(R"({"currencies": [{"id": "gold", "name": "a", "icon": "b"},
                                              {"id": "gold", "name": "c", "icon": "d"}]})"),
              "currencies[1].id");

    // The constructor accepts an unknown icon; CheckIcons is what compares the list with the
    // sprites and throws for the entry at index 1.
    const CurrenciesDatabase missingIcon(
        {CurrencyData("gold", "金币", "menu/gold"), CurrencyData("gem", "宝石", "nope")});
    try {
        missingIcon.CheckIcons(Engine::Render::RenderSystem::Sprites(), "list.json");
        FAIL() << "a missing icon must stop the game";
    } catch (const Engine::Core::LoadError& e) {
        EXPECT_EQ(e.Entry(), "currencies[1].icon");
        EXPECT_EQ(e.Origin(), "list.json");
    }
}

TEST_F(CurrenciesManagerTest, TheControllerInitialisesItsManagerWhichSurvivesAndStaysTheOnlyOne)
{
    OpenMainMenu();
    CurrenciesManager* first = Fernhollow::GameController::GetCurrenciesManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Fernhollow::GameController::GetCurrenciesManager(), first);
    EXPECT_EQ(first->GetGameObject(), Fernhollow::GameController::Instance()->GetGameObject());

    // Through a stage and back: the same manager, and no second one was kept.
    Click(menu.lobby->playButton);
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(Fernhollow::GameController::GetCurrenciesManager(), first);
    Fernhollow::GameController::LoadMainMenu();
    ASSERT_TRUE(FramesUntil(InMainMenu));
    EXPECT_EQ(Fernhollow::GameController::GetCurrenciesManager(), first);
    int managers = 0;
    for (const auto& object : Engine::Core::World::Objects()) {
        // Empty slots and objects already marked as destroyed are skipped, so a manager on its way
        // out is not counted.
        managers += object && !object->IsDestroyed() && object->GetComponent<CurrenciesManager>() ? 1 : 0;
    }
    EXPECT_EQ(managers, 1);

    // A second manager asked to initialise removes itself.
    CurrenciesManager* second = nullptr;
    {
        // The block ends the hold before Init is called, so Init is the step under test.
        Engine::Core::World::AwakeHold hold;
        second = Engine::Core::GameObject::Create("Another")->AddComponent<CurrenciesManager>();
    }
    second->Init();
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(Fernhollow::GameController::GetCurrenciesManager(), first);
}

} // namespace
