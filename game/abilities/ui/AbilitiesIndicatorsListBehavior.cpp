/*
 * Builds a row of ability icons and keeps it in step with what the ability manager reports as
 * held. Slots are created once, as soon as a manager can be found, and are then refilled in place
 * by each Refresh. Show and Hide fade the whole row through its canvas group and share one tween,
 * so that a new fade replaces the one before.
 */
#include "game/abilities/ui/AbilitiesIndicatorsListBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/ui/AbilityIndicatorBehavior.h"
#include "game/easing/EasingExtensions.h"
#include "game/run/StageController.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;

// May return null, so both callers check the result.
AbilityManager* AbilitiesIndicatorsListBehavior::Manager() const
{
    return abilityManager ? abilityManager : StageController::AbilityManager();
}

void AbilitiesIndicatorsListBehavior::Awake()
{
    // Starts transparent, so that the first Show has something to fade in from.
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
    }
    Init();
}

void AbilitiesIndicatorsListBehavior::Init()
{
    if (initialised) {
        return;
    }
    AbilityManager* manager = Manager();
    if (!manager) {
        // Tried again at the first refresh, once the run's services are there.
        return;
    }
    // Set before the slots are built: a bad template is then reported once, not at every refresh,
    // and the row keeps the slots made so far.
    initialised = true;
    const int count = isActiveaAbilities ? manager->ActiveAbilitiesCapacity() : manager->PassiveAbilitiesCapacity();
    float x = 0.0f;
    for (int i = 0; i < count; ++i) {
        Engine::Core::GameObject* object = indicatorTemplate.Instantiate(GetTransform());
        auto* indicator = object ? object->GetComponent<AbilityIndicatorBehavior>() : nullptr;
        if (!indicator) {
            Engine::Core::Log::Error("Ability row: the indicator template has no AbilityIndicatorBehavior");
            if (object) {
                Engine::Core::DestroyImmediate(object);
            }
            return;
        }
        Engine::Core::Transform* transform = object->GetTransform();
        transform->SetLocalPosition(Engine::Core::Vector3::Zero());
        transform->SetLocalRotation(0.0f);
        transform->SetLocalScale(Engine::Core::Vector3::One());
        // Laid out left to right from the row's left edge.
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(transform)) {
            rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rect->SetPivot({0.0f, 0.5f});
            rect->SetAnchoredPosition({x, 0.0f});
            // Slots 64 wide with a spacing of 12 start at 0, 76 and 152.
            x += rect->SizeDelta().x + spacing;
        }
        indicators.push_back(indicator);
    }
}

void AbilitiesIndicatorsListBehavior::Refresh()
{
    Init();
    AbilityManager* manager = Manager();
    std::size_t next = 0;
    if (manager) {
        for (AbilityType type : manager->GetAcquiredAbilityTypes()) {
            // Held abilities beyond the last slot are left out.
            if (next >= indicators.size()) {
                break;
            }
            const AbilityData* data = manager->GetAbilityData(type);
            // A skipped ability does not advance next, so the icons of this row's kind stay packed
            // without gaps.
            if (!data || data->isActiveAbility != isActiveaAbilities) {
                continue;
            }
            indicators[next++]->Show(data->Icon(), manager->GetAbilityLevel(type), !data->isEvolution);
        }
    }
    // Carries on where the loop above stopped: with 6 slots and 2 icons, slots 2 to 5 are reset.
    // Without a manager that is the whole row.
    for (; next < indicators.size(); ++next) {
        indicators[next]->Show();
    }
}

void AbilitiesIndicatorsListBehavior::Show()
{
    GetGameObject()->SetActive(true);
    // A fade-out left over from Hide would otherwise finish later and switch the row off again.
    EasingExtensions::StopIfExists(alphaTween);
    if (canvasGroup) {
        alphaTween = EasingExtensions::DoAlpha(canvasGroup, 1.0f, FADE_SECONDS)->SetUnscaledTime(true);
    }
}

void AbilitiesIndicatorsListBehavior::Hide()
{
    EasingExtensions::StopIfExists(alphaTween);
    if (!canvasGroup) {
        GetGameObject()->SetActive(false);
        return;
    }
    // The callback holds a reference it can test, because the object may be gone by the time the
    // fade ends.
    auto self = GetGameObject()->SelfRef();
    alphaTween = EasingExtensions::DoAlpha(canvasGroup, 0.0f, FADE_SECONDS)->SetUnscaledTime(true)->SetOnFinish([self] {
        if (Engine::Core::GameObject* object = self.Get()) {
            object->SetActive(false);
        }
    });
}

void AbilitiesIndicatorsListBehavior::OnDestroy() { EasingExtensions::StopIfExists(alphaTween); }

} // namespace Fernhollow::Abilities
