#pragma once

#include "engine/core/Component.h"

namespace Engine::Core {
class GameObject;
}

namespace Engine::UI {

// Fades and gates a whole UI subtree. Alpha multiplies down the hierarchy;
// interactable and blocks-raycasts are and-ed down it. A group that ignores
// parent groups starts the chain afresh.
class CanvasGroup : public Core::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // What the groups on and above `object` add up to.
    static float AlphaFor(const Core::GameObject* object);
    static bool InteractableFor(const Core::GameObject* object);
    static bool BlocksRaycastsFor(const Core::GameObject* object);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace Engine::UI
