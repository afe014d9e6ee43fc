/*
 * Turns pointer positions into a two-axis value and moves the ring and knob graphics to match.
 * Awake caches the rectangles the pointer handlers work on and registers the stick with the input
 * manager; OnDestroy withdraws it. A press places the ring, sets isBeingUsed and runs OnDrag once,
 * and every later drag computes the value afresh from the ring's centre. isBeingUsed gates OnDrag
 * and OnPointerUp, so events outside a press change nothing.
 */
#include "game/input/JoystickBehavior.h"

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/input/IInputManager.h"
#include "game/run/GameController.h"

namespace Fernhollow::Input {

using Engine::Core::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::RectTransformUtility;

namespace {
constexpr Vector2 CENTER{0.5f, 0.5f};
constexpr float MIN_LENGTH = 1e-5f;
} // namespace

void JoystickBehavior::Awake()
{
    baseRectTransform = dynamic_cast<RectTransform*>(GetTransform());
    backgroundRectTransform = backgroundImage ? backgroundImage->GetRectTransform() : nullptr;
    handleRectTransform = handleImage ? handleImage->GetRectTransform() : nullptr;
    if (!baseRectTransform || !backgroundRectTransform || !handleRectTransform) {
        Engine::Core::Log::Error("Joystick " + GetGameObject()->Name() + " is missing its rectangles or images");
    }
    // Stays null unless the canvas is in screen-space camera mode; both coordinate conversions
    // below are given this value.
    canvasCamera = canvas && canvas->IsScreenSpaceCamera() ? canvas->EventCamera() : nullptr;

    if (backgroundRectTransform) {
        // OnDrag takes the ring's position as its centre, which holds only with a centred pivot.
        backgroundRectTransform->SetPivot(CENTER);
        defaultAnchoredPosition = backgroundRectTransform->AnchoredPosition();
    }
    if (handleRectTransform) {
        // With anchors and pivot centred, an anchored position of zero is the middle of the
        // parent, so OnDrag can write plain offsets.
        handleRectTransform->SetAnchors(CENTER, CENTER);
        handleRectTransform->SetPivot(CENTER);
        handleRectTransform->SetAnchoredPosition(Vector2::Zero());
    }
    isBeingUsed = false;

    if (IInputManager* manager = GameController::InputManager()) {
        manager->RegisterJoystick(this);
    }
}

void JoystickBehavior::OnDestroy()
{
    IInputManager* manager = GameController::InputManager();
    // Another joystick may have registered since; its registration must stay.
    if (manager && manager->Joystick() == this) {
        manager->RemoveJoystick();
    }
}

void JoystickBehavior::Enable()
{
    isEnabled = true;
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
    }
}

void JoystickBehavior::Disable()
{
    isEnabled = false;
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
    isBeingUsed = false;
    ResetJoystick();
}

// Also ends a press in progress: a finger still down is ignored by OnDrag until the next press.
void JoystickBehavior::ResetJoystick()
{
    isBeingUsed = false;
    if (backgroundRectTransform) {
        backgroundRectTransform->SetAnchoredPosition(defaultAnchoredPosition);
    }
    value = Vector2::Zero();
    if (handleRectTransform) {
        handleRectTransform->SetAnchoredPosition(Vector2::Zero());
    }
}

void JoystickBehavior::SetImageAlpha(Engine::UI::Image* image, float alpha)
{
    if (!image) {
        return;
    }
    Engine::Core::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

// Show and Hide change the images' own alpha, apart from the group alpha of Enable and Disable,
// and leave the value and any press untouched.
void JoystickBehavior::Show()
{
    SetImageAlpha(backgroundImage, 1.0f);
    SetImageAlpha(handleImage, 1.0f);
}

void JoystickBehavior::Hide()
{
    SetImageAlpha(backgroundImage, 0.0f);
    SetImageAlpha(handleImage, 0.0f);
}

void JoystickBehavior::OnInitializePotentialDrag(Engine::UI::PointerEventData& eventData)
{
    eventData.useDragThreshold = false;
}

void JoystickBehavior::OnPointerDown(Engine::UI::PointerEventData& eventData)
{
    if (!baseRectTransform || !backgroundRectTransform) {
        return;
    }
    // The ring jumps under the finger.
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*baseRectTransform, eventData.position, canvasCamera,
                                                                 local)) {
        const Vector2 baseSize = baseRectTransform->GetRect().Size();
        const Vector2 anchorMax = backgroundRectTransform->AnchorMax();
        const Vector2 pivot = baseRectTransform->Pivot();
        // `local` is measured from the touch area's pivot, an anchored position from the ring's
        // anchor, so the origin is shifted. With a 400x300 area, pivot (0.5, 0.5), anchor (0, 0)
        // and local (-50, 20), the ring goes to (150, 170).
        backgroundRectTransform->SetAnchoredPosition(local - Vector2::Scale(anchorMax, baseSize) +
                                                     Vector2::Scale(pivot, baseSize));
    } else {
        backgroundRectTransform->SetAnchoredPosition(Vector2::Zero());
    }
    isBeingUsed = true;
    OnBeingUsed.Invoke();
    // Must follow isBeingUsed = true, or OnDrag would return at once. A listener that disables the
    // stick in OnBeingUsed also cancels this call.
    OnDrag(eventData);
}

void JoystickBehavior::OnDrag(Engine::UI::PointerEventData& eventData)
{
    if (!isBeingUsed || !backgroundRectTransform) {
        return;
    }
    const Vector2 center = RectTransformUtility::WorldToScreenPoint(canvasCamera, backgroundRectTransform->Position());
    const Vector2 size = backgroundRectTransform->GetRect().Size();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels, like the pointer position: a ring 200 wide at scale 1.5 has a radius of 150,
    // so a finger 75 to the right gives x = 0.5.
    const Vector2 radius{size.x * 0.5f * scale, size.y * 0.5f * scale};
    const Vector2 offset = eventData.position - center;
    Vector2 v{radius.x > 0.0f ? offset.x / radius.x : 0.0f, radius.y > 0.0f ? offset.y / radius.y : 0.0f};

    // Inside the dead zone nothing; beyond the ring the direction at full
    // length; between the two the value as it is.
    const float length = v.Magnitude();
    if (length <= deadZone) {
        v = Vector2::Zero();
    } else if (length > 1.0f) {
        // For example (3, 4) has length 5 and becomes (0.6, 0.8).
        v = length > MIN_LENGTH ? v / length : Vector2::Zero();
    }
    value = v;

    if (handleRectTransform) {
        // Canvas units here, so the scale factor is left out: size 200, handleRange 1 and x = 0.5
        // put the knob at 50.
        handleRectTransform->SetAnchoredPosition(
            {handleRange * size.x * 0.5f * value.x, handleRange * size.y * 0.5f * value.y});
    }
}

void JoystickBehavior::OnPointerUp(Engine::UI::PointerEventData& eventData)
{
    (void)eventData;
    if (!isBeingUsed) {
        return;
    }
    isBeingUsed = false;
    ResetJoystick();
}

} // namespace Fernhollow::Input
