#pragma once

#include "game/save/ISave.h"

namespace Fernhollow::Save {

class ISaveManager;

// What the player chose to see ("Display"): damage numbers, screen shake,
// hurt flashes and whether the window fills the screen.
class DisplaySave : public Save::ISave {
public:
    static constexpr const char* SAVE_NAME = "Display";

    bool DamageNumbers() const { return damageNumbers; }
    void SetDamageNumbers(bool value) { damageNumbers = value; }
    bool ScreenShake() const { return screenShake; }
    void SetScreenShake(bool value) { screenShake = value; }
    bool Flashes() const { return flashes; }
    void SetFlashes(bool value) { flashes = value; }
    bool Fullscreen() const { return fullscreen; }
    void SetFullscreen(bool value) { fullscreen = value; }

    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

    // The live record of the game controller's save manager, or none before it exists.
    static DisplaySave* Current();

private:
    bool damageNumbers = true;
    bool screenShake = true;
    bool flashes = true;
    bool fullscreen = false;
};

} // namespace Fernhollow::Save
