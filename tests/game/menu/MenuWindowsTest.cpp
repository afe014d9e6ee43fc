/*
 * Checks how the menu swaps its windows and where the selection lands when it is driven by
 * keyboard, mouse, touch or gamepad. Most tests open the main menu, send scripted input and then
 * ask which window is shown and which button is selected. To see the calls the menu makes on a
 * window, a template is registered that builds a RecordingWindow, whose static counters the test
 * reads afterwards. That template builds something only while the registered flag is on, so the
 * flag must be set before OpenMainMenu and is cleared in TearDown.
 */
#include "game/menu/MenuTestSupport.h"

#include "engine/core/Templates.h"
#include "engine/ui/Slider.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/ui/UIKit.h"
#include "game/ui/menu/IMenuWindow.h"
#include "game/ui/menu/LobbyWindowBehavior.h"
#include "game/ui/menu/MainMenuScreenBehavior.h"
#include "game/ui/menu/MenuWindows.h"
#include "game/ui/menu/PlaceholderWindowBehavior.h"
#include "game/ui/menu/SettingsWindowBehavior.h"
#include "game/ui/menu/ToggleBehavior.h"
#include "game/ui/menu/VolumeSliderBehavior.h"

namespace {

using namespace MenuTesting;
using Engine::UI::RectTransform;
using Fernhollow::Menu::IMenuWindow;
using Fernhollow::Menu::MenuWindows;

// What another part of the game registers as its window: it counts the calls
// the menu makes and keeps the back callback to press it like its button.
class RecordingWindow : public Engine::Core::Component, public IMenuWindow {
public:
    // Static because the menu's template creates the instance and the menu scene takes it away:
    // the clear count is read after the game has replaced the menu.
    static inline int inits = 0;
    static inline int opens = 0;
    static inline int closes = 0;
    static inline int clears = 0;
    static inline bool registered = false;
    std::function<void()> back;

    void Init(std::function<void()> onBack) override
    {
        ++inits;
        // Kept so a test can go back without a button of its own; empty until Init has run.
        back = std::move(onBack);
    }
    void Open() override
    {
        ++opens;
        // The active flag is what Shown() reads, so Open and Close have to switch it as a real
        // window does.
        GetGameObject()->SetActive(true);
    }
    void Close() override
    {
        ++closes;
        GetGameObject()->SetActive(false);
    }
    void Clear() override { ++clears; }

    // Leaves the registered flag alone: tests turn it on themselves and TearDown turns it off.
    static void Reset() { inits = opens = closes = clears = 0; }
};

// Templates outlive a test; once the test is over the factory builds nothing
// and later menus show the placeholder again.
void RegisterRecordingTemplate(const char* name, bool withWindow)
{
    // The flag is captured by value, because the factory runs long after this function has
    // returned.
    Engine::Core::Templates::Register(name, [withWindow](Engine::Core::Transform* parent) -> Engine::Core::GameObject* {
        // Read when the menu is built, not when the template is registered.
        if (!RecordingWindow::registered) {
            return nullptr;
        }
        auto* root = Fernhollow::UI::UIKit::Stretch(parent, "Registered Window");
        // Without the component the template yields a bare rectangle, which is the case where the
        // menu has to fall back to the placeholder.
        if (withWindow) {
            root->GetGameObject()->AddComponent<RecordingWindow>();
        }
        return root->GetGameObject();
    });
}

class MenuWindowsTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The counters are static, so counts from an earlier test would otherwise leak into this
        // one.
        RecordingWindow::Reset();
    }
    void TearDown() override
    {
        // Switched off even when a test has failed, so the templates it registered build nothing
        // from here on.
        RecordingWindow::registered = false;
        MenuFixture::TearDown();
    }

    using MainMenuScreen = Fernhollow::Menu::MainMenuScreenBehavior::WindowSlot;
    static Engine::UI::Button* BackButtonOf(const MainMenuScreen& screenSlot)
    {
        // The cast gives null for any other kind of window, so a button returned from here also
        // proves that the slot holds the placeholder.
        auto* placeholder = dynamic_cast<Fernhollow::Menu::PlaceholderWindowBehavior*>(screenSlot.component.Get());
        return placeholder ? placeholder->backButton : nullptr;
    }
};

// Whichever window is registered (the game's own, or the placeholder), the
// lobby hands over to it and gets the keyboard back when it closes.
TEST_F(MenuWindowsTest, TheUpgradesAndCharactersWindowsOpenInPlaceOfTheLobbyAndGoBack)
{
    OpenMainMenu();
    for (const MainMenuScreen* slot : {&menu.screen->upgradesWindow, &menu.screen->charactersWindow}) {
        ASSERT_NE(slot->Get(), nullptr);
        EXPECT_FALSE(Shown(slot->component.Get())) << "built closed";
    }
    Click(menu.lobby->upgradesButton);
    Frames(2);
    EXPECT_FALSE(Shown(menu.lobby));
    EXPECT_TRUE(Shown(menu.screen->upgradesWindow.component.Get()));
    // Which control gets the focus depends on the window in the slot, so the test asks just for
    // some selection.
    EXPECT_NE(Selected(), nullptr);
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_FALSE(Shown(menu.screen->upgradesWindow.component.Get()));
    EXPECT_TRUE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));

    // A second round trip from the same lobby shows that it still takes clicks after it was hidden
    // and shown again.
    Click(menu.lobby->charactersButton);
    Frames(2);
    EXPECT_TRUE(Shown(menu.screen->charactersWindow.component.Get()));
    EXPECT_FALSE(Shown(menu.lobby));
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    EXPECT_FALSE(Shown(menu.screen->charactersWindow.component.Get()));
    EXPECT_TRUE(Shown(menu.lobby));
}

TEST_F(MenuWindowsTest, APlaceholderStandsInForAWindowNobodyRegistered)
{
    // No main menu is loaded in this test, so the input manager and event system behind the back
    // key must be brought up by hand.
    EnsureServices();
    RectTransform* parent = nullptr;
    {
        // The hold ends with this block, so the canvas wakes with all its parts before the window
        // is built under it.
        Engine::Core::World::AwakeHold hold;
        parent = RectTransform::Create("Canvas");
        parent->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    }
    const MenuWindows::Built built = MenuWindows::Instantiate("Window Nobody Registered", parent, "lobby.upgrades");
    auto* placeholder = dynamic_cast<Fernhollow::Menu::PlaceholderWindowBehavior*>(built.window);
    ASSERT_NE(placeholder, nullptr);
    // The result gives the same object twice: as the window interface and as the component that
    // Shown() needs.
    EXPECT_EQ(built.component, placeholder);
    EXPECT_FALSE(Shown(placeholder));

    int backs = 0;
    // Init hands over the callback before Open, the order in which the menu uses a window.
    built.window->Init([&] { ++backs; });
    built.window->Open();
    Frames(2);
    EXPECT_TRUE(Shown(placeholder));
    EXPECT_TRUE(IsSelected(placeholder->backButton));
    // The tap spans two frames, so a count of one also shows that a press is reported once, not
    // once a frame.
    Tap(Engine::Input::Key::Escape);
    EXPECT_EQ(backs, 1) << "UI/Back presses the back button";
    built.window->Close();
    EXPECT_FALSE(Shown(placeholder));
    // If Close left the window listening, this second press would bring the count to two.
    Tap(Engine::Input::Key::Escape);
    EXPECT_EQ(backs, 1) << "a closed window no longer listens";
}

TEST_F(MenuWindowsTest, ARegisteredWindowIsInitialisedOpenedClosedAndCleared)
{
    // Must be on before OpenMainMenu, because the menu asks the template for its window while it
    // is being built.
    RecordingWindow::registered = true;
    RegisterRecordingTemplate(MenuWindows::UPGRADES_WINDOW_TEMPLATE, true);
    OpenMainMenu();
    auto* window = dynamic_cast<RecordingWindow*>(menu.screen->upgradesWindow.component.Get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(RecordingWindow::inits, 1);
    EXPECT_EQ(RecordingWindow::opens, 0);
    EXPECT_FALSE(Shown(window)) << "built closed";

    // Click runs three frames itself, which is enough for the window to open without waiting
    // longer.
    Click(menu.lobby->upgradesButton);
    EXPECT_EQ(RecordingWindow::opens, 1);
    EXPECT_TRUE(Shown(window));
    EXPECT_FALSE(Shown(menu.lobby));

    window->back();
    Frames(2);
    // The count covers the build as well: a Close call made while setting up the menu would bring
    // it to two.
    EXPECT_EQ(RecordingWindow::closes, 1);
    EXPECT_FALSE(Shown(window));
    EXPECT_TRUE(Shown(menu.lobby));
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));

    // Leaving the menu lets the window drop its record subscriptions.
    Click(menu.lobby->playButton);
    // The menu scene is gone after this, so window must not be touched any more; the static
    // counters still can be.
    ASSERT_TRUE(FramesUntil(InGame));
    EXPECT_EQ(RecordingWindow::clears, 1);
}

TEST_F(MenuWindowsTest, ATemplateWithoutAWindowIsReplacedByThePlaceholder)
{
    RecordingWindow::registered = true;
    RegisterRecordingTemplate(MenuWindows::CHARACTERS_WINDOW_TEMPLATE, false);
    // The capture has to exist before the menu opens, since the message is logged during the
    // build.
    Engine::Core::LogCapture log;
    OpenMainMenu();
    EXPECT_TRUE(log.ContainsText("Window template Characters Window has no window component"));
    EXPECT_NE(BackButtonOf(menu.screen->charactersWindow), nullptr);
}

TEST_F(MenuWindowsTest, TheKeyboardMovesAroundTheLobby)
{
    // Stage ids count from 0, so stages 0 and 1 are open here and the second one is selected. The
    // records are written before the menu first reads them.
    Stage()->SetMaxReachedStageId(1);
    Stage()->SetSelectedStageId(1);
    OpenMainMenu();
    // The first key switches the game to keyboard mode, which keeps the selection on Play.
    Tap(Engine::Input::Key::Q);
    ASSERT_TRUE(IsSelected(menu.lobby->playButton));

    Tap(Engine::Input::Key::LeftArrow);
    EXPECT_TRUE(IsSelected(menu.lobby->charactersButton));
    Tap(Engine::Input::Key::UpArrow);
    EXPECT_TRUE(IsSelected(menu.lobby->upgradesButton));
    // These four steps are judged by where they end, so the stops in between are free to change
    // with the layout.
    Tap(Engine::Input::Key::RightArrow);
    Tap(Engine::Input::Key::DownArrow);
    Tap(Engine::Input::Key::RightArrow);
    Tap(Engine::Input::Key::RightArrow);
    EXPECT_TRUE(IsSelected(menu.lobby->settingsButton));
    Tap(Engine::Input::Key::LeftArrow);
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));

    // Up from Play reaches the stage arrows; Enter on one changes the stage.
    Tap(Engine::Input::Key::UpArrow);
    Engine::Core::GameObject* arrow = Selected();
    ASSERT_TRUE(arrow == menu.lobby->leftButton->GetGameObject() || arrow == menu.lobby->rightButton->GetGameObject());
    // Either arrow may have been reached, so the test compares with the stage before rather than
    // expecting a fixed one.
    const int before = Stage()->SelectedStageId();
    Tap(Engine::Input::Key::Enter);
    EXPECT_NE(Stage()->SelectedStageId(), before);
}

TEST_F(MenuWindowsTest, SwitchingFromTouchToKeysPutsTheSelectionOnTheDefaultButton)
{
    OpenMainMenu();
    Click(menu.lobby->upgradesButton);
    Frames(2);
    // Besides closing the window, this key press leaves the game in keyboard mode, so the click
    // below is a real change of device.
    Tap(Engine::Input::Key::Escape);
    Frames(2);
    ASSERT_TRUE(Shown(menu.lobby));
    ASSERT_EQ(InputService()->ActiveInput(), Fernhollow::Input::InputType::Keyboard);
    // Touch again (a mouse click), then nothing selected.
    Click(menu.lobby->rightButton);
    ASSERT_EQ(InputService()->ActiveInput(), Fernhollow::Input::InputType::UIJoystick);
    // Cleared by hand, so the selection found on Play can have come only from the switch back to
    // keys.
    Engine::UI::EventSystem::Current()->SetSelectedGameObject(nullptr);
    Tap(Engine::Input::Key::Q);
    EXPECT_EQ(InputService()->ActiveInput(), Fernhollow::Input::InputType::Keyboard);
    EXPECT_TRUE(IsSelected(menu.lobby->playButton));
}

TEST_F(MenuWindowsTest, AGamepadDrivesTheLobbyAndTheSettingsWithTheSelectionArrows)
{
    using Button = Engine::Input::Gamepad::Button;
    // The id names this pad in each later call and has to be the same for press and release.
    const int pad = script->PlugGamepad();
    OpenMainMenu();
    auto tap = [&](Button button) {
        script->PressButton(pad, button);
        Frames(1);
        script->ReleaseButton(pad, button);
        Frames(3);
    };
    // One press does two things: it switches to gamepad mode and also moves the selection from
    // Play to Settings, with no key spent on waking up.
    tap(Button::DpadRight);
    ASSERT_EQ(InputService()->ActiveInput(), Fernhollow::Input::InputType::Gamepad);
    EXPECT_TRUE(IsSelected(menu.lobby->settingsButton));
    // The arrows stand beside the button that has the focus.
    auto* highlights = InputService()->Highlights();
    ASSERT_NE(highlights, nullptr);
    EXPECT_EQ(highlights->HighlightedButton(),
              menu.lobby->settingsButton->GetComponent<Fernhollow::Input::HighlightableButtonUI>());

    tap(Button::South);
    ASSERT_TRUE(Shown(menu.settings));
    // Opening by gamepad puts the focus on the first row, so the steps below are counted from the
    // sound slider.
    EXPECT_TRUE(IsSelected(menu.settings->soundSlider->slider));
    EXPECT_EQ(highlights->HighlightedButton(),
              menu.settings->soundSlider->slider->GetComponent<Fernhollow::Input::HighlightableButtonUI>());
    tap(Button::DpadLeft);
    EXPECT_FLOAT_EQ(menu.settings->soundSlider->Level(), 0.9f) << "the d-pad steps the level";
    // Two steps down: from sound to music, then from music to vibration.
    tap(Button::DpadDown);
    tap(Button::DpadDown);
    EXPECT_TRUE(IsSelected(menu.settings->vibrationToggle->toggleButton));
    tap(Button::South);
    // One press flips the toggle, which starts out on because the save is fresh.
    EXPECT_FALSE(menu.settings->vibrationToggle->IsOn());
    tap(Button::East);
    EXPECT_TRUE(Shown(menu.lobby)) << "the east button goes back";
    tap(Button::Start);
    EXPECT_TRUE(Shown(menu.settings)) << "start opens the settings";
    tap(Button::East);
    EXPECT_TRUE(Shown(menu.lobby));
}

TEST_F(MenuWindowsTest, ATouchOnAButtonPressesIt)
{
    script->AddTouchscreen();
    OpenMainMenu();
    const auto* rect = static_cast<const Engine::UI::RectTransform*>(menu.lobby->settingsButton->GetTransform());
    const auto corners = rect->GetWorldCorners();
    // Opposite corners averaged give the button's middle, turned into screen pixels because that
    // is what the touch device reports.
    const Engine::Core::Vector2 at = menu.canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    // Down and up share finger 0 and the same point, with a frame between them, so they make one
    // press and not a drag.
    script->TouchDown(0, at);
    Frames(1);
    script->TouchUp(0, at);
    Frames(3);
    EXPECT_TRUE(Shown(menu.settings));
    EXPECT_FALSE(Shown(menu.lobby));
}

} // namespace
