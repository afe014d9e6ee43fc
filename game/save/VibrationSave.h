/*
 * Holds a single flag, on by default, that callers change in place; ToJson reads that same field,
 * so Flush has nothing to copy.
 */
#pragma once

#include "game/save/ISave.h"

namespace Fernhollow::Vibration {

// Whether haptics are on ("Vibration").
class VibrationSave : public Save::ISave {
public:
    bool IsVibrationEnabled() const { return isVibrationEnabled; }
    void SetIsVibrationEnabled(bool value) { isVibrationEnabled = value; }

    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

private:
    bool isVibrationEnabled = true;
};

} // namespace Fernhollow::Vibration
