#pragma once

namespace Fernhollow::Menu {

class ToggleBehavior;

// The sound, music and vibration switches of the pause window and the
// settings window, bound one way for both: each shows its service's current
// setting and writes every flip back to the audio or vibration service (and
// so to that service's save record).
class SettingsToggles {
public:
    // The current settings first and only then the subscriptions, so showing
    // them writes nothing back. A missing toggle is skipped; a missing service
    // shows as off and ignores flips.
    static void Bind(ToggleBehavior* sound, ToggleBehavior* music, ToggleBehavior* vibration);
    // The damage numbers, screen shake and hurt flash switches, bound the
    // same way to the "Display" save record.
    static void BindDisplay(ToggleBehavior* damageNumbers, ToggleBehavior* screenShake, ToggleBehavior* flashes);
};

} // namespace Fernhollow::Menu
