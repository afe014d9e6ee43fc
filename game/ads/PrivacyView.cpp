/*
 * Asks for privacy consent at start-up and keeps the selection on its own buttons until it is
 * answered. Start reads the stored answer: anything but 1 holds the UI actions through Ask, while
 * 1 lets HideWhenAccepted close the view at the end of that frame. Both that path and the accept
 * button finish in OnHide, which gives up the input, hands the selection back and starts the ads
 * manager.
 */
#include "game/ads/PrivacyView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/IAdsManager.h"
#include "game/run/GameController.h"

namespace Fernhollow::Ads {

using Engine::Core::Log;

void PrivacyView::Subscribe(Engine::UI::Button* button, void (PrivacyView::*handler)())
{
    // The limit matches the size of subscriptions; a null button is skipped and takes up no slot.
    if (!button || subscriptionCount >= 3) {
        return;
    }
    // The handler goes through a Ref, so a click that arrives after the view is gone does nothing.
    auto self = SelfRef<PrivacyView>();
    Subscription& s = subscriptions[subscriptionCount++];
    s.button = button->SelfRef<Engine::UI::Button>();
    s.token = button->OnClick().Subscribe([self, handler] {
        if (PrivacyView* view = self.Get()) {
            (view->*handler)();
        }
    });
}

void PrivacyView::Awake()
{
    Subscribe(okButton, &PrivacyView::OnBtnOKClick);
    Subscribe(noButton, &PrivacyView::OnBtnNoClick);
    Subscribe(urlButton, &PrivacyView::OnBtnUrlClick);
}

void PrivacyView::OnDestroy()
{
    input.UnsubscribeAll();
    input.ReleaseActions();
    for (int i = 0; i < subscriptionCount; ++i) {
        if (Engine::UI::Button* b = subscriptions[i].button.Get()) {
            b->OnClick().Unsubscribe(subscriptions[i].token);
        }
    }
    subscriptionCount = 0;
}

void PrivacyView::Start()
{
    // A missing key reads as 0, which counts as not yet accepted.
    storedValue = Engine::Prefs::Preferences::Shared().GetInt(_save_privacy_key, 0);
    Log::Info("Privacy answer stored: " + std::to_string(storedValue));
    if (storedValue != 1) {
        Ask();
    }
    StartRoutine(HideWhenAccepted());
}

void PrivacyView::Ask()
{
    input.HoldActions();
    input.SubscribePerformed(UI::WindowInputHooks::UIAction::Back, [this] { OnBackInput(); });
    input.SubscribePerformed(UI::WindowInputHooks::UIAction::Settings, [this] { OnBackInput(); });
}

void PrivacyView::OnBackInput()
{
    if (noButton) {
        // Remembered even without an event system, so that Update later returns the selection to
        // this button rather than to accept.
        ownSelection = noButton->GetGameObject()->SelfRef();
        if (auto* events = Engine::UI::EventSystem::Current()) {
            events->SetSelectedGameObject(noButton->GetGameObject());
        }
    }
}

void PrivacyView::Update()
{
    // The screen behind may take the selection (its own first frame, Escape
    // opening its settings); while the prompt is up, keys stay on it.
    auto* events = Engine::UI::EventSystem::Current();
    if (storedValue == 1 || !events || !okButton) {
        return;
    }
    Engine::Core::GameObject* selected = events->CurrentSelectedGameObject();
    for (Engine::UI::Button* own : {okButton, noButton, urlButton}) {
        if (own && selected == own->GetGameObject()) {
            ownSelection = selected->SelfRef();
            return;
        }
    }
    if (selected) {
        // Handed back when the prompt closes.
        selectionBehind = selected->SelfRef();
    }
    Engine::Core::GameObject* back = ownSelection.Get();
    // Until one of the prompt's buttons has been selected, ownSelection is empty and accept gets
    // the focus; an inactive button falls back to it as well.
    events->SetSelectedGameObject(back && back->ActiveInHierarchy() ? back : okButton->GetGameObject());
}

Engine::Routines::Routine PrivacyView::HideWhenAccepted()
{
    // Waiting first keeps Start from deactivating its own object midway.
    co_await Engine::Routines::EndOfFrame{};
    if (storedValue == 1) {
        OnHide();
    }
}

void PrivacyView::OnBtnOKClick()
{
    // storedValue keeps what Start read, so a click within the first frame does not make
    // HideWhenAccepted run OnHide, and with it Init, a second time.
    Engine::Prefs::Preferences& prefs = Engine::Prefs::Preferences::Shared();
    prefs.SetInt(_save_privacy_key, 1);
    prefs.Save();
    OnHide();
    Log::Info("Privacy answer stored: " + std::to_string(prefs.GetInt(_save_privacy_key, 0)));
}

void PrivacyView::OnBtnNoClick() { Engine::Platform::Platform::Quit(); }

void PrivacyView::OnBtnUrlClick() { Engine::Platform::UrlOpener::OpenUrl(m_PrivateUrl); }

void PrivacyView::OnHide()
{
    input.UnsubscribeAll();
    input.ReleaseActions();
    // Once inactive, Update no longer pulls the selection back to the prompt, so the screen behind
    // can keep it.
    GetGameObject()->SetActive(false);
    Engine::Core::GameObject* behind = selectionBehind.Get();
    if (auto* events = Engine::UI::EventSystem::Current(); events && behind && behind->ActiveInHierarchy()) {
        events->SetSelectedGameObject(behind);
    }
    if (IAdsManager* ads = GameController::AdsManager()) {
        ads->Init();
    }
}

} // namespace Fernhollow::Ads
