/*
 * Shared base for the UI tests: a fixture that resets global engine state around each test,
 * builders for small widget trees, and helpers that imitate a pointer. Builders chain from
 * rectangle to image to button, adding components to one game object. Pointer helpers fill a
 * PointerSample and hand it to the event system directly, without running a frame. A test calls
 * RunFrames when it needs time to pass, as for fades or springs.
 */
#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine::UI::Testing {

using Core::Vector2;

// The screen size that UITest forces. ScreenAt adds half of it, so canvas point {0, 50} becomes
// pixel (400, 350).
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

// Writes "<object>:<event>" into a shared log for every pointer and selection event.
class EventRecorder : public Core::Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public ISelectHandler,
                      public IDeselectHandler {
public:
    // The log is shared, so several recorders can append to one list and keep the order of events
    // across objects.
    explicit EventRecorder(std::shared_ptr<std::vector<std::string>> log) : log(std::move(log)) {}

    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnSelect(BaseEventData&) override { Write("select"); }
    void OnDeselect(BaseEventData&) override { Write("deselect"); }

private:
    void Write(const char* what) { log->push_back(GetGameObject()->Name() + ":" + what); }
    std::shared_ptr<std::vector<std::string>> log;
};

// Frame loop, screen size, safe area and click hook are global, so they are reset both before and
// after a test. A derived SetUp must call this one first, before it creates objects, or the reset
// would come after them.
class UITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Core::FrameLoop::Reset();
        Screen::SetSizeOverride(SCREEN_W, SCREEN_H);
        SafeArea::ClearOverride();
        Button::SetClickHook({});
    }

    void TearDown() override
    {
        Core::FrameLoop::Reset();
        Screen::ClearSizeOverride();
        SafeArea::ClearOverride();
        Button::SetClickHook({});
    }

    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        RectTransform* rect = RectTransform::Create(name);
        auto* canvas = rect->GetGameObject()->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rectangle pinned at the parent's centre, offset by `centre`.
    static RectTransform* MakeRect(Core::Transform* parent, const std::string& name, Vector2 centre, Vector2 size)
    {
        // Anchors and pivot are left at their defaults, which is what centres the rectangle. A
        // caller that changes them, as the scroll test does for its rows, should set the position
        // again.
        RectTransform* rect = RectTransform::Create(name, parent);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return rect;
    }

    static Image* MakeImage(Core::Transform* parent, const std::string& name, Vector2 centre, Vector2 size)
    {
        return MakeRect(parent, name, centre, size)->GetGameObject()->AddComponent<Image>();
    }

    static Button* MakeButton(Core::Transform* parent, const std::string& name, Vector2 centre,
                              Vector2 size = {100, 40})
    {
        // The image goes on first, so the object already has its graphic when the Button is added.
        Image* image = MakeImage(parent, name, centre, size);
        return image->GetGameObject()->AddComponent<Button>();
    }

    static EventSystem* MakeEventSystem()
    {
        return Core::GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // Canvas-centred coordinates to screen pixels (the test canvases have scale 1).
    static Vector2 ScreenAt(Vector2 centred) { return {SCREEN_W * 0.5f + centred.x, SCREEN_H * 0.5f + centred.y}; }

    static void Press(EventSystem& es, Vector2 screen, int id = EventSystem::MOUSE_POINTER_ID, bool touch = false)
    {
        PointerSample s;
        s.pointerId = id;
        s.position = screen;
        // Both flags are needed: one says the button is down, the other that it went down in this
        // sample.
        s.pressed = true;
        s.pressedThisFrame = true;
        s.touch = touch;
        es.ProcessPointer(s);
    }

    static void Release(EventSystem& es, Vector2 screen, int id = EventSystem::MOUSE_POINTER_ID, bool touch = false)
    {
        PointerSample s;
        s.pointerId = id;
        s.position = screen;
        // Sets only the release edge and leaves pressed at its default. The position decides where
        // the release lands, so it may differ from that of the press.
        s.releasedThisFrame = true;
        s.touch = touch;
        es.ProcessPointer(s);
    }

    // With held set, this continues an earlier Press, as in a drag. It does not set
    // pressedThisFrame, so it does not start a new press.
    static void Hover(EventSystem& es, Vector2 screen, bool held = false)
    {
        PointerSample s;
        s.pointerId = EventSystem::MOUSE_POINTER_ID;
        s.position = screen;
        s.pressed = held;
        es.ProcessPointer(s);
    }

    // Press and release arrive at the same point with no frame between them.
    static void Click(EventSystem& es, Vector2 screen)
    {
        Press(es, screen);
        Release(es, screen);
    }

    // The step is fixed, so results do not depend on the machine's speed: 60 frames make one
    // second. A count of zero or less runs nothing.
    static void RunFrames(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            Core::FrameLoop::RunFrame(1.0f / 60.0f);
        }
    }
};

} // namespace Engine::UI::Testing
