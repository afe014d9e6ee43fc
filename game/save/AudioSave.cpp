/*
 * Writes the two volumes under "soundVolume" and "musicVolume" and reads them back from the same
 * keys straight into the fields, so the names must match in both methods.
 */
#include "game/save/AudioSave.h"

namespace Fernhollow::Audio {

using Engine::Serialization::JsonCodec;

AudioSave::Json AudioSave::ToJson() const
{
    Json json = Json::object();
    json["soundVolume"] = JsonCodec::FromFloat(soundVolume);
    json["musicVolume"] = JsonCodec::FromFloat(musicVolume);
    return json;
}

void AudioSave::FromJson(const Json& object)
{
    JsonCodec::Read(object, "soundVolume", soundVolume);
    JsonCodec::Read(object, "musicVolume", musicVolume);
}

} // namespace Fernhollow::Audio
