/*
 * Writes the vibration flag to a JSON object and reads it back under the same key,
 * isVibrationEnabled.
 */
#include "game/save/VibrationSave.h"

namespace Fernhollow::Vibration {

using Engine::Serialization::JsonCodec;

VibrationSave::Json VibrationSave::ToJson() const
{
    Json json = Json::object();
    json["isVibrationEnabled"] = isVibrationEnabled;
    return json;
}

void VibrationSave::FromJson(const Json& object) { JsonCodec::Read(object, "isVibrationEnabled", isVibrationEnabled); }

} // namespace Fernhollow::Vibration
