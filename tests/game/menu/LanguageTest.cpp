// The language choice of the settings window over the real save store: it
// changes what the menus show at once, it is kept in the "Language" record,
// and a restart from the save file shows the menus in it from the first frame.

#include "game/menu/MenuTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/localization/Strings.h"
#include "game/save/LanguageSave.h"
#include "game/ui/menu/LanguageRow.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/meta/MetaWindowTemplates.h"
#include "support/TextScan.h"

#include <functional>
#include <vector>

namespace {

using namespace MenuTesting;
using Fernhollow::GameController;
using Fernhollow::Localization::Language;
using Fernhollow::Menu::LanguageRow;
using Fernhollow::Save::LanguageSave;

class LanguageTest : public MenuFixture {
protected:
    // The label of a button built by the UI kit.
    static std::string LabelOf(const Engine::Core::Component* button)
    {
        const Engine::Core::Transform* label = button->GetTransform()->Find("Label");
        return label ? label->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText() : std::string("<none>");
    }
    LanguageRow* Row() const
    {
        Engine::Core::Transform* found = menu.settings->GetTransform()->Find("Panel")->Find("Language Button");
        return found ? found->GetGameObject()->GetComponent<LanguageRow>() : nullptr;
    }
    // Every label of the main menu scene, the hidden windows' included.
    static std::vector<const Engine::UI::Text*> AllTexts()
    {
        std::vector<const Engine::UI::Text*> texts;
        if (const Engine::Core::Scene* scene = Engine::Core::SceneManager::GetSceneByName("Main Menu")) {
            for (Engine::Core::GameObject* root : scene->GetRootGameObjects()) {
                TestSupport::CollectTexts(root->GetTransform(), texts);
            }
        }
        return texts;
    }

    using Screen = Fernhollow::Menu::MainMenuBuilder::Screen;
    struct Shown {
        const char* what;
        std::function<std::string(const Screen&)> read;
        const char* chinese;
        const char* english;
    };
    static const std::vector<Shown>& Representative()
    {
        static const std::vector<Shown> table = {
            {"play button", [](const Screen& m) { return LabelOf(m.lobby->playButton); }, "开始冒险", "Play"},
            {"upgrades button", [](const Screen& m) { return LabelOf(m.lobby->upgradesButton); }, "强化", "Upgrades"},
            {"stage number", [](const Screen& m) { return m.lobby->stageNumberLabel->GetText(); }, "关卡 1", "Stage 1"},
            {"stage name", [](const Screen& m) { return m.lobby->stageLabel->GetText(); }, "幽暗森林", "Dark Forest"},
            {"settings back button", [](const Screen& m) { return LabelOf(m.settings->backButton); }, "返回", "Back"},
            {"settings vibration row",
             [](const Screen& m) {
                 return m.settings->vibrationToggle->GetTransform()
                     ->Find("Label")
                     ->GetGameObject()
                     ->GetComponent<Engine::UI::Text>()
                     ->GetText();
             },
             "振动", "Vibration"},
        };
        return table;
    }
    void ExpectShown(Language language)
    {
        for (const Shown& shown : Representative()) {
            EXPECT_EQ(shown.read(menu), language == Language::English ? shown.english : shown.chinese) << shown.what;
        }
    }

    // What a start of the game does with the save file in the data folder:
    // a fresh process, a save service that reads it, the main menu.
    void Restart()
    {
        auto* save = dynamic_cast<Fernhollow::Save::SaveManager*>(GameController::SaveManager());
        ASSERT_NE(save, nullptr);
        save->ForceSave();
        save->WaitForBackgroundWrites();
        ResetProcess();
        {
            Engine::Core::World::AwakeHold hold;
            auto* reloaded =
                Engine::Core::GameObject::Create("Save Manager")->AddComponent<Fernhollow::Save::SaveManager>();
            reloaded->clearSave = false;
        }
        OpenMainMenu(5);
    }
};

TEST_F(LanguageTest, ChineseIsTheDefaultAndTheRowSwitchesEveryMenuTextAtOnce)
{
    OpenMainMenu(5);
    ExpectShown(Language::Chinese);
    Click(menu.lobby->settingsButton);
    Frames(5);
    ASSERT_TRUE(MenuFixture::Shown(menu.settings));
    ASSERT_NE(Row(), nullptr);
    EXPECT_EQ(LabelOf(Row()->button), "语言：中文");

    Click(Row()->button);
    Frames(2);
    EXPECT_EQ(GameController::Strings()->Current(), Language::English);
    EXPECT_EQ(LabelOf(Row()->button), "Language: English");
    ExpectShown(Language::English);
    EXPECT_EQ(Record<LanguageSave>(LanguageSave::SAVE_NAME)->Code(), "en");

    // Pressed again it goes back round to Chinese.
    Click(Row()->button);
    Frames(2);
    ExpectShown(Language::Chinese);
    EXPECT_EQ(Record<LanguageSave>(LanguageSave::SAVE_NAME)->Code(), "zh");
}

TEST_F(LanguageTest, TheChoiceSurvivesARestartOverTheSaveFile)
{
    struct Case {
        const char* name;
        int presses;
        Language expected;
    };
    for (const Case c : {Case{"never chosen", 0, Language::Chinese}, Case{"English chosen", 1, Language::English},
                         Case{"English, then Chinese again", 2, Language::Chinese}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The first start writes a fresh save; the choice is made on it.
        Restart();
        Click(menu.lobby->settingsButton);
        Frames(5);
        for (int i = 0; i < c.presses; ++i) {
            Click(Row()->button);
            Frames(2);
        }
        Restart();
        EXPECT_EQ(GameController::Strings()->Current(), c.expected);
        ExpectShown(c.expected);
    }
}

TEST_F(LanguageTest, InEnglishNoMenuTextHoldsChinese)
{
    // The continue prompt shows too, with its stage details.
    Stage()->SetIsPlaying(true);
    Stage()->SetTime(75.0f);
    Gold()->Deposit(5000);
    // The game's own upgrades and characters windows, not the placeholders.
    Fernhollow::UI::MetaWindowTemplates::RegisterAll(CONTENT);
    OpenMainMenu(5);
    GameController::Strings()->SetLanguage(Language::English);
    Frames(2);
    Screenshot("continue_prompt_en");
    // The windows fill their cards when they first open; each is pictured open.
    Click(menu.lobby->cancelButton);
    Frames(30);
    Screenshot("lobby_en");
    const std::pair<Engine::UI::Button*, const char*> windows[] = {
        {menu.lobby->upgradesButton, "upgrades_en"},
        {menu.lobby->charactersButton, "characters_en"},
        {menu.lobby->settingsButton, "settings_en"},
    };
    for (const auto& [button, shot] : windows) {
        Click(button);
        Frames(20);
        Screenshot(shot);
        Tap(Engine::Input::Key::Escape);
        Frames(20);
    }
    const std::vector<const Engine::UI::Text*> texts = AllTexts();
    ASSERT_GT(texts.size(), 40u);
    int filled = 0;
    for (const Engine::UI::Text* text : texts) {
        EXPECT_FALSE(TestSupport::HasCjk(text->GetText())) << text->GetGameObject()->Name() << ": " << text->GetText();
        filled += text->GetText().empty() ? 0 : 1;
    }
    EXPECT_GT(filled, 40);
}

} // namespace
