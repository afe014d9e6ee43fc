#pragma once

#include "game/save/NameHash.h"

#include <cstdint>

namespace Fernhollow::UI {

// Every button and toggle of the game plays "Button Click" when clicked, by
// pointer or by submit. The sound is played from the engine's click hook, so
// handlers never play it themselves and a click is heard exactly once; code
// that clicks a button on the player's behalf (Escape opening the pause
// window) goes through Button::Press, which runs the hook too.
class ButtonClickSound {
public:
    static constexpr std::int32_t BUTTON_CLICK_HASH = Save::NameHash("Button Click");

    // Installs the hook; doing it again changes nothing.
    static void Install();
    static void Uninstall();
    static bool IsInstalled();
};

} // namespace Fernhollow::UI
