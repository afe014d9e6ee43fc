/*
 * Decides which input mode is active and publishes the movement value for it. CreateService or
 * Awake loads the asset, and Init picks the starting mode and subscribes to gamepad detection.
 * From then on Update watches keyboard, mouse, touch and gamepad loss, while the detection
 * callback handles the change to gamepad. Both go through SwitchTo, which stores the mode, adjusts
 * joystick and arrows and then tells listeners. The mode itself lives in the save record, so that
 * record has to exist before any switch.
 */
#include "game/input/InputManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/input/HighlightsParentBehavior.h"
#include "game/input/JoystickBehavior.h"
#include "game/run/GameController.h"
#include "game/run/GameScenes.h"
#include "game/save/ISaveManager.h"
#include "game/save/InputSave.h"

#include <exception>
#include <string>

namespace Fernhollow::Input {

using Engine::Core::Log;
using Engine::Core::Vector2;
using Engine::Input::InputSystem;

namespace {
// Above the game's windows, so the arrows are never covered by the panel they sit on.
constexpr int ARROWS_SORTING_ORDER = 500;
} // namespace

InputManager* InputManager::CreateService(const std::filesystem::path& assetFile)
{
    // Loaded before anything is built, so broken content stops the caller
    // here rather than inside a frame hook.
    std::unique_ptr<Fernhollow::Input::InputAsset> asset;
    // With a service already registered the file is not read; the object built below finds that
    // service in Awake and destroys itself.
    if (dynamic_cast<InputManager*>(GameController::InputManager()) == nullptr) {
        asset = Fernhollow::Input::InputAsset::LoadFromFile(ResolveAssetPath(assetFile));
    }
    // Holds Awake back until this function returns. Awake needs the path and asset assigned below,
    // and would load the asset a second time if it ran inside AddComponent.
    Engine::Core::World::AwakeHold hold;
    Engine::Core::GameObject* object = Engine::Core::GameObject::Create("Input Manager");
    auto* manager = object->AddComponent<InputManager>();
    manager->assetPath = assetFile;
    manager->inputAsset = std::move(asset);

    Engine::UI::RectTransform* arrowsRoot =
        Engine::UI::RectTransform::Create("Selection Arrows", object->GetTransform());
    auto* canvas = arrowsRoot->GetGameObject()->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(ARROWS_SORTING_ORDER);
    // The arrows only decorate; taps go to what lies below them.
    canvas->SetReceivesEvents(false);
    auto* highlights = arrowsRoot->GetGameObject()->AddComponent<HighlightsParentBehavior>();
    manager->highlightsParent = highlights->SelfRef<HighlightsParentBehavior>();
    return manager;
}

void InputManager::Awake()
{
    // One input service per process: a second copy (the main menu loaded again) goes.
    if (dynamic_cast<InputManager*>(GameController::InputManager()) != nullptr) {
        // Tells OnDestroy to leave everything alone: this copy has neither registered nor
        // subscribed.
        duplicate = true;
        Engine::Core::Destroy(GetGameObject());
        return;
    }
    Engine::Core::SceneManager::DontDestroyOnLoad(GetGameObject());
    GameController::RegisterInputManager(this);

    // Empty when the component was not built by CreateService; the asset is then loaded here.
    if (!inputAsset) {
        try {
            inputAsset = Fernhollow::Input::InputAsset::LoadFromFile(ResolveAssetPath(assetPath));
        } catch (const std::exception& e) {
            Log::Error(std::string("The input action asset cannot be used: ") + e.what());
            throw;
        }
    }
    Init();
}

void InputManager::Init()
{
    Save::ISaveManager* saveManager = GameController::SaveManager();
    save = saveManager ? saveManager->GetSave<InputSave>(SAVE_NAME) : nullptr;
    // From here on save points either to the record of the save service or to the private one, so
    // later code need not care which.
    if (!save) {
        Log::Warning("Input mode is not saved: the save service is not available");
        unsavedRecord = std::make_unique<InputSave>();
        save = unsavedRecord.get();
    }

    // The mode is chosen afresh at every start; a keyboard has to be touched first.
    const InputSystem* system = InputSystem::Active();
    // No input system counts as no gamepad, which starts the game with the on-screen joystick.
    const bool gamepad = system && system->CurrentGamepad();
    save->SetActiveInput(gamepad ? InputType::Gamepad : InputType::UIJoystick);

    // The callback captures this, so the token is kept for OnDestroy to end the subscription.
    detectionToken = inputAsset->GamepadDetection().Detection()->Performed().Subscribe(
        [this](const Engine::Input::InputAction::CallbackContext& context) { GamepadDetection(context); });
}

void InputManager::OnEnable()
{
    // A duplicate from CreateService carries no asset.
    if (inputAsset) {
        inputAsset->Enable();
    }
}

void InputManager::OnDisable()
{
    if (inputAsset) {
        inputAsset->Disable();
    }
}

void InputManager::OnDestroy()
{
    if (duplicate) {
        return;
    }
    // Token 0 means that Init never subscribed.
    if (inputAsset && detectionToken != 0) {
        inputAsset->GamepadDetection().Detection()->Performed().Unsubscribe(detectionToken);
    }
    // Clears the registration only if it is still this object, so another registered service is
    // not removed.
    if (GameController::InputManager() == this) {
        GameController::RegisterInputManager(nullptr);
    }
}

InputManager::~InputManager()
{
    // Repeats the check so that no pointer to a dead object stays registered if OnDestroy has not
    // cleared it.
    if (GameController::InputManager() == this) {
        GameController::RegisterInputManager(nullptr);
    }
}

// An explicit path wins; an empty one falls back to the default file in the content folder.
std::filesystem::path InputManager::ResolveAssetPath(const std::filesystem::path& assetFile)
{
    if (!assetFile.empty()) {
        return assetFile;
    }
    return std::filesystem::path(GameScenes::ContentDir()) / Fernhollow::Input::InputAsset::ASSET_FILE;
}

// Answers with the on-screen joystick until Init has set up a record.
InputType InputManager::ActiveInput() const { return save ? save->ActiveInput() : InputType::UIJoystick; }

// Needs a record. Update checks for one, and the detection callback is subscribed only after Init
// has set it.
void InputManager::SetMode(InputType mode) { save->SetActiveInput(mode); }

Engine::Core::EventToken InputManager::AddOnInputChanged(InputChangedHandler handler)
{
    return onInputChanged.Subscribe(std::move(handler));
}

void InputManager::RemoveOnInputChanged(Engine::Core::EventToken token) { onInputChanged.Unsubscribe(token); }

void InputManager::RegisterJoystick(JoystickBehavior* value)
{
    // Kept as a reference that can be tested later, since the joystick belongs to a scene and this
    // service outlives scene loads.
    joystick = value ? value->SelfRef<JoystickBehavior>() : Engine::Core::Ref<JoystickBehavior>();
    if (!value) {
        return;
    }
    if (ActiveInput() == InputType::UIJoystick) {
        value->Enable();
    } else {
        value->Disable();
    }
}

void InputManager::RemoveJoystick() { joystick.Reset(); }

void InputManager::Update()
{
    if (!save || !inputAsset) {
        return;
    }
    if (const InputSystem* system = InputSystem::Active()) {
        const Engine::Input::Keyboard* keyboard = system->CurrentKeyboard();
        // Input alone is not enough: a key must also be down. Releasing the last key delivers
        // input but leaves the keyboard at its default state, so it causes no switch.
        if (ActiveInput() != InputType::Keyboard && keyboard && keyboard->DeliveredInputThisFrame() &&
            !keyboard->IsAtDefaultState(true)) {
            SwitchTo(InputType::Keyboard, "Switching To Keyboard");
        }

        // Runs after the keyboard check and so wins over it: a key and a left click in the same
        // frame switch to keyboard and then to the joystick, and listeners are told twice.
        if (ActiveInput() != InputType::UIJoystick) {
            const Engine::Input::Mouse* mouse = system->CurrentMouse();
            const Engine::Input::Touchscreen* touchscreen = system->CurrentTouchscreen();
            const bool clicked = mouse && mouse->WasButtonPressedThisFrame(Engine::Input::Mouse::Button::Left);
            const bool gamepadGone = ActiveInput() == InputType::Gamepad && !system->CurrentGamepad();
            const bool touched = touchscreen && touchscreen->DeliveredInputThisFrame();
            if (clicked || gamepadGone || touched) {
                SwitchTo(InputType::UIJoystick, "Switching To UI Joystick");
            }
        }
    }

    // Read after the switches, so the value already follows the new mode. In joystick mode without
    // a joystick, the movement action supplies it.
    if (ActiveInput() == InputType::UIJoystick && joystick) {
        movementValue = joystick->Value();
    } else {
        movementValue = inputAsset->Gameplay().Movement()->ReadValue<Vector2>();
    }
}

void InputManager::GamepadDetection(const Engine::Input::InputAction::CallbackContext& context)
{
    (void)context;
    // Detection can fire again while the gamepad is in use; without this check each time would
    // count as a switch.
    if (ActiveInput() == InputType::Gamepad) {
        return;
    }
    SwitchTo(InputType::Gamepad, "Switching To Gamepad");
}

void InputManager::SwitchTo(InputType mode, const char* message)
{
    Log::Info(message);
    // Read before SetMode overwrites it, as listeners get both the old and the new mode.
    const InputType previous = ActiveInput();
    SetMode(mode);
    const bool joystickMode = mode == InputType::UIJoystick;
    if (JoystickBehavior* stick = joystick.Get()) {
        if (joystickMode) {
            stick->Enable();
        } else {
            stick->Disable();
        }
    }
    if (HighlightsParentBehavior* highlights = highlightsParent.Get()) {
        if (joystickMode) {
            highlights->DisableArrows();
        } else {
            highlights->EnableArrows();
        }
    }
    // Comes last, so a handler that asks for the mode, the joystick or the arrows finds them
    // already changed.
    onInputChanged.Invoke(previous, mode);
}

} // namespace Fernhollow::Input
