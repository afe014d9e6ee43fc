#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/ISelectHandler.h"

namespace Engine::UI {
class BaseEventData;
class Selectable;
} // namespace Engine::UI

namespace Fernhollow::Input {

class HighlightsParentBehavior;

// Put on a UI button (or any selectable, a slider row say): while the event system has it selected, the selection
// arrows stand beside it and follow it when it moves.
class HighlightableButtonUI : public Engine::Core::Component,
                              public Engine::UI::ISelectHandler,
                              public Engine::UI::IDeselectHandler {
public:
    // Moves smaller than this (squared) do not re-place the arrows.
    static constexpr float MOVE_EPSILON_SQR = 1e-10f;

    bool IsHighlighted() const { return isHighlighted; }
    // Set by the arrow component only.
    void SetHighlighted(bool value) { isHighlighted = value; }

    Engine::UI::Selectable* GetSelectable() const { return selectable; }
    Engine::Core::Vector3 SavedPosition() const { return savedPosition; }

    virtual void Highlight();
    virtual void StopHighlighting();
    void OnSelect(Engine::UI::BaseEventData& eventData) override;
    void OnDeselect(Engine::UI::BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    static HighlightsParentBehavior* Highlights();

    bool isHighlighted = false;
    Engine::UI::Selectable* selectable = nullptr;
    Engine::Core::Vector3 savedPosition{};
};

} // namespace Fernhollow::Input
