#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IMoveHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/SpriteState.h"

#include <vector>

namespace Engine::UI {

class AxisEventData;
class BaseEventData;
class Graphic;
class PointerEventData;

// Base of everything the player can select: it tracks hover, press and
// selection, shows its state through a transition on its target graphic, and
// hands the selection on when a navigation move arrives. A selectable is
// interactable when its own flag is set and every canvas group above allows it.
//
// States, by priority: Disabled (not interactable), Pressed (held with the
// pointer inside), Selected, Highlighted (pointer inside), Normal.
class Selectable : public Core::Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable();
    ~Selectable() override;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    bool IsInteractable() const;

    Transition GetTransition() const { return transition; }
    void SetTransition(Transition value);
    const ColorBlock& Colors() const { return colors; }
    void SetColors(const ColorBlock& value);
    const SpriteState& Sprites() const { return spriteState; }
    void SetSprites(const SpriteState& value);
    // The graphic the transition acts on: the first graphic on this object
    // unless set.
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    const Navigation& GetNavigation() const { return navigation; }
    void SetNavigation(const Navigation& value) { navigation = value; }
    void SetNavigationMode(Navigation::Mode mode) { navigation.mode = mode; }
    // Explicit navigation to these neighbours (null: no move that way).
    void SetExplicitNavigation(Selectable* up, Selectable* down, Selectable* left, Selectable* right);

    // The selectable a move in `direction` (screen space) lands on: the
    // candidate whose centre scores best on cos(angle) / distance from this
    // one's edge in that direction.
    Selectable* FindSelectable(Core::Vector2 direction) const;
    virtual Selectable* FindSelectableOnLeft() const;
    virtual Selectable* FindSelectableOnRight() const;
    virtual Selectable* FindSelectableOnUp() const;
    virtual Selectable* FindSelectableOnDown() const;

    // Makes this the event system's selection.
    void Select();
    bool HasSelection() const { return hasSelection; }
    bool IsPointerInside() const { return isPointerInside; }
    bool IsPointerDown() const { return isPointerDown; }
    SelectionState CurrentSelectionState() const;
    // Enabled selectables, oldest first.
    static const std::vector<Selectable*>& AllSelectables();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows a state through the transition.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransition();
    // Shows `state` for `seconds` of real time whatever the state is (a
    // submitted button flashes pressed).
    void FlashState(SelectionState state, float seconds);

private:
    void Navigate(AxisEventData& eventData, Selectable* target);

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Core::Ref<Graphic> targetGraphic;
    bool targetGraphicSet = false;
    Navigation navigation;

    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
    SelectionState shown = SelectionState::Normal;
    SelectionState flashState = SelectionState::Normal;
    float flashLeft = 0.0f;
};

} // namespace Engine::UI
