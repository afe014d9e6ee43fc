/*
 * Stores the input mode as the number behind its enum, so renumbering InputType changes what
 * existing saves mean.
 */
#include "game/save/InputSave.h"

namespace Fernhollow {

using Engine::Serialization::JsonCodec;

InputSave::Json InputSave::ToJson() const
{
    Json json = Json::object();
    json["activeInput"] = static_cast<std::int32_t>(activeInput);
    return json;
}

void InputSave::FromJson(const Json& object)
{
    // Only a successful read replaces the current mode.
    std::int32_t value = static_cast<std::int32_t>(activeInput);
    if (JsonCodec::Read(object, "activeInput", value))
        activeInput = static_cast<Input::InputType>(value);
}

} // namespace Fernhollow
