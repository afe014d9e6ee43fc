/*
 * Runs the lobby: choosing a stage, starting or resuming a run, and unlocking a stage for gold.
 * The selected stage lives in the stage record, not here: the arrows write to the record, its
 * change event calls InitStage, and InitStage redraws the labels, icon, lock and buttons. Start
 * connects to the record and decides whether to offer an unfinished run, and that choice also
 * settles which button takes the selection by default. Button clicks are subscribed once in Awake,
 * while input hooks are taken up in Start and Open and dropped in Close and OnDestroy.
 */
#include "game/ui/menu/LobbyWindowBehavior.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/StagesDatabase.h"
#include "game/easing/EasingExtensions.h"
#include "game/localization/ContentNames.h"
#include "game/run/GameController.h"
#include "game/save/CurrencySave.h"
#include "game/save/ISaveManager.h"
#include "game/save/StageSave.h"
#include "game/ui/menu/MenuSelection.h"

#include <algorithm>

namespace Fernhollow::Menu {

using Engine::Core::GameObject;
using Engine::Core::Log;

namespace {

// Switches the component's whole object, and skips parts that were not assigned.
void SetShown(Engine::Core::Component* component, bool shown)
{
    if (component) {
        component->GetGameObject()->SetActive(shown);
    }
}

// Reads the object's own flag, so the answer does not depend on whether the window around it is
// open.
bool IsShown(const Engine::Core::Component* component) { return component && component->GetGameObject()->ActiveSelf(); }

// Stage ids count from 0 and the player's numbers from 1, so id 0 reads as stage 1.
std::string StageNumber(int stageId)
{
    return Localization::Format("lobby.stageNumber", {std::to_string(stageId + 1)});
}

} // namespace

// Tries the name as it stands, then under "menu/". The result is null when neither exists, and
// InitStage then uses the fallback icon.
const Engine::Render::Sprite* LobbyWindowBehavior::FindStageIcon(const std::string& iconName)
{
    const Engine::Render::SpriteLibrary& sprites = Engine::Render::RenderSystem::Sprites();
    if (const Engine::Render::Sprite* own = sprites.Find(iconName)) {
        return own;
    }
    return sprites.Find("menu/" + iconName);
}

// Drops fractions and pads both parts: 125.9 gives 02:05. Zero and negative times give 00:00, and
// minutes run on past an hour, so 3661 gives 61:01.
std::string LobbyWindowBehavior::FormatRunTime(float seconds)
{
    const int total = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    const int minutes = total / 60;
    const int rest = total % 60;
    return (minutes < 10 ? "0" : "") + std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void LobbyWindowBehavior::Awake()
{
    if (playButton) {
        playButton->OnClick().Subscribe([this] { OnPlayButtonClicked(); });
    }
    if (leftButton) {
        leftButton->OnClick().Subscribe([this] { DecrementSelectedStageId(); });
    }
    if (rightButton) {
        rightButton->OnClick().Subscribe([this] { IncremenSelectedStageId(); });
    }
    if (confirmButton) {
        confirmButton->OnClick().Subscribe([this] { ConfirmButtonClicked(); });
    }
    if (cancelButton) {
        cancelButton->OnClick().Subscribe([this] { CancelButtonClicked(); });
    }
    if (unlockButton) {
        unlockButton->OnClick().Subscribe([this] { OnBtnAdUnLockLevel(); });
    }
}

// Each call adds further subscribers to the buttons, so a second one would make a click run its
// callback twice.
void LobbyWindowBehavior::Init(std::function<void()> onUpgradesButtonClicked,
                               std::function<void()> onSettingsButtonClicked,
                               std::function<void()> onCharactersButtonClicked)
{
    if (upgradesButton && onUpgradesButtonClicked) {
        upgradesButton->OnClick().Subscribe(std::move(onUpgradesButtonClicked));
    }
    if (settingsButton && onSettingsButtonClicked) {
        settingsButton->OnClick().Subscribe(std::move(onSettingsButtonClicked));
    }
    if (charactersButton && onCharactersButtonClicked) {
        charactersButton->OnClick().Subscribe(std::move(onCharactersButtonClicked));
    }
}

void LobbyWindowBehavior::Start()
{
    Save::ISaveManager* saves = GameController::SaveManager();
    save = saves ? saves->GetSave<StageSave>("Stage") : nullptr;
    // Remembered so that OnDestroy can tell whether the service that owned the record is still the
    // current one.
    saveManager = saves;
    if (!save) {
        Log::Error("The lobby cannot show the stages: the \"Stage\" record is not available");
        return;
    }
    // Subscribed before the selection is set below, so that this change already reaches InitStage.
    stageToken = save->onSelectedStageChanged.Subscribe([this](std::int32_t stageId) { InitStage(stageId); });

    // The prompt appears only for a run still marked as playing, and only on the first load.
    // Otherwise the lobby moves to the furthest stage reached.
    if (save->IsPlaying() && GameController::FirstTimeLoaded()) {
        SetShown(continueBackgroundImage, true);
        SetShown(contituePopupRect, true);
        continuePromptShown = true;
        MenuSelection::Select(confirmButton);
        // Called directly because the selection does not change here. It has to come before
        // ShowContinueDetails, which copies the texts InitStage puts in the labels.
        InitStage(save->SelectedStageId());
        ShowContinueDetails();
    } else {
        MenuSelection::Select(playButton);
        save->SetSelectedStageId(save->MaxReachedStageId());
    }
    SubscribeInput();
    // Redraws the stage in the new language first, then the details, since these are put together
    // from the redrawn labels.
    language.Listen([this] {
        InitStage(_cur_stageId);
        if (continuePromptShown) {
            ShowContinueDetails();
        }
    });
}

void LobbyWindowBehavior::ShowContinueDetails()
{
    if (continueDetailsLabel && stageLabel && stageNumberLabel && save) {
        continueDetailsLabel->SetText(stageNumberLabel->GetText() + " · " + stageLabel->GetText() + " · " +
                                      FormatRunTime(save->Time()));
    }
}

void LobbyWindowBehavior::OnDestroy()
{
    language.Stop();
    // The record belongs to the save service; once that is gone, so is the record.
    if (save && stageToken != 0 && saveManager && GameController::SaveManager() == saveManager) {
        save->onSelectedStageChanged.Unsubscribe(stageToken);
    }
    stageToken = 0;
    input.UnsubscribeAll();
}

void LobbyWindowBehavior::Open()
{
    GetGameObject()->SetActive(true);
    MenuSelection::DoNextFrame(this, [this] { MenuSelection::Select(DefaultSelection()); });
    SubscribeInput();
}

void LobbyWindowBehavior::Close()
{
    GetGameObject()->SetActive(false);
    input.UnsubscribeAll();
}

void LobbyWindowBehavior::SubscribeInput()
{
    input.SubscribeInputChanged(
        [this](Input::InputType previous, Input::InputType current) { OnInputChanged(previous, current); });
    input.SubscribePerformed(UI::WindowInputHooks::UIAction::Settings, [this] { OnSettingsInputClicked(); });
}

// Presses the button itself, so the key and a click run the same callback.
void LobbyWindowBehavior::OnSettingsInputClicked()
{
    if (settingsButton) {
        settingsButton->Press();
    }
}

// Restores the selection only on leaving UIJoystick; other changes of input leave it alone.
void LobbyWindowBehavior::OnInputChanged(Input::InputType previous, Input::InputType)
{
    if (previous == Input::InputType::UIJoystick) {
        MenuSelection::Select(DefaultSelection());
    }
}

Engine::UI::Selectable* LobbyWindowBehavior::DefaultSelection() const
{
    return continuePromptShown ? static_cast<Engine::UI::Selectable*>(confirmButton)
                               : static_cast<Engine::UI::Selectable*>(playButton);
}

// Shows one stage and works out from the record whether it can be played. With no stages in the
// database it leaves the window as it is.
void LobbyWindowBehavior::InitStage(int stageId)
{
    if (!stagesDatabase || stagesDatabase->StagesCount() == 0) {
        return;
    }
    const int count = stagesDatabase->StagesCount();
    if (stageId < 0 || stageId >= count) {
        // A record from a build with other stages: show the nearest one there is.
        const int clamped = std::clamp(stageId, 0, count - 1);
        Log::Warning("Stage " + std::to_string(stageId) + " does not exist; showing stage " + std::to_string(clamped));
        // Writing the corrected id raises the change event, which calls this method again with a
        // valid stage, hence the return. With five stages a stored 7 becomes 4. If there is no
        // record, or it already holds 4, the drawing goes on below.
        if (save && save->SelectedStageId() != clamped) {
            save->SetSelectedStageId(clamped);
            return;
        }
        stageId = clamped;
    }
    _cur_stageId = stageId;
    const auto& stage = stagesDatabase->GetStage(stageId);

    if (stageLabel) {
        stageLabel->SetText(Localization::ContentNames::StageName(*stage));
    }
    if (stageNumberLabel) {
        stageNumberLabel->SetText(StageNumber(stageId));
    }
    if (stageIcon) {
        const Engine::Render::Sprite* icon = FindStageIcon(stage->Icon());
        stageIcon->SetSprite(icon ? icon : missingStageIcon);
    }

    const int selected = save ? save->SelectedStageId() : stageId;
    // With stage 2 the furthest reached, 2 is playable and 3 is locked. Without a record nothing
    // counts as locked.
    stageLocked = save && save->MaxReachedStageId() < selected;
    SetShown(lockImage, stageLocked);
    if (playButton) {
        playButton->SetInteractable(!stageLocked);
        if (auto* image = playButton->GetComponent<Engine::UI::Image>()) {
            image->SetSprite(stageLocked ? playButtonDisabledSprite : playButtonEnabledSprite);
        }
    }
    // Each arrow is hidden at its end of the list; with a single stage both are.
    SetShown(leftButton, selected != 0);
    SetShown(rightButton, selected != count - 1);
}

// The write redraws the stage through the change event, which may hide the arrow just pressed, so
// the check has to come after it. With three stages, going right from 1 to 2 hides the right arrow
// and the selection passes to the left one, or to play if that is hidden as well.
void LobbyWindowBehavior::StepStage(int direction, Engine::UI::Button* pressed)
{
    if (!save) {
        return;
    }
    save->SetSelectedStageId(save->SelectedStageId() + direction);
    if (pressed && !IsShown(pressed)) {
        Engine::UI::Button* other = pressed == leftButton ? rightButton : leftButton;
        MenuSelection::Select(IsShown(other) ? other : playButton);
    }
}

void LobbyWindowBehavior::IncremenSelectedStageId() { StepStage(1, rightButton); }

void LobbyWindowBehavior::DecrementSelectedStageId() { StepStage(-1, leftButton); }

// The loadRequested check keeps a second press from preparing or loading the run again.
void LobbyWindowBehavior::OnPlayButtonClicked()
{
    if (!save || loadRequested) {
        return;
    }
    // A new run: from the start of the timeline, with fresh abilities and level.
    GameController::PrepareNewRun();
    LoadStage();
}

void LobbyWindowBehavior::ConfirmButtonClicked()
{
    if (!save || loadRequested) {
        return;
    }
    // The run resumes with its abilities, level, time and run gold.
    save->SetResetStageData(false);
    LoadStage();
}

void LobbyWindowBehavior::LoadStage()
{
    // Set before the load is requested, so both play and confirm ignore presses from here on.
    loadRequested = true;
    GameController::LoadStage();
}

// Gives up the unfinished run and clears the prompt flag at once, so the default selection is
// already the play button while the prompt is still animating away.
void LobbyWindowBehavior::CancelButtonClicked()
{
    if (save) {
        save->SetIsPlaying(false);
    }
    continuePromptShown = false;
    if (continueBackgroundImage) {
        // The fade may outlive the object, so the callback holds a reference it can test instead
        // of a pointer.
        auto backdrop = continueBackgroundImage->GetGameObject()->SelfRef();
        Easing::EasingExtensions::DoAlpha(continueBackgroundImage, 0.0f, CANCEL_SECONDS)->SetOnFinish([backdrop] {
            if (GameObject* object = backdrop.Get()) {
                object->SetActive(false);
            }
        });
    }
    if (contituePopupRect) {
        auto popup = contituePopupRect->GetGameObject()->SelfRef();
        // Slides to x 0 at the hidden height and keeps the popup's depth.
        const Engine::Core::Vector3 hidden{0.0f, POPUP_HIDDEN_Y, contituePopupRect->AnchoredPosition3D().z};
        Easing::EasingExtensions::DoAnchorPosition(contituePopupRect, hidden, CANCEL_SECONDS)
            ->SetEasing(Easing::EasingType::SineIn)
            ->SetOnFinish([popup] {
                if (GameObject* object = popup.Get()) {
                    object->SetActive(false);
                }
            });
    }
    MenuSelection::Select(playButton);
}

// The withdrawal is tried last, so gold is taken only when there is a record to unlock in, and a
// failed payment changes nothing.
void LobbyWindowBehavior::OnBtnAdUnLockLevel()
{
    Log::Info("AD click");
    CurrencySave* gold = GameController::Gold();
    if (!save || !gold || !gold->TryWithdraw(UNLOCK_PRICE)) {
        return;
    }
    // Raising the furthest stage opens those before it too: from 2, unlocking 4 also opens 3.
    save->SetMaxReachedStageId(_cur_stageId);
    // The subscription follows only the selected stage, so the lock and play button are redrawn by
    // hand.
    InitStage(_cur_stageId);
    // The unlock button went away with the lock; the stage is ready to play.
    MenuSelection::Select(playButton);
}

} // namespace Fernhollow::Menu
