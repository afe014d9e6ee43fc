#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Engine::Render {
class Camera;
}
namespace Engine::UI {
class Canvas;
class CanvasGroup;
class Image;
class PointerEventData;
class RectTransform;
} // namespace Engine::UI

namespace Fernhollow::Input {

// The floating on-screen stick: a finger put down anywhere in the touch area
// brings the ring under it, and dragging away gives a value of length at
// most 1 (each axis measured against the ring's own half size).
class JoystickBehavior : public Engine::Core::Component,
                         public Engine::UI::IPointerDownHandler,
                         public Engine::UI::IDragHandler,
                         public Engine::UI::IPointerUpHandler,
                         public Engine::UI::IInitializePotentialDragHandler {
public:
    // Authored.
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::Image* backgroundImage = nullptr;
    Engine::UI::Image* handleImage = nullptr;
    // How far the knob travels, as a fraction of the ring's half size.
    float handleRange = 1.0f;
    // Values this long or shorter read as zero.
    float deadZone = 0.0f;

    // The joystick created last.

    bool IsBeingUsed() const { return isBeingUsed; }
    Engine::Core::Vector2 Value() const { return value; }
    bool IsEnabled() const { return isEnabled; }
    Engine::Core::Vector2 DefaultAnchoredPosition() const { return defaultAnchoredPosition; }
    // Raised when a pointer goes down on the joystick.
    Engine::Core::Event<> OnBeingUsed;

    void Enable();
    void Disable();
    void ResetJoystick();
    void Show();
    void Hide();

    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;
    // The stick follows the finger from the first pixel, not after the drag threshold.
    void OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void SetImageAlpha(Engine::UI::Image* image, float alpha);

    Engine::UI::RectTransform* baseRectTransform = nullptr;
    Engine::UI::RectTransform* backgroundRectTransform = nullptr;
    Engine::UI::RectTransform* handleRectTransform = nullptr;
    Engine::Render::Camera* canvasCamera = nullptr;
    bool isBeingUsed = false;
    bool isEnabled = false;
    Engine::Core::Vector2 value{};
    Engine::Core::Vector2 defaultAnchoredPosition{};
};

} // namespace Fernhollow::Input
