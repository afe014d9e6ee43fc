/*
 * Drives the event system with simulated pointer input and checks which object gets each event and
 * in what order. Press, Hover, Release and Click act at a screen point; the system finds the
 * topmost graphic there and passes the event to a handler on it or an ancestor. Recorders attached
 * to objects and the buttons' own click signals write into one shared log, so a test can compare
 * the whole sequence, or only the clicks through Clicks. Other tests watch the selection, drags,
 * touches, masks and colour tint.
 */
#include "UITestSupport.h"

#include "engine/core/Log.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/ICancelHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace Engine::UI::Testing {
namespace {

class EventSystemTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // Recorders are handed this pointer when they are made, so tests empty the vector with
        // clear() and do not put a new one in its place.
        log = std::make_shared<std::vector<std::string>>();
        es = MakeEventSystem();
        canvas = MakeCanvas();
    }

    Button* RecordedButton(const std::string& name, Vector2 centre, Vector2 size = {100, 40})
    {
        Button* b = MakeButton(canvas->GetTransform(), name, centre, size);
        b->GetGameObject()->AddComponent<EventRecorder>(log);
        // The button's own click signal is logged as :onClick, apart from the :click that the
        // recorder writes for the pointer event. Clicks picks out the first kind alone.
        b->OnClick().Subscribe([this, name] { log->push_back(name + ":onClick"); });
        return b;
    }

    std::vector<std::string> Clicks() const
    {
        std::vector<std::string> out;
        for (const std::string& e : *log) {
            if (e.ends_with(":onClick")) {
                out.push_back(e);
            }
        }
        return out;
    }

    std::shared_ptr<std::vector<std::string>> log;
    EventSystem* es = nullptr;
    Canvas* canvas = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(EventSystemTest, ClickLandsOnTheTopmostRaycastTargetOnly)
{
    Image* backdrop = MakeImage(canvas->GetTransform(), "Backdrop", {0, 0}, {800, 600});
    backdrop->GetGameObject()->AddComponent<EventRecorder>(log);
    RecordedButton("A", {0, 0});
    RecordedButton("B", {50, 0}); // later sibling, overlaps the right half of A

    // A covers x -50..50 and B 0..100, so 25 lies in both and -25 in A alone.
    Click(*es, ScreenAt({25, 0}));
    EXPECT_EQ(Clicks(), Strings{"B:onClick"});

    log->clear();
    Click(*es, ScreenAt({-25, 0}));
    EXPECT_EQ(Clicks(), Strings{"A:onClick"});

    log->clear();
    Click(*es, ScreenAt({300, 250}));
    EXPECT_EQ(Clicks(), Strings{});
    // The pointer leaves A (hovered since the last click), the press there
    // clears A's selection, and the backdrop takes the click.
    EXPECT_EQ(*log,
              (Strings{"A:exit", "Backdrop:enter", "A:deselect", "Backdrop:down", "Backdrop:up", "Backdrop:click"}))
        << "the backdrop is hit only where no button covers it";
}

TEST_F(EventSystemTest, ClickOnAChildLabelBubblesToTheButton)
{
    Button* b = RecordedButton("Play", {0, 0}, {200, 60});
    RectTransform* labelRect = MakeRect(b->GetTransform(), "Label", {0, 0}, {180, 40});
    labelRect->GetGameObject()->AddComponent<Text>()->SetText("开始");
    // The label's text is the topmost hit but handles no press, so the event climbs to its parent.
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{"Play:onClick"});
    EXPECT_TRUE(b->HasSelection()) << "a press selects the button it lands on";
}

TEST_F(EventSystemTest, LaterCanvasSortOrderIsOnTop)
{
    Canvas* top = MakeCanvas("Top", 5); // created after, but what matters is the sort order
    Canvas* bottom = canvas;
    bottom->SetSortingOrder(10);
    top->SetSortingOrder(5);
    Button* a = MakeButton(bottom->GetTransform(), "OnBottomCanvas", {0, 0});
    Button* b = MakeButton(top->GetTransform(), "OnTopCanvas", {0, 0});
    int aClicks = 0, bClicks = 0;
    a->OnClick().Subscribe([&] { ++aClicks; });
    b->OnClick().Subscribe([&] { ++bClicks; });
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(aClicks, 1) << "sorting order 10 draws over 5";
    EXPECT_EQ(bClicks, 0);
    // Now 0 against 5, so the same click goes to the other canvas. Creation order is unchanged,
    // which leaves the sort order as the sole cause.
    bottom->SetSortingOrder(0);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
}

TEST_F(EventSystemTest, NonRaycastTargetGraphicsDoNotBlock)
{
    RecordedButton("Under", {0, 0});
    Image* overlay = MakeImage(canvas->GetTransform(), "Glow", {0, 0}, {300, 300});
    overlay->SetRaycastTarget(false);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{"Under:onClick"});
}

TEST_F(EventSystemTest, InvisibleCanvasGroupBlocksUntilItStopsBlockingRaycasts)
{
    RecordedButton("Under", {0, 0});
    RectTransform* window = MakeRect(canvas->GetTransform(), "Window", {0, 0}, {800, 600});
    window->GetGameObject()->AddComponent<Image>(); // full-screen dimmer
    Button* inWindow = MakeButton(window, "InWindow", {0, 0});
    int windowClicks = 0;
    inWindow->OnClick().Subscribe([&] { ++windowClicks; });
    auto* group = window->GetGameObject()->AddComponent<CanvasGroup>();

    group->SetAlpha(0.0f);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{}) << "alpha alone does not let clicks through";
    EXPECT_EQ(windowClicks, 1);

    // With blocking off, the dimmer and InWindow both drop out of hit testing, and the click falls
    // to the button behind.
    group->SetBlocksRaycasts(false);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{"Under:onClick"});
    EXPECT_EQ(windowClicks, 1);

    // A nested group that ignores its parents blocks again.
    auto* inner = inWindow->GetGameObject()->AddComponent<CanvasGroup>();
    // The inner group no longer inherits the window's setting, so InWindow is hit again while the
    // dimmer around it stays out.
    inner->SetIgnoreParentGroups(true);
    log->clear();
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{});
    EXPECT_EQ(windowClicks, 2);
}

TEST_F(EventSystemTest, NonInteractableButtonGetsNoClickButStillBlocks)
{
    int hookCalls = 0;
    Button::SetClickHook([&](Selectable&) { ++hookCalls; });
    Image* backdrop = MakeImage(canvas->GetTransform(), "Backdrop", {0, 0}, {800, 600});
    backdrop->GetGameObject()->AddComponent<EventRecorder>(log);
    Button* b = RecordedButton("Locked", {0, 0});
    b->SetInteractable(false);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{});
    EXPECT_EQ(hookCalls, 0);
    // The locked button swallows the click. Backdrop is a sibling behind it, not a parent, so the
    // event neither falls through nor climbs to it.
    EXPECT_EQ(std::count(log->begin(), log->end(), "Backdrop:click"), 0);
    EXPECT_FALSE(b->HasSelection());
    EXPECT_EQ(b->CurrentSelectionState(), Selectable::SelectionState::Disabled);

    // A group that forbids interaction disables it just the same.
    b->SetInteractable(true);
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    // The group sits on the canvas object, so the button is disabled through an ancestor while its
    // own flag is true.
    group->SetInteractable(false);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{});
    group->SetInteractable(true);
    Click(*es, ScreenAt({0, 0}));
    EXPECT_EQ(Clicks(), Strings{"Locked:onClick"});
    EXPECT_EQ(hookCalls, 1);
}

TEST_F(EventSystemTest, ClickHookRunsBeforeTheHandlersForEveryClick)
{
    std::vector<std::string> order;
    Button::SetClickHook([&](Selectable& s) { order.push_back("hook " + s.GetGameObject()->Name()); });
    Button* b = MakeButton(canvas->GetTransform(), "Ok", {0, 0});
    b->OnClick().Subscribe([&] { order.push_back("handler"); });
    Click(*es, ScreenAt({0, 0}));
    es->SetSelectedGameObject(b->GetGameObject());
    EXPECT_TRUE(es->Submit());
    b->OnClick().Invoke(); // a plain call from game code: no hook
    // Pointer click and Submit each give hook then handler; the direct Invoke adds the lone
    // handler at the end, five entries in all.
    EXPECT_EQ(order, (Strings{"hook Ok", "handler", "hook Ok", "handler", "handler"}));
}

TEST_F(EventSystemTest, PressAndReleaseMustLandOnTheSameTarget)
{
    RecordedButton("A", {-100, 0});
    RecordedButton("B", {100, 0});
    Press(*es, ScreenAt({-100, 0}));
    Hover(*es, ScreenAt({100, 0}), true);
    Release(*es, ScreenAt({100, 0}));
    EXPECT_EQ(Clicks(), Strings{});
    // The release goes to A, which took the press, though the pointer is over B by then. B is
    // entered but gets no down, up or click.
    EXPECT_EQ(*log, (Strings{"A:enter", "A:select", "A:down", "A:exit", "B:enter", "A:up"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheTopmostHitUpTheHierarchy)
{
    Button* a = RecordedButton("A", {0, 0}, {200, 100});
    RectTransform* icon = MakeRect(a->GetTransform(), "Icon", {50, 0}, {40, 40});
    icon->GetGameObject()->AddComponent<Image>();
    icon->GetGameObject()->AddComponent<EventRecorder>(log);
    RecordedButton("B", {0, 150});

    // A covers x -100..100 and the icon, its child, x 30..70. Enter and exit go only to objects
    // that join or leave the chain from the hit object up to the root, so moving onto the icon and
    // off again adds nothing for A.
    Hover(*es, ScreenAt({-50, 0}));
    Hover(*es, ScreenAt({50, 0})); // onto the icon: the button stays entered
    Hover(*es, ScreenAt({-50, 0})); // off the icon
    Hover(*es, ScreenAt({0, 150})); // onto B
    Hover(*es, ScreenAt({300, 280})); // nothing
    EXPECT_EQ(*log, (Strings{"A:enter", "Icon:enter", "Icon:exit", "A:exit", "B:enter", "B:exit"}));
    EXPECT_FALSE(es->IsPointerOverGameObject());
    Hover(*es, ScreenAt({0, 150}));
    EXPECT_TRUE(es->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, SelectAndDeselectAreNotifiedInOrder)
{
    Button* a = RecordedButton("A", {-100, 0});
    Button* b = RecordedButton("B", {100, 0});
    std::vector<std::pair<Core::GameObject*, Core::GameObject*>> changes;
    // p is the selection before the change and n the one after, either of which can be null: the
    // three changes are null to A, A to B and B to null.
    es->SelectionChanged().Subscribe([&](Core::GameObject* p, Core::GameObject* n) { changes.emplace_back(p, n); });

    es->SetSelectedGameObject(a->GetGameObject());
    es->SetSelectedGameObject(a->GetGameObject()); // already selected: nothing
    es->SetSelectedGameObject(b->GetGameObject());
    es->SetSelectedGameObject(nullptr);
    EXPECT_EQ(*log, (Strings{"A:select", "A:deselect", "B:select", "B:deselect"}));
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].first, a->GetGameObject());
    EXPECT_EQ(changes[1].second, b->GetGameObject());

    // A press on nothing selectable clears the selection.
    es->SetSelectedGameObject(a->GetGameObject());
    log->clear();
    Click(*es, ScreenAt({0, 250}));
    EXPECT_EQ(*log, Strings{"A:deselect"});
    EXPECT_EQ(es->CurrentSelectedGameObject(), nullptr);
}

// Selects another object from inside a select notification.
class GreedySelect : public Core::Component, public ISelectHandler {
public:
    Core::GameObject* other = nullptr;
    // Runs while the event system is still carrying out the outer selection, which makes this a
    // nested change.
    void OnSelect(BaseEventData& e) override { e.GetEventSystem()->SetSelectedGameObject(other); }
};

TEST_F(EventSystemTest, SelectingFromInsideASelectionChangeIsRefused)
{
    Button* a = RecordedButton("A", {-100, 0});
    Button* b = RecordedButton("B", {100, 0});
    a->GetGameObject()->AddComponent<GreedySelect>()->other = b->GetGameObject();
    Core::LogCapture capture;
    es->SetSelectedGameObject(a->GetGameObject());
    EXPECT_EQ(es->CurrentSelectedGameObject(), a->GetGameObject());
    EXPECT_TRUE(capture.ContainsText("already selecting"));
    // The outer selection goes through as if the nested call had not been made: A stays selected,
    // and B hears nothing.
    EXPECT_EQ(*log, Strings{"A:select"});
}

TEST_F(EventSystemTest, SubmitAndCancelGoToTheSelection)
{
    struct CancelCounter : Core::Component, ICancelHandler {
        int count = 0;
        void OnCancel(BaseEventData&) override { ++count; }
    };
    Button* ok = RecordedButton("Ok", {0, 0});
    auto* cancel = ok->GetGameObject()->AddComponent<CancelCounter>();
    EXPECT_FALSE(es->Submit()) << "nothing selected";
    es->SetSelectedGameObject(ok->GetGameObject());
    EXPECT_TRUE(es->Submit());
    EXPECT_TRUE(es->Cancel());
    EXPECT_EQ(Clicks(), Strings{"Ok:onClick"});
    EXPECT_EQ(cancel->count, 1);
    // Neither Submit nor Cancel ends the selection or leaves the button in its pressed state.
    EXPECT_EQ(ok->CurrentSelectionState(), Selectable::SelectionState::Selected);
}

// Counts drag events on a container.
class DragCounter : public Core::Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    int begins = 0, drags = 0, ends = 0;
    Vector2 lastDelta;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData& e) override
    {
        ++drags;
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(EventSystemTest, ADragPastTheThresholdTakesThePressAwayFromTheButton)
{
    RectTransform* list = MakeRect(canvas->GetTransform(), "List", {0, 0}, {400, 400});
    list->GetGameObject()->AddComponent<Image>();
    // The handlers sit on the list, the parent of the pressed button, so the drag has to climb
    // from Item to find them.
    auto* drag = list->GetGameObject()->AddComponent<DragCounter>();
    Button* item = MakeButton(list, "Item", {0, 0});
    int clicks = 0;
    item->OnClick().Subscribe([&] { ++clicks; });

    // Small wobble under the threshold: still a click.
    Press(*es, ScreenAt({0, 0}));
    Hover(*es, ScreenAt({0, 6}), true);
    Release(*es, ScreenAt({0, 6}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drag->begins, 0);

    Press(*es, ScreenAt({0, 0}));
    Hover(*es, ScreenAt({0, 8}), true);
    Hover(*es, ScreenAt({0, 30}), true);
    EXPECT_FALSE(item->IsPointerDown()) << "the drag sent the button its pointer-up";
    Hover(*es, ScreenAt({0, 45}), true);
    Release(*es, ScreenAt({0, 45}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->drags, 2);
    // The delta is measured from the previous position, 45 - 30 = 15, not from the press, which
    // would give 45.
    EXPECT_EQ(drag->lastDelta, Vector2(0, 15));
    EXPECT_EQ(drag->ends, 1);
}

TEST_F(EventSystemTest, TouchesTapInOneFrameAndLeaveWhenLifted)
{
    Button* b = RecordedButton("B", {0, 0});
    PointerSample tap;
    tap.pointerId = 7;
    tap.position = ScreenAt({0, 0});
    // Both flags in one sample stand for a tap that begins and ends between two frames, so one
    // ProcessPointer call must deliver the full sequence, enter to exit.
    tap.pressedThisFrame = true;
    tap.releasedThisFrame = true;
    tap.touch = true;
    es->ProcessPointer(tap);
    // The button comes before the recorder on the object, so its click handler runs first.
    EXPECT_EQ(*log, (Strings{"B:enter", "B:select", "B:down", "B:up", "B:onClick", "B:click", "B:exit"}));
    // A lifted finger cannot hover, so its pointer data is dropped and the button is left.
    EXPECT_EQ(es->PointerData(7), nullptr);
    EXPECT_FALSE(b->IsPointerInside());

    // Two fingers: each is its own pointer.
    log->clear();
    Press(*es, ScreenAt({0, 0}), 1, true);
    Press(*es, ScreenAt({300, 200}), 2, true);
    Release(*es, ScreenAt({300, 200}), 2, true);
    // Lifting finger 2 leaves finger 1 in place: its press is still held over B and clicks when
    // released.
    EXPECT_TRUE(es->IsPointerOverGameObject(1));
    Release(*es, ScreenAt({0, 0}), 1, true);
    EXPECT_EQ(Clicks(), Strings{"B:onClick"});
}

TEST_F(EventSystemTest, MaskedAwayPartsTakeNoHits)
{
    RectTransform* viewport = MakeRect(canvas->GetTransform(), "Viewport", {0, 0}, {200, 100});
    auto* mask = viewport->GetGameObject()->AddComponent<RectMask2D>();
    mask->SetPadding({10, 0, 10, 0});
    // Made after the viewport, it would lie on top; moving it first puts it behind, where it
    // catches clicks that miss the row.
    RecordedButton("Backdrop", {0, 0}, {800, 600})->GetTransform()->SetAsFirstSibling();
    // Row covers y 20..100 and the viewport ends at y = 50. The padding leaves x -90..90, so (0,
    // 40) hits the row, (0, 80) lies above the mask and (95, 40) beside it.
    Button* row = MakeButton(viewport, "Row", {0, 60}, {200, 80}); // pokes 30 units out of the top
    int rowClicks = 0;
    row->OnClick().Subscribe([&] { ++rowClicks; });
    Click(*es, ScreenAt({0, 40}));
    EXPECT_EQ(rowClicks, 1);
    Click(*es, ScreenAt({0, 80}));
    EXPECT_EQ(rowClicks, 1);
    Click(*es, ScreenAt({95, 40})); // inside the row but in the mask's padding
    EXPECT_EQ(rowClicks, 1);
    EXPECT_EQ(Clicks(), (Strings{"Backdrop:onClick", "Backdrop:onClick"}));
}

TEST_F(EventSystemTest, ColourTintFollowsHoverPressAndSelection)
{
    Button* b = MakeButton(canvas->GetTransform(), "B", {0, 0});
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.highlightedColor = {0.9f, 0.9f, 0.9f, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.selectedColor = {0.8f, 0.8f, 1.0f, 1};
    colors.fadeDuration = 0.1f;
    b->SetColors(colors);
    Graphic* g = b->TargetGraphic();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->TintColor(), colors.normalColor);

    Hover(*es, ScreenAt({0, 0}));
    // The tint fades over 0.1 s, so frames have to pass before it reaches the new colour; checking
    // straight after Hover could see a blend.
    RunFrames(10);
    EXPECT_EQ(g->TintColor(), colors.highlightedColor);
    Press(*es, ScreenAt({0, 0}));
    RunFrames(10);
    EXPECT_EQ(g->TintColor(), colors.pressedColor);
    Release(*es, ScreenAt({0, 0}));
    RunFrames(10);
    // The pointer is still over the button, so the selected colour takes precedence over the
    // highlighted one.
    EXPECT_EQ(g->TintColor(), colors.selectedColor) << "the press selected it";
    b->SetInteractable(false);
    RunFrames(10);
    EXPECT_EQ(g->TintColor(), colors.disabledColor);
}

} // namespace
} // namespace Engine::UI::Testing
