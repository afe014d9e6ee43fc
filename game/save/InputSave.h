#pragma once

#include "game/input/InputType.h"
#include "game/save/ISave.h"

namespace Fernhollow {

// The last input mode the player used ("Input"); 0 until one is chosen.
class InputSave : public Save::ISave {
public:
    Input::InputType ActiveInput() const { return activeInput; }
    void SetActiveInput(Input::InputType value) { activeInput = value; }

    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

private:
    Input::InputType activeInput{};
};

} // namespace Fernhollow
