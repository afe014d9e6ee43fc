#pragma once

namespace Fernhollow::Menu {

class ToggleBehavior;
class VolumeSliderBehavior;

// The sound and music levels and the vibration switch of the pause window and
// the settings window, bound one way for both: each shows its service's
// current setting and writes every change back to the audio or vibration
// service (and so to that service's save record).
class SettingsToggles {
public:
    // The current settings first and only then the subscriptions, so showing
    // them writes nothing back. A missing control is skipped; a missing service
    // shows as off (level 0) and ignores changes.
    static void Bind(VolumeSliderBehavior* sound, VolumeSliderBehavior* music, ToggleBehavior* vibration);
    // The damage numbers, screen shake and hurt flash switches, bound the
    // same way to the "Display" save record.
    static void BindDisplay(ToggleBehavior* damageNumbers, ToggleBehavior* screenShake, ToggleBehavior* flashes);
};

} // namespace Fernhollow::Menu
