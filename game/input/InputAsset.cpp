/*
 * Loads the action asset, builds the typed map wrappers on top of it and finds control schemes by
 * name. The wrappers refer to actions inside the asset, so they are built after it and released
 * before it.
 */
#include "game/input/InputAsset.h"

#include "engine/core/JsonReader.h"

#include <stdexcept>

namespace Fernhollow::Input {

InputAsset::InputAsset(std::string_view json, const std::string& sourceName)
    : asset(Engine::Input::InputActionAsset::FromJson(json, sourceName)), ui(std::make_unique<UIActions>(*asset)),
      gameplay(std::make_unique<GameplayActions>(*asset)),
      gamepadDetection(std::make_unique<GamepadDetectionActions>(*asset)), actions(asset->Actions())
{}

std::unique_ptr<InputAsset> InputAsset::LoadFromFile(const std::filesystem::path& path)
{
    return std::make_unique<InputAsset>(Engine::Core::JsonReader::ReadText(path), path.string());
}

// The map wrappers unsubscribe their receivers before the actions go.
InputAsset::~InputAsset()
{
    gamepadDetection.reset();
    gameplay.reset();
    ui.reset();
}

const Engine::Input::InputControlScheme& InputAsset::KeyboardScheme()
{
    return Scheme(keyboardSchemeIndex, KEYBOARD_SCHEME_NAME);
}

const Engine::Input::InputControlScheme& InputAsset::GamepadScheme()
{
    return Scheme(gamepadSchemeIndex, GAMEPAD_SCHEME_NAME);
}

// An index of -1 means not looked up yet. A failed search leaves it at -1, so the next call
// searches and throws again; a found index is reused without another search.
const Engine::Input::InputControlScheme& InputAsset::Scheme(int& cachedIndex, const char* name)
{
    if (cachedIndex == -1) {
        cachedIndex = asset->FindControlSchemeIndex(name);
        if (cachedIndex == -1) {
            throw std::out_of_range(std::string("no control scheme '") + name + "' in asset '" + asset->Name() + "'");
        }
    }
    return asset->ControlSchemes()[static_cast<std::size_t>(cachedIndex)];
}

} // namespace Fernhollow::Input
