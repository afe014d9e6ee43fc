#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Graphic;
class ToggleGroup;

// An on/off selectable: a click or submit flips it (through the click hook,
// like a button). Its graphic (a check mark) shows while it is on. In a group
// at most one toggle is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    ~Toggle() override;

    bool IsOn() const { return isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    Core::Event<bool>& OnValueChanged() { return onValueChanged; }

    Graphic* GetGraphic() const { return graphic.Get(); }
    void SetGraphic(Graphic* value);
    ToggleGroup* Group() const { return group; }
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic(bool instant);
    void Flip();

    bool isOn = false;
    Core::Ref<Graphic> graphic;
    ToggleGroup* group = nullptr;
    Core::Event<bool> onValueChanged;
};

} // namespace Engine::UI
