#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/common/pools/ObjectTemplate.h"
#include "game/common/pools/PoolComponent.h"

#include <memory>

namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class RectTransform;
}

namespace Fernhollow::Input {

class HighlightableButtonUI;

// Draws two arrows beside the button that has keyboard or gamepad focus. The
// arrows live under this component and are only laid against the button
// while being placed, so a button destroyed with its scene leaves them here.
class HighlightsParentBehavior : public Engine::Core::Component {
public:
    static constexpr const char* ARROW_POOL_NAME = "Button Arrow";
    // Sprite of the built-in arrow, when the sprite library has it (a flat box otherwise).
    static constexpr const char* ARROW_SPRITE = "ui/selection_arrow";
    // Under the content folder; loaded into the sprite library when it lacks the sprite.
    static constexpr const char* ARROW_FILE = "input/selection_arrow.svg";
    static constexpr int ARROW_POOL_SIZE = 2;

    // Authored; the built-in arrow when left empty.
    Pool::ObjectTemplate arrowTemplate;

    // A right-pointing arrow whose pivot is its right edge, so it hangs
    // outside the edge it is anchored to (mirrored for the right side).
    static Pool::ObjectTemplate DefaultArrowTemplate();

    void Highlight(HighlightableButtonUI* button);
    // Lays the current arrows against the highlighted button again (it moved).
    void RefreshHighlight();
    void StopHighlighting(HighlightableButtonUI* button);
    void EnableArrows();
    void DisableArrows();
    Engine::UI::RectTransform* GetButtonArrow();

    HighlightableButtonUI* HighlightedButton() const { return highlightedButton.Get(); }
    Engine::UI::RectTransform* LeftArrow() const { return leftArrow.Get(); }
    Engine::UI::RectTransform* RightArrow() const { return rightArrow.Get(); }
    const Pool::PoolComponent<Engine::UI::RectTransform>* ArrowPool() const { return buttonArrowPool.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place(HighlightableButtonUI& button);
    void ApplyScales();
    static bool ArrowsShown();
    static const Engine::Render::Sprite* ArrowSprite();

    std::unique_ptr<Pool::PoolComponent<Engine::UI::RectTransform>> buttonArrowPool;
    Engine::Core::Ref<Engine::UI::RectTransform> leftArrow;
    Engine::Core::Ref<Engine::UI::RectTransform> rightArrow;
    Engine::Core::Ref<HighlightableButtonUI> highlightedButton;
};

} // namespace Fernhollow::Input
