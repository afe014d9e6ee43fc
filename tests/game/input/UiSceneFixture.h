/*
 * Builds the UI side of an input test: an event system with its input module, a scaled canvas and,
 * on request, a joystick or highlightable buttons. StartUi must run before either of the Create
 * methods, because they parent their objects to the canvas it stores. Each builder holds an
 * AwakeHold for its whole body, so components are fully wired before they wake.
 */
#pragma once

#include "InputManagerFixture.h"

#include "engine/core/Color.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputModule.h"
#include "game/input/HighlightableButtonUI.h"
#include "game/input/JoystickBehavior.h"

#include <functional>
#include <string>

namespace Fernhollow::Input::Testing {

// The input service plus an 800x600 overlay canvas fed by the UI input module.
class UiSceneFixture : public InputManagerFixture {
protected:
    void StartUi(float scaleFactor = 1.0f)
    {
        Engine::Core::World::AwakeHold hold;
        auto* events = Engine::Core::GameObject::Create("Event System");
        eventSystem = events->AddComponent<Engine::UI::EventSystem>();
        events->AddComponent<Engine::UI::UIInputModule>();
        canvasRect = Engine::UI::RectTransform::Create("Canvas");
        canvas = canvasRect->GetGameObject()->AddComponent<Engine::UI::Canvas>();
        canvas->SetScaleFactor(scaleFactor);
    }

    // The object that should receive the pointer needs an image that is a raycast target. Purely
    // visual parts pass false so that they do not catch the pointer in front of it.
    static Engine::UI::Image* AddImage(Engine::UI::RectTransform* rect, bool raycastTarget = true)
    {
        auto* image = rect->GetGameObject()->AddComponent<Engine::UI::Image>();
        image->SetRaycastTarget(raycastTarget);
        return image;
    }

    // The touch area centred at `areaCenter` (canvas units from the canvas
    // centre), the ring at rest in the middle of it, the knob on the ring.
    JoystickBehavior* CreateJoystick(Engine::Core::Vector2 areaCenter = {-200.0f, -100.0f},
                                     Engine::Core::Vector2 ringSize = {200.0f, 200.0f},
                                     const std::function<void(JoystickBehavior&)>& author = {})
    {
        // The joystick's references are assigned only after AddComponent, so waking must wait
        // until this function returns.
        Engine::Core::World::AwakeHold hold;
        area = Engine::UI::RectTransform::Create("Joystick Area", canvasRect);
        area->SetSizeDelta({400.0f, 400.0f});
        area->SetAnchoredPosition(areaCenter);
        // Fully transparent, but still a raycast target, which lets the whole area take touches.
        AddImage(area)->SetColor(Engine::Core::Color::Clear());
        auto* group = area->GetGameObject()->AddComponent<Engine::UI::CanvasGroup>();

        ring = Engine::UI::RectTransform::Create("Background", area);
        ring->SetSizeDelta(ringSize);
        auto* ringImage = AddImage(ring, false);
        knob = Engine::UI::RectTransform::Create("Handle", ring);
        knob->SetSizeDelta({80.0f, 80.0f});
        knob->SetAnchoredPosition({13.0f, -7.0f}); // the joystick centres it
        auto* knobImage = AddImage(knob, false);

        auto* joystick = area->GetGameObject()->AddComponent<JoystickBehavior>();
        joystick->canvas = canvas;
        joystick->canvasGroup = group;
        joystick->backgroundImage = ringImage;
        joystick->handleImage = knobImage;
        // Runs after the wiring and before the hold ends, so a test can set fields such as
        // deadZone or handleRange before the joystick wakes. An empty function is skipped.
        if (author) {
            author(*joystick);
        }
        return joystick;
    }

    // The new button is not stored in the fixture; the caller has to keep the returned pointer.
    Engine::UI::Button* CreateButton(const std::string& name, Engine::Core::Vector2 position,
                                     Engine::Core::Vector2 size = {200.0f, 80.0f})
    {
        Engine::Core::World::AwakeHold hold;
        Engine::UI::RectTransform* rect = Engine::UI::RectTransform::Create(name, canvasRect);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        AddImage(rect);
        auto* button = rect->GetGameObject()->AddComponent<Engine::UI::Button>();
        rect->GetGameObject()->AddComponent<HighlightableButtonUI>();
        return button;
    }

    Engine::UI::EventSystem* eventSystem = nullptr;
    Engine::UI::RectTransform* canvasRect = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    // These three describe the joystick created last; a second CreateJoystick call overwrites
    // them.
    Engine::UI::RectTransform* area = nullptr;
    Engine::UI::RectTransform* ring = nullptr;
    Engine::UI::RectTransform* knob = nullptr;
};

} // namespace Fernhollow::Input::Testing
