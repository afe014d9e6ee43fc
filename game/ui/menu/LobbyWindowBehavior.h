#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/input/InputType.h"
#include "game/localization/Strings.h"
#include "game/ui/WindowInputHooks.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine::Render {
struct Sprite;
}
namespace Engine::UI {
class Button;
class Image;
class RectTransform;
class Selectable;
class Text;
} // namespace Engine::UI

namespace Fernhollow {
class StageSave;
class StagesDatabase;
} // namespace Fernhollow
namespace Fernhollow::Save {
class ISaveManager;
}

namespace Fernhollow::Menu {

// The hub of the main menu: the stage picker with its lock and paid unlock,
// the play button, the buttons to the other windows, and the prompt that
// offers to continue a run the application was closed in.
class LobbyWindowBehavior : public Engine::Core::Component {
public:
    static constexpr int UNLOCK_PRICE = 400;
    static constexpr float CANCEL_SECONDS = 0.3f;
    static constexpr float POPUP_HIDDEN_Y = -2500.0f;

    // Authored.
    std::shared_ptr<const StagesDatabase> stagesDatabase;
    Engine::UI::Image* stageIcon = nullptr;
    Engine::UI::Image* lockImage = nullptr;
    Engine::UI::Text* stageLabel = nullptr;
    Engine::UI::Text* stageNumberLabel = nullptr;
    Engine::UI::Button* playButton = nullptr;
    Engine::UI::Button* upgradesButton = nullptr;
    Engine::UI::Button* settingsButton = nullptr;
    Engine::UI::Button* charactersButton = nullptr;
    Engine::UI::Button* leftButton = nullptr;
    Engine::UI::Button* rightButton = nullptr;
    const Engine::Render::Sprite* playButtonEnabledSprite = nullptr;
    const Engine::Render::Sprite* playButtonDisabledSprite = nullptr;
    Engine::UI::Image* continueBackgroundImage = nullptr;
    Engine::UI::RectTransform* contituePopupRect = nullptr;
    Engine::UI::Button* confirmButton = nullptr;
    Engine::UI::Button* cancelButton = nullptr;
    // Where the prompt says which stage and how far in (stage number · stage name · 03:15).
    Engine::UI::Text* continueDetailsLabel = nullptr;
    // The paid unlock shown with the lock (runs OnBtnAdUnLockLevel).
    Engine::UI::Button* unlockButton = nullptr;
    // Picture for a stage whose icon is not in the sprite library.
    const Engine::Render::Sprite* missingStageIcon = nullptr;

    void Init(std::function<void()> onUpgradesButtonClicked, std::function<void()> onSettingsButtonClicked,
              std::function<void()> onCharactersButtonClicked);
    void Open();
    void Close();

    void InitStage(int stageId);
    void IncremenSelectedStageId();
    void DecrementSelectedStageId();
    void OnPlayButtonClicked();
    void ConfirmButtonClicked();
    void CancelButtonClicked();
    void OnBtnAdUnLockLevel();

    int CurrentStageId() const { return _cur_stageId; }
    bool IsContinuePromptShown() const { return continuePromptShown; }
    bool IsStageLocked() const { return stageLocked; }

    // The stage picture for an authored icon name: the sprite of that name,
    // else the lobby's own illustration "menu/<name>", else none.
    static const Engine::Render::Sprite* FindStageIcon(const std::string& iconName);
    // Minutes and seconds of a run time, "03:15".
    static std::string FormatRunTime(float seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StepStage(int direction, Engine::UI::Button* pressed);
    void LoadStage();
    void SubscribeInput();
    void ShowContinueDetails();
    void OnInputChanged(Input::InputType previous, Input::InputType current);
    void OnSettingsInputClicked();
    Engine::UI::Selectable* DefaultSelection() const;

    StageSave* save = nullptr;
    Save::ISaveManager* saveManager = nullptr;
    int _cur_stageId = 0;
    bool continuePromptShown = false;
    bool stageLocked = false;
    // A stage load is under way: further play clicks would start a second one.
    bool loadRequested = false;
    Localization::LanguageListener language;
    Engine::Core::EventToken stageToken = 0;
    UI::WindowInputHooks input;
};

} // namespace Fernhollow::Menu
