#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSample.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <memory>
#include <vector>

namespace Engine::UI {

class BaseEventData;

// Routes input to the UI. Pointers (fed one sample per frame each, see
// UIInputModule) hit the topmost raycast target only: enter and exit follow
// it up the hierarchy, down/up/click go to the first object up from the hit
// that handles them, and a press that moves past the drag threshold becomes a
// drag of the first drag handler (cancelling the click). The current
// selection gets select and deselect; Navigate, Submit and Cancel go to it.
//
// The first event system enabled is Current(); the game keeps one.
class EventSystem : public Core::Component {
public:
    static constexpr int MOUSE_POINTER_ID = -1;

    EventSystem();
    ~EventSystem() override;

    static EventSystem* Current();

    Core::GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    // Selects (deselecting the previous object first); null clears the
    // selection. Ignored, with an error, while a selection change is running.
    void SetSelectedGameObject(Core::GameObject* object);
    void SetSelectedGameObject(Core::GameObject* object, BaseEventData* eventData);
    bool AlreadySelecting() const { return selecting; }
    // Selected when the system starts, and by the first move while nothing is.
    Core::GameObject* FirstSelectedGameObject() const { return firstSelected.Get(); }
    void SetFirstSelectedGameObject(Core::GameObject* object);
    // Raised after every selection change with (previous, new).
    Core::Event<Core::GameObject*, Core::GameObject*>& SelectionChanged() { return selectionChanged; }

    bool SendNavigationEvents() const { return sendNavigationEvents; }
    void SetSendNavigationEvents(bool value) { sendNavigationEvents = value; }
    // Screen pixels a press must move before it becomes a drag.
    int PixelDragThreshold() const { return pixelDragThreshold; }
    void SetPixelDragThreshold(int value) { pixelDragThreshold = value < 0 ? 0 : value; }

    // Navigation, submit and cancel for the selection (the game's UI/Navigate,
    // UI/Submit and UI/Cancel). Each returns whether a handler received it.
    bool Navigate(MoveDirection direction);
    // The dominant axis of `move` decides the direction; zero does nothing.
    bool Navigate(Core::Vector2 move);
    bool Submit();
    bool Cancel();

    // One frame of one pointer.
    void ProcessPointer(const PointerSample& sample);
    // Ends a pointer: a held press is released where it is, enter targets are
    // exited, and its state is forgotten (a device went away).
    void RemovePointer(int pointerId);

    std::vector<RaycastResult> RaycastAll(Core::Vector2 screenPoint) const;
    // Whether the pointer is over a raycast target (e.g. a touch on a button
    // should not also steer the player).
    bool IsPointerOverGameObject(int pointerId = MOUSE_POINTER_ID) const;
    const PointerEventData* PointerData(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void ProcessPress(PointerEventData& data, Core::GameObject* over);
    void ProcessRelease(PointerEventData& data, Core::GameObject* over);
    void ProcessDrag(PointerEventData& data);
    void HandlePointerExitAndEnter(PointerEventData& data, Core::GameObject* newEnter);
    void DeselectIfSelectionChanged(Core::GameObject* over, BaseEventData& data);

    Core::Ref<Core::GameObject> selected;
    Core::Ref<Core::GameObject> firstSelected;
    bool selecting = false;
    bool sendNavigationEvents = true;
    int pixelDragThreshold = 10;
    std::map<int, std::unique_ptr<PointerEventData>> pointers;
    Core::Event<Core::GameObject*, Core::GameObject*> selectionChanged;
};

} // namespace Engine::UI
