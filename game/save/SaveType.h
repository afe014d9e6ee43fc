#pragma once

#include <cstdint>

namespace Fernhollow::Save {

// Where the save store lives.
enum class SaveType : std::int32_t {
    SaveFile = 0, // the "game_save" file in the data folder
    PlayerPrefs = 1, // the preference key "save"
};

} // namespace Fernhollow::Save
