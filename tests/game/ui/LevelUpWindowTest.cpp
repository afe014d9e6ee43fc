/*
 * Follows a level-up from the ability manager's draw to the picked card. The manager or the game
 * screen asks for a panel, which stops time and slides in on real time; a pick by key or pointer
 * adds the ability to the manager at once, and after the slide out the cards return to their pool
 * and time runs again. Requests made meanwhile wait until the window has closed. Most checks
 * therefore come in two steps, one right after the input and one after Settle.
 */
#include "GameUIFixture.h"

#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"
#include "game/abilities/ui/AbilitiesWindowBehavior.h"
#include "game/abilities/ui/AbilityCardBehavior.h"
#include "game/abilities/ui/AbilityIndicatorBehavior.h"
#include "game/gameplay/drops/ExperienceData.h"
#include "game/gameplay/drops/ExperienceManager.h"
#include "game/ui/BackgroundTintUI.h"
#include "game/ui/GameScreenBehavior.h"
#include "game/ui/PauseWindowBehavior.h"

namespace Fernhollow::UI::Testing {
namespace {

using Abilities::AbilityCardBehavior;
using Engine::Input::Key;
using Engine::Time::Clock;

class LevelUpWindowTest : public GameUITest {
protected:
    Abilities::AbilitiesWindowBehavior* Window() const { return ui.abilitiesWindow; }
    const std::vector<AbilityCardBehavior*>& Cards() const { return Window()->Cards(); }
    // at() throws on a missing card, so a test that expects more cards than were drawn fails there
    // and does not read past the end.
    Engine::Core::GameObject* CardObject(std::size_t i) const { return Cards().at(i)->GetGameObject(); }
    AbilityData* Data(AbilityType type) const { return manager->GetAbilityData(type); }

    // A level-up as the experience manager reports it, then the slide in.
    void LevelUp(int level = 1)
    {
        manager->OnXpLevelChanged(level);
        Settle();
    }
};

TEST_F(LevelUpWindowTest, LevelUpOpensUpToThreeCardsOfTheDrawAndStopsTime)
{
    Build();
    LevelUp();
    ASSERT_TRUE(Window()->GetGameObject()->ActiveSelf());
    // Fatal, because the loop below indexes both lists up to 2.
    ASSERT_EQ(Cards().size(), 3u);
    const auto& offer = manager->LastOffer();
    ASSERT_EQ(offer.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Cards()[i]->Data(), offer[i]) << "card " << i << " is not the draw's card " << i;
        EXPECT_EQ(Cards()[i]->titleText->GetText(), offer[i]->title);
        EXPECT_EQ(Cards()[i]->descriptionText->GetText(), offer[i]->description);
        // Nothing has been acquired yet, so each badge reads as new.
        EXPECT_EQ(Cards()[i]->levelText->GetText(), "新!");
    }
    // Top to bottom in draw order.
    EXPECT_GT(ScreenCentre(CardObject(0)).y, ScreenCentre(CardObject(1)).y);
    // Screen y grows upwards, so the first card has the largest value.
    EXPECT_GT(ScreenCentre(CardObject(1)).y, ScreenCentre(CardObject(2)).y);
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_TRUE(ui.backgroundTint->IsShown());
    EXPECT_TRUE(Window()->levelUpTextObject->ActiveSelf());
    EXPECT_FALSE(Window()->weaponSelectTextObject->ActiveSelf());
    // The slide ran on real time and the top card has the selection.
    EXPECT_EQ(Window()->panelRect->AnchoredPosition(), Window()->PanelPosition());
    EXPECT_EQ(Selected(), CardObject(0));
}

TEST_F(LevelUpWindowTest, FewerCandidatesGiveFewerCards)
{
    // Two candidates are fewer than the three cards a window shows at most, so the draw must not
    // pad or repeat.
    Build({FourAbilities()[0], FourAbilities()[2]});
    LevelUp();
    EXPECT_EQ(Cards().size(), 2u);
}

TEST_F(LevelUpWindowTest, WeaponChoiceShowsItsOwnHeading)
{
    Build();
    // Goes to the screen directly, past the manager's draw; the false asks for the weapon heading
    // in place of the level-up one.
    ui.gameScreen->ShowAbilitiesPanel({Data(AbilityType::Fireball)}, false);
    Settle();
    EXPECT_FALSE(Window()->levelUpTextObject->ActiveSelf());
    EXPECT_TRUE(Window()->weaponSelectTextObject->ActiveSelf());
}

TEST_F(LevelUpWindowTest, KeyboardNavigationAndSubmitPickTheThirdCard)
{
    Build();
    LevelUp();
    ASSERT_EQ(Cards().size(), 3u);
    Tap(Key::UpArrow);
    EXPECT_EQ(Selected(), CardObject(0)) << "the top card has nothing above it";
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), CardObject(1));
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), CardObject(2));
    Tap(Key::DownArrow);
    EXPECT_EQ(Selected(), CardObject(2)) << "the bottom card has nothing below it";

    // Taken before the pick, because the card list is empty once the window has closed.
    AbilityData* third = Cards()[2]->Data();
    const int clicks = audio.Count(ButtonClickSound::BUTTON_CLICK_HASH);
    Tap(Key::Enter);
    EXPECT_TRUE(manager->IsAbilityAcquired(third->Type()));
    EXPECT_EQ(manager->GetAcquiredAbilityTypes().size(), 1u);
    EXPECT_EQ(audio.Count(ButtonClickSound::BUTTON_CLICK_HASH), clicks + 1);
    // IsOpen turns false at the pick, while the object stays active and time stays stopped until
    // the slide has ended. Code that needs the window gone must wait for the second state.
    EXPECT_FALSE(Window()->IsOpen());
    EXPECT_EQ(Clock::TimeScale(), 0.0f) << "time stays stopped while the panel slides out";

    Settle();
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_FALSE(Window()->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Cards().empty());
    // The pool still owns the card objects after the window has let go of them; they are switched
    // off, not destroyed.
    for (const auto& card : Window()->CardsPool()->Entities()) {
        EXPECT_FALSE(card->GetGameObject()->ActiveSelf()) << "cards go back to their pool";
    }
    EXPECT_FALSE(ui.backgroundTint->IsShown());
    // The settings key is listened to again after closing, so Escape can open the pause window.
    EXPECT_TRUE(ui.gameScreen->IsSettingsInputSubscribed());
}

TEST_F(LevelUpWindowTest, PointerClickPicksTheCardUnderIt)
{
    Build();
    LevelUp();
    // Read before the click for the same reason as with the keyboard: the closing window empties
    // its cards.
    AbilityData* second = Cards()[1]->Data();
    Click(CardObject(1));
    EXPECT_TRUE(manager->IsAbilityAcquired(second->Type()));
    EXPECT_EQ(manager->GetAcquiredAbilityTypes().size(), 1u);
    Settle();
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_FALSE(Window()->GetGameObject()->ActiveSelf());
}

TEST_F(LevelUpWindowTest, ASecondClickWhileSlidingOutPicksNothing)
{
    Build();
    LevelUp();
    AbilityData* first = Cards()[0]->Data();
    AbilityData* second = Cards()[1]->Data();
    Click(CardObject(0));
    // No Settle between the clicks, so the second one arrives while the panel is still sliding
    // out.
    Click(CardObject(1));
    EXPECT_TRUE(manager->IsAbilityAcquired(first->Type()));
    EXPECT_FALSE(manager->IsAbilityAcquired(second->Type()));
}

TEST_F(LevelUpWindowTest, PickingAHeldAbilityRaisesItsLevel)
{
    Build({FourAbilities()[0]});
    // Levels are stored from zero: index 1 is the second level. The badge names the level the pick
    // leads to, index 2, which is shown as 3.
    manager->AddAbility(Data(AbilityType::Fireball), 1);
    LevelUp();
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(Cards()[0]->levelText->GetText(), "等级 3");
    Tap(Key::Enter);
    EXPECT_EQ(manager->GetAbilityLevel(AbilityType::Fireball), 2);
}

TEST_F(LevelUpWindowTest, ALevelUpDuringTheWindowWaitsUntilItHasClosed)
{
    Build();
    Drops::ExperienceManager* experience = nullptr;
    {
        // As the manager is created inside the hold, its data and UI are set before Init needs
        // them.
        Engine::Core::World::AwakeHold hold;
        experience = Engine::Core::GameObject::Create("Experience")->AddComponent<Drops::ExperienceManager>();
        experience->experienceData =
            std::make_shared<Drops::ExperienceData>(std::vector<Drops::ExperienceDataLevel>{{1.0f, 10.0f}});
        experience->experienceUI = ui.experienceUI;
    }
    experience->Init(nullptr);
    // This link opens the windows: each level the experience manager reports goes to the ability
    // manager, which asks for a panel.
    experience->onXpLevelChanged.Subscribe([this](int level) { manager->OnXpLevelChanged(level); });
    Frames(1);

    // Enough for two levels at once.
    experience->AddXP(25.0f);
    Settle();
    // Level() counts from zero. At 10 XP a level, 25 XP is worth two rises, but the first one
    // opens the window and the second has to wait, so it stands at 1.
    EXPECT_EQ(experience->Level(), 1);
    ASSERT_TRUE(Window()->IsOpen());
    AbilityData* firstPick = Cards()[0]->Data();
    // However long the player looks, the second level waits.
    Frames(300);
    EXPECT_EQ(experience->Level(), 1);
    EXPECT_EQ(Clock::TimeScale(), 0.0f);

    Tap(Key::Enter);
    EXPECT_EQ(experience->Level(), 1) << "nothing happens while the panel slides out";
    Settle();
    EXPECT_EQ(experience->Level(), 2);
    EXPECT_TRUE(Window()->IsOpen()) << "the second window opens after the first has closed";
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    EXPECT_TRUE(manager->IsAbilityAcquired(firstPick->Type()));
    // The second window may reuse cards that the first one switched off, so they must be active
    // again.
    for (const AbilityCardBehavior* card : Cards()) {
        EXPECT_TRUE(card->GetGameObject()->ActiveInHierarchy());
    }
}

TEST_F(LevelUpWindowTest, TwoPanelsAskedForAtOnceOpenOneAfterTheOther)
{
    Build();
    // No frame runs between the two calls: the first opens the window at once and the second is
    // the one left pending.
    manager->OnXpLevelChanged(1);
    manager->OnXpLevelChanged(2);
    EXPECT_EQ(ui.gameScreen->PendingAbilitiesPanels(), 1u);
    Settle();
    ASSERT_EQ(Cards().size(), 3u);
    Tap(Key::Enter);
    EXPECT_EQ(ui.gameScreen->PendingAbilitiesPanels(), 1u) << "waits while the first slides out";
    Settle();
    EXPECT_EQ(ui.gameScreen->PendingAbilitiesPanels(), 0u);
    EXPECT_TRUE(Window()->IsOpen());
    EXPECT_EQ(Clock::TimeScale(), 0.0f);
    // The settings key stays off across the change of windows, or Escape could open the pause
    // window over the second panel.
    EXPECT_FALSE(ui.gameScreen->IsSettingsInputSubscribed());
    Tap(Key::Enter);
    Settle();
    EXPECT_FALSE(Window()->IsShowing());
    EXPECT_EQ(Clock::TimeScale(), 1.0f);
    // Two picks: two new abilities, or one taken twice and now at its second level.
    int levels = 0;
    for (AbilityType type : manager->GetAcquiredAbilityTypes()) {
        // Stored levels start at zero, hence the + 1: two new abilities give 1 + 1, and one taken
        // twice has index 1 and gives 2.
        levels += manager->GetAbilityLevel(type) + 1;
    }
    EXPECT_EQ(levels, 2);
}

TEST_F(LevelUpWindowTest, EscapeDoesNothingWhileTheWindowIsOpen)
{
    Build();
    LevelUp();
    // The first Escape must have no effect now or later: the pause window is still closed here,
    // and it opens only on the press after the pick.
    Tap(Key::Escape);
    EXPECT_FALSE(ui.pauseWindow->IsOpen());
    EXPECT_TRUE(Window()->IsOpen());
    Tap(Key::Enter);
    Settle();
    Tap(Key::Escape);
    EXPECT_TRUE(ui.pauseWindow->IsOpen()) << "once the window has closed, Escape pauses again";
}

TEST_F(LevelUpWindowTest, LeavingTheJoystickForTheKeyboardSelectsTheTopCard)
{
    Build();
    ASSERT_EQ(input->ActiveInput(), Input::InputType::UIJoystick);
    LevelUp();
    // The window selects its top card on opening, so the selection is moved away first; otherwise
    // the last check would hold even if the switch did nothing.
    Engine::UI::EventSystem::Current()->SetSelectedGameObject(CardObject(2));
    Tap(Key::Tab);
    ASSERT_EQ(input->ActiveInput(), Input::InputType::Keyboard);
    EXPECT_EQ(Selected(), CardObject(0));
}

TEST_F(LevelUpWindowTest, BadgesTellNewLevelAndEvolution)
{
    std::vector<SampleAbility> entries = FourAbilities();
    // Meteor names both Fireball and Magnet as requirements, which is why the Magnet card further
    // down shows an evolution block.
    entries.push_back({AbilityType::Meteor,
                       "陨石",
                       "火球术的进化。",
                       "abilities/icons/meteor",
                       true,
                       true,
                       false,
                       5,
                       {{AbilityType::Fireball, 0, true}, {AbilityType::Magnet, 0, false}}});
    entries.push_back({AbilityType::HealEndgame, "烤鸡", "恢复 40% 的生命值。", "abilities/icons/heal_endgame", false,
                       false, true, 1});
    Build(entries);
    // Meteor and the endgame reward are added as held on purpose: their badges must not turn into
    // a level number.
    manager->AddAbility(Data(AbilityType::Fireball), 2);
    manager->AddAbility(Data(AbilityType::HealEndgame), 0);
    manager->AddAbility(Data(AbilityType::Meteor), 0);

    // A fixed list in place of a draw, so the checks can rely on which ability sits on which card.
    ui.gameScreen->ShowAbilitiesPanel(
        {Data(AbilityType::IceShard), Data(AbilityType::Meteor), Data(AbilityType::HealEndgame)}, true);
    Settle();
    ASSERT_EQ(Cards().size(), 3u);
    EXPECT_EQ(Cards()[0]->levelText->GetText(), "新!");
    EXPECT_EQ(Cards()[0]->levelBackgroundImage->GetColor(), Cards()[0]->levelBackgroundNewColor);
    EXPECT_EQ(Cards()[1]->levelText->GetText(), "进化") << "an evolution says so even when held";
    EXPECT_EQ(Cards()[1]->levelBackgroundImage->GetColor(), Cards()[1]->levelBackgroundEvoColor);
    EXPECT_EQ(Cards()[1]->iconBackgroundImage->GetColor(), Cards()[1]->iconBackgroundEvoColor);
    EXPECT_EQ(Cards()[2]->levelText->GetText(), "新!") << "an endgame reward is always new";

    // A held ability at level index 2: the pick reaches level 4.
    EXPECT_EQ(AbilityCardBehavior::BadgeText(*Data(AbilityType::Fireball), 2), "等级 4");
    // Level -1 stands for an ability that is not held.
    EXPECT_EQ(AbilityCardBehavior::BadgeText(*Data(AbilityType::Fireball), -1), "新!");

    // The partner of an evolution shows on the card of each of its requirements.
    EXPECT_FALSE(Cards()[0]->evolutionBlock->ActiveSelf());
    // Picks the top card, Ice Shard, and lets the window close so that the next panel opens at
    // once and is not queued.
    Tap(Key::Enter);
    Settle();
    ui.gameScreen->ShowAbilitiesPanel({Data(AbilityType::Magnet), Data(AbilityType::IceShard)}, true);
    Settle();
    EXPECT_TRUE(Cards()[0]->evolutionBlock->ActiveSelf());
    // Ice Shard is no requirement of Meteor, so its block stays hidden.
    EXPECT_FALSE(Cards()[1]->evolutionBlock->ActiveSelf());
}

TEST_F(LevelUpWindowTest, HeldAbilityRowsShowIconsLevelsAndEmptySlots)
{
    std::vector<SampleAbility> entries = FourAbilities();
    entries.push_back({AbilityType::Meteor,
                       "陨石",
                       "火球术的进化。",
                       "abilities/icons/meteor",
                       true,
                       true,
                       false,
                       5,
                       {{AbilityType::Fireball, 0, true}}});
    Build(entries);
    manager->AddAbility(Data(AbilityType::Magnet), 2);
    // Added directly, without Fireball being held: the requirement plays no part in this call.
    manager->AddAbility(Data(AbilityType::Meteor), 0);
    manager->AddAbility(Data(AbilityType::MoveSpeed), 0);
    LevelUp();

    Abilities::AbilitiesIndicatorsListBehavior* active = ui.gameScreen->abilitiesLists.at(0);
    Abilities::AbilitiesIndicatorsListBehavior* passive = ui.gameScreen->abilitiesLists.at(1);
    // The checks below depend on which list is which, so the order of the two is confirmed first.
    ASSERT_TRUE(passive->isActiveaAbilities == false && active->isActiveaAbilities);
    ASSERT_EQ(passive->Indicators().size(), 5u);
    EXPECT_TRUE(passive->GetGameObject()->ActiveSelf());
    // Rows fill in the order of adding and skip the other kind: Magnet at index 2 reads 3, and
    // Move Speed, added after the active Meteor, still takes the second passive slot and reads 1.
    EXPECT_EQ(passive->Indicators()[0]->levelText->GetText(), "3");
    EXPECT_EQ(passive->Indicators()[1]->levelText->GetText(), "1");
    for (std::size_t i = 2; i < 5; ++i) {
        // An empty slot keeps its indicator and hides the icon through zero alpha, so the list
        // always has its five entries here.
        EXPECT_EQ(passive->Indicators()[i]->iconImage->GetColor().a, 0.0f) << "slot " << i << " is empty";
        EXPECT_EQ(passive->Indicators()[i]->levelText->GetText(), "");
    }
    EXPECT_EQ(active->Indicators()[0]->iconImage->GetColor().a, 1.0f);
    EXPECT_FALSE(active->Indicators()[0]->levelText->GetGameObject()->ActiveSelf()) << "an evolution has no number";

    Tap(Key::Enter);
    Settle();
    EXPECT_FALSE(passive->GetGameObject()->ActiveSelf()) << "the rows fade away with the window";
}

} // namespace
} // namespace Fernhollow::UI::Testing
