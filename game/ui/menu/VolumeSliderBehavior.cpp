/*
 * Links a slider, its percentage label and the onChanged listeners. A change coming from the
 * slider updates the label, then the listeners, then plays the click, while SetLevel bypasses that
 * chain and refreshes the label itself.
 */
#include "game/ui/menu/VolumeSliderBehavior.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/menu/MenuSelection.h"

#include <cmath>

namespace Fernhollow::Menu {

void VolumeSliderBehavior::Awake()
{
    if (!slider) {
        return;
    }
    slider->SetRange(0.0f, 1.0f);
    slider->SetStep(STEP);
    // A checked reference, so OnDestroy can tell whether the slider went first.
    subscribedSlider = slider->SelfRef<Engine::UI::Slider>();
    changedToken = slider->OnValueChanged().Subscribe([this](float level) {
        ShowLabel(level);
        onChanged.Invoke(level);
        // After the change: the sound slider's click is heard at its new level.
        if (Engine::UI::Slider* s = subscribedSlider.Get()) {
            Engine::UI::Button::RunClickHook(*s);
        }
    });
}

void VolumeSliderBehavior::OnDestroy()
{
    if (Engine::UI::Slider* s = subscribedSlider.Get(); s && changedToken != 0) {
        s->OnValueChanged().Unsubscribe(changedToken);
    }
    changedToken = 0;
}

float VolumeSliderBehavior::Level() const { return slider ? slider->Value() : 0.0f; }

void VolumeSliderBehavior::SetLevel(float level)
{
    if (slider) {
        slider->SetValueWithoutNotify(level);
    }
    // Reads the level back from the slider, so the label shows what it holds, or 0% without one.
    ShowLabel(Level());
}

void VolumeSliderBehavior::Select() { MenuSelection::Select(slider); }

std::string VolumeSliderBehavior::PercentText(float level)
{
    // Rounds instead of truncating: 0.79999 becomes 79.999 and reads 80%, not 79%.
    return std::to_string(static_cast<int>(std::lround(level * 100.0f))) + "%";
}

void VolumeSliderBehavior::ShowLabel(float level)
{
    if (valueLabel) {
        valueLabel->SetText(PercentText(level));
    }
}

} // namespace Fernhollow::Menu
