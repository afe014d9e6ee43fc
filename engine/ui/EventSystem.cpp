/*
 * Turns pointer samples and navigation input into handler calls on game objects. ProcessPointer
 * drives the pointers: a sample refreshes that pointer's stored data, raycasts, settles hover,
 * then runs release, press and drag in that order, and the helpers pass their progress on through
 * the one PointerEventData. The selection is separate state, changed through SetSelectedGameObject
 * and used as the target of navigation, submit and cancel. A press links the two by clearing the
 * selection when it lands elsewhere. Enabling and disabling maintain a shared list whose front is
 * the current system.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/AxisEventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/ICancelHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IDropHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/ISubmitHandler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

using Core::GameObject;
using Core::Ref;
using Core::Vector2;

namespace {

// Measured from press to press, since clickTime is stamped in ProcessPress.
constexpr double DOUBLE_CLICK_SECONDS = 0.3;

std::vector<EventSystem*>& Systems()
{
    // Allocated once and never deleted, so an event system destroyed during static destruction can
    // still erase itself from the list.
    static auto* list = new std::vector<EventSystem*>;
    return *list;
}

Ref<GameObject> RefTo(GameObject* object) { return object ? object->SelfRef() : Ref<GameObject>(); }

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object)
{
    for (const GameObject* o = object; o; o = o->ParentObject()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Walks up from a and returns the first object that also contains b. An object counts as its own
// ancestor, so when b sits below a the result is a itself. Null means separate hierarchies or a
// null argument.
GameObject* FindCommonRoot(GameObject* a, GameObject* b)
{
    if (!a || !b) {
        return nullptr;
    }
    for (GameObject* o = a; o; o = o->ParentObject()) {
        if (IsAncestorOrSelf(o, b)) {
            return o;
        }
    }
    return nullptr;
}

Vector2 DirectionVector(MoveDirection d)
{
    switch (d) {
    case MoveDirection::Left:
        return Vector2::Left();
    case MoveDirection::Right:
        return Vector2::Right();
    case MoveDirection::Up:
        return Vector2::Up();
    case MoveDirection::Down:
        return Vector2::Down();
    case MoveDirection::None:
        break;
    }
    return {};
}

} // namespace

EventSystem::EventSystem() = default;

// Erasing again after OnDisable is harmless, and it keeps a dangling pointer out of the list if
// OnDisable did not run.
EventSystem::~EventSystem() { std::erase(Systems(), this); }

EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().front(); }

// Appends only when absent, so a system that is disabled and enabled again goes to the back and
// the next one in line stays current.
void EventSystem::OnEnable()
{
    if (std::find(Systems().begin(), Systems().end(), this) == Systems().end()) {
        Systems().push_back(this);
    }
}

void EventSystem::OnDisable()
{
    // RemovePointer erases from the map, which would invalidate the iterator of a loop over it, so
    // the ids are copied first.
    std::vector<int> ids;
    for (const auto& [id, data] : pointers) {
        ids.push_back(id);
    }
    for (int id : ids) {
        RemovePointer(id);
    }
    // Done last, so handlers called while the pointers are released still find this system in the
    // list.
    std::erase(Systems(), this);
}

void EventSystem::Start()
{
    // A selection made before Start wins over the default.
    if (!selected && firstSelected) {
        SetSelectedGameObject(firstSelected.Get());
    }
}

void EventSystem::SetFirstSelectedGameObject(GameObject* object) { firstSelected = RefTo(object); }

void EventSystem::SetSelectedGameObject(GameObject* object) { SetSelectedGameObject(object, nullptr); }

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData* eventData)
{
    if (selecting) {
        Core::Log::Error("Attempting to select " + (object ? "\"" + object->Name() + "\"" : std::string("nothing")) +
                         " while already selecting an object.");
        return;
    }
    GameObject* previous = selected.Get();
    if (object == previous) {
        return;
    }
    // Blocks nested changes from the deselect and select handlers. The selection still names the
    // old object during OnDeselect and already names the new one during OnSelect.
    selecting = true;
    BaseEventData fallback(this);
    BaseEventData& data = eventData ? *eventData : fallback;
    ExecuteEvents::Execute<IDeselectHandler>(previous, data, &IDeselectHandler::OnDeselect);
    selected = RefTo(object);
    ExecuteEvents::Execute<ISelectHandler>(object, data, &ISelectHandler::OnSelect);
    selecting = false;
    // Raised after the guard is lifted, so a listener may change the selection again.
    selectionChanged.Invoke(previous, object);
}

bool EventSystem::Navigate(MoveDirection direction)
{
    if (!sendNavigationEvents || direction == MoveDirection::None) {
        return false;
    }
    GameObject* current = selected.Get();
    if (!current || !current->ActiveInHierarchy()) {
        // Nothing to move from: the first move lands on the default selection.
        GameObject* first = firstSelected.Get();
        if (first && first->ActiveInHierarchy()) {
            // The move is used up by selecting: no OnMove is sent, yet the result is true.
            SetSelectedGameObject(first);
            return true;
        }
        return false;
    }
    AxisEventData data(this);
    data.moveDir = direction;
    data.moveVector = DirectionVector(direction);
    return ExecuteEvents::Execute<IMoveHandler>(current, data, &IMoveHandler::OnMove);
}

bool EventSystem::Navigate(Vector2 move)
{
    if (move.x == 0.0f && move.y == 0.0f) {
        return false;
    }
    MoveDirection direction;
    // The comparison is strict, so a tie goes to the vertical axis: (-0.8, 0.3) moves Left, (0.5,
    // 0.5) moves Up.
    if (std::fabs(move.x) > std::fabs(move.y)) {
        direction = move.x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    } else {
        direction = move.y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
    }
    return Navigate(direction);
}

bool EventSystem::Submit()
{
    if (!sendNavigationEvents) {
        return false;
    }
    BaseEventData data(this);
    return ExecuteEvents::Execute<ISubmitHandler>(selected.Get(), data, &ISubmitHandler::OnSubmit);
}

bool EventSystem::Cancel()
{
    if (!sendNavigationEvents) {
        return false;
    }
    BaseEventData data(this);
    return ExecuteEvents::Execute<ICancelHandler>(selected.Get(), data, &ICancelHandler::OnCancel);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    return GraphicRaycaster::RaycastAll(screenPoint);
}

const PointerEventData* EventSystem::PointerData(int pointerId) const
{
    auto it = pointers.find(pointerId);
    return it == pointers.end() ? nullptr : it->second.get();
}

// Answers from the last processed sample without a new raycast. An unknown id, such as a finger
// already lifted, gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    const PointerEventData* data = PointerData(pointerId);
    return data && data->pointerEnter.Get() != nullptr;
}

void EventSystem::ProcessPointer(const PointerSample& sample)
{
    // Indexing inserts an empty slot for an unknown id, which is how a pointer's first sample is
    // recognised.
    auto& slot = pointers[sample.pointerId];
    const bool fresh = !slot;
    if (fresh) {
        slot = std::make_unique<PointerEventData>(this);
        slot->pointerId = sample.pointerId;
        slot->position = sample.position;
    }
    PointerEventData& d = *slot;
    d.Reset();
    d.isTouch = sample.touch;
    d.button = PointerEventData::InputButton::Left;
    // Must be computed before the position is overwritten. Going from (100, 50) to (104, 47) gives
    // (4, -3); a new pointer has no earlier position and gets zero.
    d.delta = fresh ? Vector2{} : sample.position - d.position;
    d.position = sample.position;
    d.scrollDelta = sample.scroll;

    const std::vector<RaycastResult> hits = RaycastAll(sample.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = d.pointerCurrentRaycast.GameObject();

    // Hover first, so a press lands on a target that has already been entered.
    // A finger that is not touching hovers over nothing.
    const bool touching = sample.pressed || sample.pressedThisFrame;
    HandlePointerExitAndEnter(d, (!sample.touch || touching) ? over : nullptr);

    bool held = d.pressed;
    // A sample that is simply no longer pressed also ends the press, so a missed release event
    // cannot leave it held.
    if (held && (sample.releasedThisFrame || !sample.pressed)) {
        ProcessRelease(d, over);
        held = false;
    }
    // Runs after the release, so a release and a new press in the same frame give two separate
    // presses.
    if (!held && (sample.pressedThisFrame || sample.pressed)) {
        ProcessPress(d, over);
        held = true;
    }
    if (held && !sample.pressed) {
        // Pressed and released within the frame: a tap.
        ProcessRelease(d, over);
        held = false;
    }
    d.pressed = held;
    if (held) {
        ProcessDrag(d);
    }
    if (d.IsScrolling()) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, d, &IScrollHandler::OnScroll);
    }
    // A lifted finger leaves no hover behind. The erase destroys the data that d refers to, so it
    // has to stay the last step.
    if (sample.touch && !held) {
        HandlePointerExitAndEnter(d, nullptr);
        pointers.erase(sample.pointerId);
    }
}

void EventSystem::RemovePointer(int pointerId)
{
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        return;
    }
    PointerEventData& d = *it->second;
    if (d.pressed) {
        // With nothing under the pointer the press gets its pointer-up and a running drag its end,
        // but neither click nor drop can fire.
        ProcessRelease(d, nullptr);
        d.pressed = false;
    }
    HandlePointerExitAndEnter(d, nullptr);
    pointers.erase(pointerId);
}

void EventSystem::ProcessPress(PointerEventData& d, GameObject* over)
{
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Runs before pointer-down, so a selection made by the down handler is not cleared again.
    DeselectIfSelectionChanged(over, d);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, d, &IPointerDownHandler::OnPointerDown);
    // An object that handles only clicks still becomes the press target, which ProcessRelease
    // needs to match the click.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    }
    const double now = Time::Clock::UnscaledNow();
    // With presses on the same target at 1.0 s, 1.2 s and 1.4 s the count goes 1, 2, 3; a press at
    // 1.8 s starts again at 1.
    if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < DOUBLE_CLICK_SECONDS) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = RefTo(pressed);
    d.rawPointerPress = RefTo(over);
    // Looked up independently of the press target, so a button inside a scrolling parent can have
    // the button as press and the parent as drag.
    d.pointerDrag = RefTo(ExecuteEvents::GetEventHandler<IDragHandler>(over));
    if (GameObject* drag = d.pointerDrag.Get()) {
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::ProcessRelease(PointerEventData& d, GameObject* over)
{
    GameObject* press = d.pointerPress.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // A click needs the handler found under the release to be the press target; different children
    // of one button therefore still click. Drop is tried only when no click was sent.
    if (press && press == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
    } else if (d.pointerDrag.Get() && d.dragging) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, d, &IDropHandler::OnDrop);
    }
    d.eligibleForClick = false;
    // Kept for the click count of the next press. It is null if a drag took the press away, so
    // that next press counts as 1.
    d.lastPress = d.pointerPress;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // End of drag comes after the drop, and dragging and pointerDrag are cleared only afterwards,
    // so both handlers still see them.
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    d.dragging = false;
    d.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& d)
{
    GameObject* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) {
        return;
    }
    if (!d.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, an offset of (6, 8) gives 36 +
        // 64 = 100 and starts the drag. OnDrag follows in the same frame.
        if (!d.useDragThreshold || (d.pressPosition - d.position).SqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
        }
    }
    if (!d.dragging) {
        return;
    }
    // A drag that starts on something pressable takes the press away from it.
    if (GameObject* press = d.pointerPress.Get(); press != drag) {
        // When one object is both press and drag target this is skipped, and a click can still
        // follow the release. Once the press is reset, later frames pass null here and Execute
        // does nothing.
        ExecuteEvents::Execute<IPointerUpHandler>(press, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
}

// Sends exits from the old target upwards, then enters from the new one upwards, both stopping
// below their common ancestor, which stays entered.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter)
{
    GameObject* current = d.pointerEnter.Get();
    if (!newEnter || !current) {
        // The hovered list is used because the entered object may be gone while its ancestors are
        // still owed an exit.
        for (const Ref<GameObject>& h : d.hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), d, &IPointerExitHandler::OnPointerExit);
        }
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter.Reset();
            return;
        }
        current = nullptr;
    }
    if (current == newEnter) {
        return;
    }
    GameObject* common = FindCommonRoot(current, newEnter);
    if (current) {
        for (GameObject* t = current; t && t != common; t = t->ParentObject()) {
            ExecuteEvents::Execute<IPointerExitHandler>(t, d, &IPointerExitHandler::OnPointerExit);
            // Also drops references to objects that no longer exist.
            std::erase_if(d.hovered, [t](const Ref<GameObject>& h) { return h.Get() == t || !h; });
        }
    }
    d.pointerEnter = RefTo(newEnter);
    for (GameObject* t = newEnter; t && t != common; t = t->ParentObject()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.push_back(RefTo(t));
    }
}

// Only clears the selection. Pressing a child of the selected object finds the same select handler
// and leaves it alone.
void EventSystem::DeselectIfSelectionChanged(GameObject* over, BaseEventData& data)
{
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
    if (handler != selected.Get()) {
        SetSelectedGameObject(nullptr, &data);
    }
}

} // namespace Engine::UI
