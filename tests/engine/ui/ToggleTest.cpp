/*
 * Checks toggles on their own and in a group, driven by pointer clicks, submit and direct setters.
 * Toggles made by the fixture write their changes into one shared list, so a test can check which
 * ones changed and in what order.
 */
#include "UITestSupport.h"

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine::UI::Testing {
namespace {

class ToggleTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        es = MakeEventSystem();
        canvas = MakeCanvas();
    }

    Toggle* MakeToggle(const std::string& name, Vector2 centre)
    {
        Image* box = MakeImage(canvas->GetTransform(), name, centre, {60, 60});
        auto* toggle = box->GetGameObject()->AddComponent<Toggle>();
        Image* check = MakeImage(box->GetTransform(), name + " Check", {0, 0}, {40, 40});
        // The check lies on top of the box, so it must let the pointer through to the toggle
        // beneath.
        check->SetRaycastTarget(false);
        toggle->SetGraphic(check);
        toggle->OnValueChanged().Subscribe([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return toggle;
    }

    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClickFlipsItThroughTheClickHookAndShowsTheCheck)
{
    int hookCalls = 0;
    // The hook is shared by all buttons and captures a local by reference. UITest::TearDown
    // replaces it before another test can click.
    Button::SetClickHook([&](Selectable&) { ++hookCalls; });
    Toggle* sound = MakeToggle("Sound", {0, 0});
    Graphic* check = sound->GetGraphic();
    EXPECT_FLOAT_EQ(check->TintColor().a, 0.0f);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_TRUE(sound->IsOn());
    // The check fades in over several frames, so its alpha is read only after they have run.
    RunFrames(10);
    EXPECT_FLOAT_EQ(check->TintColor().a, 1.0f);
    es->SetSelectedGameObject(sound->GetGameObject());
    es->Submit();
    EXPECT_FALSE(sound->IsOn());
    // The pointer click and the submit each went through the hook once.
    EXPECT_EQ(hookCalls, 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"Sound on", "Sound off"}));

    // Setting the state from code (loading settings) can stay silent.
    sound->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(changes.size(), 2u);
    sound->SetInteractable(false);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_TRUE(sound->IsOn());
    EXPECT_EQ(hookCalls, 2);
}

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn)
{
    auto* group = canvas->GetGameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-100, 0});
    Toggle* b = MakeToggle("B", {100, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    a->SetIsOn(true);
    // Drops the entry from switching A on, so the list below holds just the effects of the click.
    // The old toggle reports off before the new one reports on.
    changes.clear();
    Click(*es, ScreenAt({100, 0}));
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B on"}));
    Click(*es, ScreenAt({100, 0})); // the one that is on stays on
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{b});
    group->SetAllowSwitchOff(true);
    // Once switching off is allowed, the same click that B ignored above turns it off and leaves
    // the group empty.
    Click(*es, ScreenAt({100, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace
} // namespace Engine::UI::Testing
