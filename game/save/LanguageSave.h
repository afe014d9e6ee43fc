#pragma once

#include "game/save/ISave.h"

#include <string>

namespace Fernhollow::Save {

// The language the player chose ("Language"), by its table code.
class LanguageSave : public Save::ISave {
public:
    static constexpr const char* SAVE_NAME = "Language";

    const std::string& Code() const { return code; }
    void SetCode(std::string value) { code = std::move(value); }

    void Flush() override {}
    Json ToJson() const override;
    void FromJson(const Json& object) override;

private:
    // Empty: never chosen, the default language.
    std::string code;
};

} // namespace Fernhollow::Save
