#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace Engine::UI {

class Canvas;
class Graphic;

// One graphic under a screen point. Results are ordered topmost first.
struct RaycastResult {
    Core::Ref<Core::GameObject> gameObject;
    Core::Ref<Graphic> graphic;
    Core::Ref<Canvas> canvas;
    int sortingOrder = 0;
    // Draw order inside the canvas: higher is drawn later, on top.
    int depth = 0;
    Core::Vector2 screenPosition{};
    Core::Vector3 worldPosition{};

    Core::GameObject* GameObject() const { return gameObject.Get(); }
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

} // namespace Engine::UI
