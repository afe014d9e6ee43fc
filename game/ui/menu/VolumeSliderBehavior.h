#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine::UI {
class Slider;
class Text;
} // namespace Engine::UI

namespace Fernhollow::Menu {

// A volume level from 0 to 1 in tenths, shown as a slider and a percentage.
// The player's changes raise onChanged and click, so the sound slider is
// heard at the level just chosen; SetLevel only shows a level.
class VolumeSliderBehavior : public Engine::Core::Component {
public:
    static constexpr float STEP = 0.1f;

    // Authored.
    Engine::UI::Slider* slider = nullptr;
    Engine::UI::Text* valueLabel = nullptr;

    // Raised with the new level by every change the player makes.
    Engine::Core::Event<float> onChanged;

    float Level() const;
    void SetLevel(float level);
    void Select();

    // "80%".
    static std::string PercentText(float level);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLabel(float level);

    Engine::Core::Ref<Engine::UI::Slider> subscribedSlider;
    Engine::Core::EventToken changedToken = 0;
};

} // namespace Fernhollow::Menu
