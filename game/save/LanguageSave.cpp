/*
 * Stores the language code as one JSON string and reads it back under the same key; no language
 * table is consulted here.
 */
#include "game/save/LanguageSave.h"

namespace Fernhollow::Save {

using Engine::Serialization::JsonCodec;

LanguageSave::Json LanguageSave::ToJson() const
{
    Json json = Json::object();
    json["language"] = code;
    return json;
}

void LanguageSave::FromJson(const Json& object) { JsonCodec::Read(object, "language", code); }

} // namespace Fernhollow::Save
