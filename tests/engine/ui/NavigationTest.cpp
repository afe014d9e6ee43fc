/*
 * Checks directional selection between buttons, first by calling the event system directly, then
 * with scripted keys and mouse run through the frame loop. Buttons are laid out on one canvas by
 * centre and size, with y growing upwards. A test selects a start, sends a direction and compares
 * the name of what is selected afterwards; where there is nowhere to go the selection stays, so
 * the expected name is the start's own. The second fixture adds an input system and an input
 * module to the same event system, and its scripted input shows its effect once RunFrames has run.
 */
#include "UITestSupport.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/UIInputModule.h"

#include <map>

namespace Engine::UI::Testing {
namespace {

class NavigationTest : public UITest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the event system and the canvas are built on what
        // it prepares.
        UITest::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas();
    }

    Button* Add(const std::string& name, Vector2 centre, Vector2 size = {100, 40})
    {
        Button* b = MakeButton(canvas->GetTransform(), name, centre, size);
        // The name is the key MoveFrom looks up, so names must differ within a test; a second
        // button of the same name would replace the first here while both stay on the canvas.
        buttons[name] = b;
        return b;
    }

    std::string Selected() const
    {
        Core::GameObject* o = es->CurrentSelectedGameObject();
        // An empty selection becomes the text "none", so that it can be compared and printed like
        // any button's name.
        return o ? o->Name() : "none";
    }

    // Selects the start afresh on each call, so one check does not depend on where the last one
    // ended. An unknown name makes at() throw instead of quietly adding a null button.
    std::string MoveFrom(const std::string& from, MoveDirection dir)
    {
        es->SetSelectedGameObject(buttons.at(from)->GetGameObject());
        es->Navigate(dir);
        return Selected();
    }

    // Plain pointers filled in by SetUp; the fixture does not delete them itself.
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
    std::map<std::string, Button*> buttons;
};

TEST_F(NavigationTest, MovesToTheNearestSelectableInThePressedDirection)
{
    // A 3 x 3 grid, plus one far off to the upper right.
    const char* names[3][3] = {{"TL", "TM", "TR"}, {"ML", "MM", "MR"}, {"BL", "BM", "BR"}};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Row 0 is the top one: "TR" is row 0, column 2 and lands at (150, 80), "BL" is row 2,
            // column 0 and lands at (-150, -80).
            Add(names[row][col], {(col - 1) * 150.0f, (1 - row) * 80.0f});
        }
    }
    Add("Far", {350, 250});
    struct Case {
        const char* from;
        MoveDirection dir;
        const char* expected;
    };
    // The last entries are the telling ones. "TL" has nothing to its left and "BM" nothing below,
    // so both stay. From "Far" at (350, 250), "TR" is 200 left and 170 down, "MR" 200 left and 250
    // down; the answer is "MR", so direction counts as well as plain distance.
    const Case cases[] = {
        {"MM", MoveDirection::Up, "TM"},    {"MM", MoveDirection::Down, "BM"},  {"MM", MoveDirection::Left, "ML"},
        {"MM", MoveDirection::Right, "MR"}, {"TL", MoveDirection::Right, "TM"}, {"TL", MoveDirection::Down, "ML"},
        {"BR", MoveDirection::Up, "MR"},    {"BR", MoveDirection::Left, "BM"},  {"TR", MoveDirection::Right, "Far"},
        {"TL", MoveDirection::Left, "TL"},  {"BM", MoveDirection::Down, "BM"},  {"Far", MoveDirection::Down, "MR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveFrom(c.from, c.dir), c.expected) << "from " << c.from << " dir " << static_cast<int>(c.dir);
    }
}

TEST_F(NavigationTest, PrefersANearNeighbourSlightlyOffAxisOverAFarAlignedOne)
{
    // Going up from here, "FarAligned" is 350 straight ahead, while "NearSide" is 100 up and 90 to
    // the side.
    Add("Start", {0, -200});
    Add("FarAligned", {0, 150});
    Add("NearSide", {90, -100});
    EXPECT_EQ(MoveFrom("Start", MoveDirection::Up), "NearSide");
    // With the near button inactive the same move must reach the far one, which shows that it was
    // a candidate all along and merely lost the comparison.
    buttons["NearSide"]->GetGameObject()->SetActive(false);
    EXPECT_EQ(MoveFrom("Start", MoveDirection::Up), "FarAligned");
}

TEST_F(NavigationTest, SkipsWhatCannotBeSelected)
{
    Add("Start", {0, -200});
    // Both buttons in the way lie straight on the path and nearer than "Target", so distance alone
    // would pick them. One is ruled out by not being interactable, the other by its navigation
    // mode.
    Add("Disabled", {0, -100})->SetInteractable(false);
    Add("Unreachable", {0, 0})->SetNavigationMode(Navigation::Mode::None);
    Add("Target", {0, 100});
    EXPECT_EQ(MoveFrom("Start", MoveDirection::Up), "Target");
}

TEST_F(NavigationTest, ModesRestrictTheDirections)
{
    Add("A", {0, 0})->SetNavigationMode(Navigation::Mode::Horizontal);
    Add("Above", {0, 100});
    Add("Right", {150, 0});
    // There is a neighbour both above and to the right, so staying on "A" can come from the mode
    // alone and not from a lack of targets.
    EXPECT_EQ(MoveFrom("A", MoveDirection::Up), "A");
    EXPECT_EQ(MoveFrom("A", MoveDirection::Right), "Right");
    buttons["A"]->SetNavigationMode(Navigation::Mode::Vertical);
    EXPECT_EQ(MoveFrom("A", MoveDirection::Right), "A");
    EXPECT_EQ(MoveFrom("A", MoveDirection::Up), "Above");
}

TEST_F(NavigationTest, ExplicitLinksOfAStackOfCards)
{
    // Cards top to bottom; up goes to the previous card, down to the next,
    // nothing past the ends, and the geometry does not matter.
    Button* cards[3] = {Add("Card0", {0, 150}), Add("Card1", {0, 0}), Add("Card2", {0, -150})};
    // A button level with "Card0" that a search by position could find on a move to the right; the
    // last check expects the empty right link to win over it.
    Add("Beside", {200, 150});
    for (int i = 0; i < 3; ++i) {
        // The links are given in the order up, down, left, right. The end cards get null where
        // there is no neighbour, and a null link leaves the selection where it is.
        cards[i]->SetExplicitNavigation(i > 0 ? cards[i - 1] : nullptr, i < 2 ? cards[i + 1] : nullptr, nullptr,
                                        nullptr);
    }
    EXPECT_EQ(MoveFrom("Card1", MoveDirection::Up), "Card0");
    EXPECT_EQ(MoveFrom("Card1", MoveDirection::Down), "Card2");
    EXPECT_EQ(MoveFrom("Card0", MoveDirection::Up), "Card0");
    EXPECT_EQ(MoveFrom("Card2", MoveDirection::Down), "Card2");
    EXPECT_EQ(MoveFrom("Card0", MoveDirection::Right), "Card0");
}

TEST_F(NavigationTest, WrapAroundComesBackFromTheOtherEnd)
{
    Button* a = Add("A", {-150, 0});
    Add("B", {0, 0});
    Button* c = Add("C", {150, 0});
    Navigation nav;
    nav.mode = Navigation::Mode::Horizontal;
    // "A" and "C" are the two ends of the row and both get the flag; "B" keeps its default
    // navigation.
    nav.wrapAround = true;
    a->SetNavigation(nav);
    c->SetNavigation(nav);
    // Nothing lies to the right of "C", so the move goes round to the far end, "A", and not to the
    // nearer "B". The last check shows that an ordinary neighbour still comes before wrapping.
    EXPECT_EQ(MoveFrom("C", MoveDirection::Right), "A");
    EXPECT_EQ(MoveFrom("A", MoveDirection::Left), "C");
    EXPECT_EQ(MoveFrom("A", MoveDirection::Right), "B");
}

TEST_F(NavigationTest, AMoveWithNothingSelectedLandsOnTheFirstSelected)
{
    Add("A", {0, 0});
    Button* b = Add("B", {0, 100});
    // Neither a selection nor a first selected object exists yet, so there is nothing to move from
    // or to and the call reports false.
    EXPECT_FALSE(es->Navigate(MoveDirection::Up));
    es->SetFirstSelectedGameObject(b->GetGameObject());
    // The first move is spent on selecting "B"; it does not also step down from there to "A".
    EXPECT_TRUE(es->Navigate(MoveDirection::Down));
    EXPECT_EQ(Selected(), "B");
    // The vector form is reduced to its main direction: -0.9 down outweighs 0.2 to the right, so
    // this is a move down from "B" to "A".
    EXPECT_TRUE(es->Navigate(Vector2{0.2f, -0.9f}));
    EXPECT_EQ(Selected(), "A");
}

TEST_F(NavigationTest, DeselectsBeforeSelectingOnAMove)
{
    // Both recorders write to one shared list, which is what makes the order between the two
    // buttons visible. The first entry comes from MoveFrom selecting its start, the other two from
    // the move itself.
    auto log = std::make_shared<std::vector<std::string>>();
    Add("A", {0, 0})->GetGameObject()->AddComponent<EventRecorder>(log);
    Add("B", {0, 100})->GetGameObject()->AddComponent<EventRecorder>(log);
    MoveFrom("A", MoveDirection::Up);
    EXPECT_EQ(*log, (std::vector<std::string>{"A:select", "A:deselect", "B:select"}));
}

// One map with the three actions the module binds, looked up below as map name, slash, action
// name. The composite joins the four arrow keys into the single Vector2 that Navigate delivers.
const char* UI_ASSET = R"({
  "name": "UI Test", "version": 1,
  "maps": [ { "name": "UI", "actions": [
    { "name": "Navigate", "type": "passThrough", "controlType": "Vector2",
      "bindings": [ { "composite": "2DVector", "name": "Arrows",
        "parts": { "up": "<Keyboard>/upArrow", "down": "<Keyboard>/downArrow",
                   "left": "<Keyboard>/leftArrow", "right": "<Keyboard>/rightArrow" } } ] },
    { "name": "Submit", "type": "button", "bindings": [ "<Keyboard>/enter" ] },
    { "name": "Cancel", "type": "button", "bindings": [ "<Keyboard>/escape" ] } ] } ] })";

// Drives the event system by way of UIInputModule instead of calling Navigate, so bindings, repeat
// timing and clicks are tested together.
class InputModuleTest : public NavigationTest {
protected:
    void SetUp() override
    {
        NavigationTest::SetUp();
        auto backend = std::make_unique<Input::ScriptedInputBackend>();
        // Taken before the move, which leaves backend empty; the tests go on using this pointer to
        // press keys and move the mouse.
        script = backend.get();
        input = std::make_unique<Input::InputSystem>(std::move(backend));
        input->InstallFrameHook();
        asset = Input::InputActionAsset::FromJson(UI_ASSET, "ui test asset");
        asset->Enable();
        module = es->GetGameObject()->AddComponent<UIInputModule>();
        module->BindActions(asset->FindAction("UI/Navigate", true), asset->FindAction("UI/Submit", true),
                            asset->FindAction("UI/Cancel", true));
    }

    void TearDown() override
    {
        // The module lets go of the actions before the asset that holds them is destroyed. The
        // input system goes last, after the base class has cleaned up.
        module->UnbindActions();
        asset.reset();
        NavigationTest::TearDown();
        input.reset();
    }

    Input::ScriptedInputBackend* script = nullptr;
    std::unique_ptr<Input::InputSystem> input;
    std::unique_ptr<Input::InputActionAsset> asset;
    UIInputModule* module = nullptr;
};

TEST_F(InputModuleTest, HeldArrowMovesOnceThenRepeats)
{
    Button* column[6];
    for (int i = 0; i < 6; ++i) {
        column[i] = Add("Row" + std::to_string(i), {0, 200.0f - i * 70.0f});
    }
    es->SetSelectedGameObject(column[0]->GetGameObject());
    script->PressKey(Input::Key::DownArrow);
    RunFrames(1);
    EXPECT_EQ(Selected(), "Row1");
    // Six frames make 0.1 s, so a frame is 1/60 s. The press moves in frame 1; these 29 frames end
    // one short of the 30 that make up the delay. The second move therefore falls in frame 31 and
    // the third in frame 37.
    RunFrames(29); // 0.5 s: the repeat delay has not passed yet
    EXPECT_EQ(Selected(), "Row1");
    RunFrames(1);
    EXPECT_EQ(Selected(), "Row2");
    RunFrames(6); // repeats every 0.1 s
    EXPECT_EQ(Selected(), "Row3");
    script->ReleaseKey(Input::Key::DownArrow);
    // Long enough for several repeats if the key still counted as held.
    RunFrames(30);
    EXPECT_EQ(Selected(), "Row3");
    script->PressKey(Input::Key::UpArrow);
    // A fresh press moves at once; the repeat delay applies only to a key that stays down.
    RunFrames(1);
    EXPECT_EQ(Selected(), "Row2");
}

TEST_F(InputModuleTest, SubmitKeyClicksTheSelectedButtonAndEscapeCancels)
{
    Button* ok = Add("Ok", {0, 0});
    int clicks = 0;
    ok->OnClick().Subscribe([&] { ++clicks; });
    es->SetSelectedGameObject(ok->GetGameObject());
    script->PressKey(Input::Key::Enter);
    // The key stays down for three frames, which must not click three times.
    RunFrames(3);
    EXPECT_EQ(clicks, 1) << "one press, one click";
    script->ReleaseKey(Input::Key::Enter);
    // Release and press both arrive before the next frame, and the pair still has to count as a
    // new press.
    script->PressKey(Input::Key::Enter);
    RunFrames(1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputModuleTest, MouseClicksThroughTheFrameLoop)
{
    Button* ok = Add("Ok", {0, 0});
    int clicks = 0;
    ok->OnClick().Subscribe([&] { ++clicks; });
    // The button reaches 50 to either side and 20 up and down from its centre, so (20, 10) is on
    // it and (300, 250), used at the end, is well off it.
    script->MoveMouse(ScreenAt({20, 10}));
    RunFrames(1);
    EXPECT_TRUE(ok->IsPointerInside());
    EXPECT_TRUE(es->IsPointerOverGameObject());
    script->PressMouseButton();
    RunFrames(1);
    // The press alone only marks the button as held down; the click comes with the release over
    // it.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ok->IsPointerDown());
    script->ReleaseMouseButton();
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
    // A click shorter than a frame still counts.
    script->PressMouseButton();
    script->ReleaseMouseButton();
    RunFrames(1);
    EXPECT_EQ(clicks, 2);
    script->MoveMouse(ScreenAt({300, 250}));
    RunFrames(1);
    EXPECT_FALSE(ok->IsPointerInside());
}

} // namespace
} // namespace Engine::UI::Testing
