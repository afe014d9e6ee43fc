/*
 * Works out the alpha, interactable and raycast values that apply to an object by folding the
 * enabled groups from that object upwards. The three queries share one walk and differ only in the
 * value they combine. An object with no groups above or on it gets alpha 1 and both flags true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace Engine::UI {

namespace {

// Visits the enabled groups from `object` upwards until one ignores its parents.
template <class Fn>
void WalkGroups(const Core::GameObject* object, Fn&& fn)
{
    for (const Core::GameObject* o = object; o; o = o->ParentObject()) {
        bool stop = false;
        for (const auto& c : o->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsActiveAndEnabled()) {
                continue;
            }
            // The group is visited before the stop takes effect, so one that ignores its parents
            // still counts, as do other groups on its object.
            fn(*group);
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) {
            return;
        }
    }
}

} // namespace

void CanvasGroup::SetAlpha(float value) { alpha = Core::Mathf::Clamp01(value); }

float CanvasGroup::AlphaFor(const Core::GameObject* object)
{
    float a = 1.0f;
    // Alpha 0.5 on the object and 0.8 on its parent give 0.4.
    WalkGroups(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::InteractableFor(const Core::GameObject* object)
{
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::BlocksRaycastsFor(const Core::GameObject* object)
{
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts; });
    return blocks;
}

} // namespace Engine::UI
