#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Engine::UI {
class Text;
}
namespace Fernhollow {
class StageSave;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::UI {

// The run's clock on the HUD: the stage timeline's time as minutes and
// seconds. Each time the shown second changes the time goes into the "Stage"
// record, so a run cut short resumes at the last second the player saw.
class UITimer : public Engine::Core::Component {
public:
    static constexpr float FADE_SECONDS = 0.3f;

    // Authored.
    Engine::UI::Text* timerText = nullptr;

    // "mm:ss" of a time in seconds; hours are not shown, so the minutes wrap after 59.
    static std::string Format(double seconds);

    void Show();
    void Hide();

    // Whole seconds last shown; -1 before the first frame.
    long long LastSeconds() const { return lastSeconds; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    StageSave* stageSave = nullptr;
    std::shared_ptr<Easing::IEasingCoroutine> fade;
    long long lastSeconds = -1;
};

} // namespace Fernhollow::UI
