/*
 * Runs the card choice from filling the panel to applying the pick. SetData fills the column with
 * pooled cards, then Show stops the game clock, slides the panel in and, a frame later, links and
 * selects the cards for navigation. A pick goes to the ability manager and then to Hide, which
 * slides the panel out and restarts the clock at the end. The tweens use unscaled time, since they
 * run while the clock stands still. isOpen and isClosing tell the stages apart, and a stage that
 * begins stops the tween of the one before.
 */
#include "game/abilities/ui/AbilitiesWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/abilities/AbilityData.h"
#include "game/abilities/AbilityManager.h"
#include "game/abilities/ui/AbilityCardBehavior.h"
#include "game/easing/EasingExtensions.h"
#include "game/easing/EasingManager.h"
#include "game/run/GameController.h"
#include "game/run/StageController.h"

namespace Fernhollow::Abilities {

using Easing::EasingExtensions;
using Engine::Core::Vector2;
using Engine::Core::Vector3;
using Engine::Time::Clock;

AbilityManager* AbilitiesWindowBehavior::Manager() const
{
    return abilityManager ? abilityManager : StageController::AbilityManager();
}

void AbilitiesWindowBehavior::Init()
{
    if (initialised) {
        return;
    }
    initialised = true;
    cardsPool = std::make_unique<Pool::PoolComponent<AbilityCardBehavior>>(cardTemplate, CARDS_POOL_SIZE);
    if (panelRect) {
        // The authored position is kept as the open one before the panel is moved away. A second
        // pass would record the hidden position instead, which the guard above prevents.
        panelPosition = panelRect->AnchoredPosition();
        panelRect->SetAnchoredPosition(panelHiddenPosition);
    }
}

// Takes the cards out of the holder and switches them off, so that the next SetData starts from an
// empty column.
void AbilitiesWindowBehavior::PutAwayCards()
{
    for (AbilityCardBehavior* card : cards) {
        card->GetTransform()->SetParent(nullptr, false);
        card->GetGameObject()->SetActive(false);
    }
    cards.clear();
}

// Call this before Show, which starts the shine only on cards already in the list.
void AbilitiesWindowBehavior::SetData(const std::vector<AbilityData*>& abilities)
{
    Init();
    PutAwayCards();
    AbilityManager* manager = Manager();
    for (AbilityData* ability : abilities) {
        AbilityCardBehavior* card = cardsPool->GetEntity();
        // An ability that gets no card is not offered; the rest still are.
        if (!card) {
            continue;
        }
        Engine::Core::Transform* transform = card->GetTransform();
        transform->SetParent(abilitiesHolder, false);
        transform->SetLocalPosition(Vector3::Zero());
        transform->SetLocalRotation(0.0f);
        transform->SetLocalScale(Vector3::One());
        // Pooled cards can come back in another order, so each one is moved to the end to make the
        // sibling order match the list.
        transform->SetAsLastSibling();
        card->abilityManager = abilityManager;
        card->Init([this](AbilityData* picked) { OnAbilitySelected(picked); });
        // The level is -1 when there is no manager or no ability to ask about.
        card->SetData(ability, manager && ability ? manager->GetAbilityLevel(ability->Type()) : -1);
        cards.push_back(card);
    }
    LayoutCards();
}

void AbilitiesWindowBehavior::LayoutCards()
{
    // A column centred in the holder, first card on top.
    float total = 0.0f;
    for (AbilityCardBehavior* card : cards) {
        if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(card->GetTransform())) {
            total += rect->SizeDelta().y;
        }
    }
    // One gap fewer than there are cards. The size is unsigned, so an empty list must not reach
    // the subtraction.
    total += cardSpacing * static_cast<float>(cards.size() > 1 ? cards.size() - 1 : 0);
    float y = total / 2.0f;
    for (AbilityCardBehavior* card : cards) {
        auto* rect = dynamic_cast<Engine::UI::RectTransform*>(card->GetTransform());
        if (!rect) {
            continue;
        }
        const float height = rect->SizeDelta().y;
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        // Three cards of height 200 with a spacing of 24 total 648, so y starts at 324 and the
        // centres fall at 224, 0 and -224.
        rect->SetAnchoredPosition({0.0f, y - height / 2.0f});
        y -= height + cardSpacing;
    }
}

void AbilitiesWindowBehavior::Show(bool isLevelUp)
{
    Init();
    Clock::SetTimeScale(0.0f);
    GetGameObject()->SetActive(true);
    isOpen = true;
    isClosing = false;
    if (levelUpTextObject) {
        levelUpTextObject->SetActive(isLevelUp);
    }
    if (weaponSelectTextObject) {
        weaponSelectTextObject->SetActive(!isLevelUp);
    }
    // If the window is reopened during its slide-out, the old tween must not reach its finish
    // step, which would restart the clock and put the new cards away.
    EasingExtensions::StopIfExists(panelTween);
    if (panelRect) {
        panelTween = EasingExtensions::DoAnchorPosition(panelRect, Vector3{panelPosition.x, panelPosition.y, 0.0f},
                                                        SLIDE_SECONDS)
                         ->SetEasing(Easing::EasingType::SineOut)
                         ->SetUnscaledTime(true);
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // The cards shine one after another, at 0.15, 0.25 and 0.35 seconds for three of them.
        cards[i]->Show(FIRST_SHINE_DELAY + SHINE_DELAY_STEP * static_cast<float>(i));
    }
    EasingExtensions::StopIfExists(nextFrame);
    auto self = SelfRef<AbilitiesWindowBehavior>();
    nextFrame = Easing::EasingManager::DoNextFrame([self] {
        // The window may have been destroyed or closed in the frame between, so both are checked
        // before the cards are touched.
        AbilitiesWindowBehavior* window = self.Get();
        if (!window || !window->isOpen) {
            return;
        }
        window->LinkNavigation();
        window->SelectFirstCard();
    });
    inputHooks.SubscribeInputChanged([self](Input::InputType previous, Input::InputType current) {
        if (AbilitiesWindowBehavior* window = self.Get()) {
            window->OnInputChanged(previous, current);
        }
    });
}

void AbilitiesWindowBehavior::LinkNavigation()
{
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Engine::UI::Selectable* up = i > 0 ? cards[i - 1]->Selectable() : nullptr;
        Engine::UI::Selectable* down = i + 1 < cards.size() ? cards[i + 1]->Selectable() : nullptr;
        if (Engine::UI::Selectable* own = cards[i]->Selectable()) {
            // The first card has no neighbour above and the last none below, so navigation does
            // not wrap around; left and right lead nowhere.
            own->SetExplicitNavigation(up, down, nullptr, nullptr);
        }
    }
}

void AbilitiesWindowBehavior::SelectFirstCard()
{
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Current();
    if (!events || cards.empty() || !cards.front()->Selectable()) {
        return;
    }
    events->SetSelectedGameObject(cards.front()->Selectable()->GetGameObject());
}

void AbilitiesWindowBehavior::Hide()
{
    isOpen = false;
    isClosing = true;
    // Listeners hear this before the slide begins, with the clock still stopped and the cards in
    // place. onPanelClosed comes after the window has been switched off.
    onPanelStartedClosing.Invoke();
    EasingExtensions::StopIfExists(panelTween);
    // Keeps a selection still pending from Show from running on a closing window.
    EasingExtensions::StopIfExists(nextFrame);
    auto self = SelfRef<AbilitiesWindowBehavior>();
    auto finish = [self] {
        AbilitiesWindowBehavior* window = self.Get();
        if (!window) {
            return;
        }
        // Game time resumes only here, once the slide is over, not at the moment of the pick.
        Clock::SetTimeScale(1.0f);
        window->PutAwayCards();
        window->isClosing = false;
        window->GetGameObject()->SetActive(false);
        window->onPanelClosed.Invoke();
    };
    if (panelRect) {
        panelTween = EasingExtensions::DoAnchorPosition(
                         panelRect, Vector3{panelHiddenPosition.x, panelHiddenPosition.y, 0.0f}, SLIDE_SECONDS)
                         ->SetEasing(Easing::EasingType::SineIn)
                         ->SetUnscaledTime(true)
                         ->SetOnFinish(finish);
    } else {
        // With no panel to slide, the whole close, onPanelClosed included, happens within this
        // call.
        finish();
    }
    inputHooks.UnsubscribeInputChanged();
}

void AbilitiesWindowBehavior::OnAbilitySelected(AbilityData* ability)
{
    // One pick per opening: a second click while the panel slides out is ignored.
    if (!isOpen || !ability) {
        return;
    }
    if (AbilityManager* manager = Manager()) {
        // Applied before Hide, so the pick has been handed over by the time the closing events
        // fire.
        manager->SelectAbility(ability);
    } else {
        Engine::Core::Log::Error("Level-up window: no ability manager; the picked card is not applied");
    }
    Hide();
}

void AbilitiesWindowBehavior::OnInputChanged(Input::InputType prevInput, Input::InputType inputType)
{
    (void)inputType;
    // Only a switch away from UIJoystick selects a card; changes between other input types leave
    // the selection as it is.
    if (prevInput == Input::InputType::UIJoystick) {
        SelectFirstCard();
    }
}

void AbilitiesWindowBehavior::OnDestroy()
{
    inputHooks.UnsubscribeAll();
    EasingExtensions::StopIfExists(panelTween);
    EasingExtensions::StopIfExists(nextFrame);
    // The list only borrows its cards from the pool, so it is emptied before the pool is
    // destroyed.
    cards.clear();
    if (cardsPool) {
        cardsPool->Destroy();
        cardsPool.reset();
    }
}

} // namespace Fernhollow::Abilities
