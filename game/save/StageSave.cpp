/*
 * Holds stage and run progress and maps it to and from a JSON object. ToJson and FromJson have to
 * use the same key names, or a value is lost between saving and loading.
 */
#include "game/save/StageSave.h"

namespace Fernhollow {

using Engine::Serialization::JsonCodec;

// The id is stored before the event, so listeners that read SelectedStageId see the new value.
// Setting the same id again raises the event too.
void StageSave::SetSelectedStageId(std::int32_t id)
{
    selectedStageId = id;
    onSelectedStageChanged.Invoke(id);
}

StageSave::Json StageSave::ToJson() const
{
    Json json = Json::object();
    json["maxReachedStageId"] = maxReachedStageId;
    json["selectedStageId"] = selectedStageId;
    json["isPlaying"] = isPlaying;
    json["time"] = JsonCodec::FromFloat(time);
    json["resetAbilities"] = resetAbilities;
    json["xpLevel"] = xpLevel;
    json["xp"] = JsonCodec::FromFloat(xp);
    json["enemiesKilled"] = enemiesKilled;
    json["loadedBefore"] = loadedBefore;
    return json;
}

// Fills the fields directly, so loading does not raise onSelectedStageChanged.
void StageSave::FromJson(const Json& object)
{
    JsonCodec::Read(object, "maxReachedStageId", maxReachedStageId);
    JsonCodec::Read(object, "selectedStageId", selectedStageId);
    JsonCodec::Read(object, "isPlaying", isPlaying);
    JsonCodec::Read(object, "time", time);
    JsonCodec::Read(object, "resetAbilities", resetAbilities);
    JsonCodec::Read(object, "xpLevel", xpLevel);
    JsonCodec::Read(object, "xp", xp);
    JsonCodec::Read(object, "enemiesKilled", enemiesKilled);
    JsonCodec::Read(object, "loadedBefore", loadedBefore);
}

} // namespace Fernhollow
