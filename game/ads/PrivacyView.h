#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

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
// stored) starts the ads manager once more.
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

    std::int32_t storedValue = 0;
    Engine::Core::Ref<Engine::Core::GameObject> selectionBehind;
    struct Subscription {
        Engine::Core::Ref<Engine::UI::Button> button;
        Engine::Core::EventToken token = 0;
    };
    Subscription subscriptions[3];
    int subscriptionCount = 0;
};

} // namespace Fernhollow::Ads
