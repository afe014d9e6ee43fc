#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Engine::UI {
class Image;
}
namespace Fernhollow::Easing {
class IEasingCoroutine;
}

namespace Fernhollow::UI {

// The dimming layer behind an open window. While shown it also catches the
// taps that would otherwise reach the HUD below it. Fades on real time, since
// the windows it sits behind stop game time.
class BackgroundTintUI : public Engine::Core::Component {
public:
    // Authored.
    Engine::UI::Image* image = nullptr;
    // Alpha when shown.
    float alpha = 0.6f;
    float duration = 0.3f;

    void Show(bool instantly);
    void Hide(bool instantly);

    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void SetImageAlpha(float value);

    std::shared_ptr<Easing::IEasingCoroutine> fade;
};

} // namespace Fernhollow::UI
