#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/WindowInputHooks.h"

#include <cstdint>
#include <string>

namespace Engine::Core {
class GameObject;
}
namespace Engine::UI {
class Button;
}

namespace Fernhollow::Ads {

// The privacy prompt of the start-up screen. Accepting stores 1 under the
// preference key and closes it for good; declining quits the application.
// Closing it (also at once, on a later start, when the answer is already
// stored) starts the ads manager once more. While it asks, it holds the UI
// actions: Escape, the gamepad's back and start buttons reach nothing behind
// it and only put the selection on the decline button (they never quit by
// themselves: declining ends the game, so it takes a deliberate press).
class PrivacyView : public Engine::Core::Component {
public:
    // Authored: the privacy policy page.
    std::string m_PrivateUrl = "https://fernhollow.example/privacy";
    std::string _save_privacy_key = "Privacy_Accept_VRENK";

    // Authored.
    Engine::UI::Button* okButton = nullptr;
    Engine::UI::Button* noButton = nullptr;
    Engine::UI::Button* urlButton = nullptr;

    void OnBtnOKClick();
    void OnBtnNoClick();
    void OnBtnUrlClick();
    void OnShow() {}
    void OnHide();
    // Escape, back or start while the prompt asks.
    void OnBackInput();

    // The value read from the preference store on the first frame.
    std::int32_t StoredValue() const { return storedValue; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routines::Routine HideWhenAccepted();
    void Subscribe(Engine::UI::Button* button, void (PrivacyView::*handler)());

    void Ask();

    std::int32_t storedValue = 0;
    UI::WindowInputHooks input;
    Engine::Core::Ref<Engine::Core::GameObject> selectionBehind;
    // The prompt's button that had the selection last, given back when the
    // screen behind takes it.
    Engine::Core::Ref<Engine::Core::GameObject> ownSelection;
    struct Subscription {
        Engine::Core::Ref<Engine::UI::Button> button;
        Engine::Core::EventToken token = 0;
    };
    Subscription subscriptions[3];
    int subscriptionCount = 0;
};

} // namespace Fernhollow::Ads
