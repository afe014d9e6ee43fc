/*
 * Encodes the four display switches as booleans and finds the live record through the game
 * controller's save manager.
 */
#include "game/save/DisplaySave.h"

#include "game/run/GameController.h"
#include "game/save/ISaveManager.h"

namespace Fernhollow::Save {

using Engine::Serialization::JsonCodec;

DisplaySave::Json DisplaySave::ToJson() const
{
    Json json = Json::object();
    json["damageNumbers"] = damageNumbers;
    json["screenShake"] = screenShake;
    json["flashes"] = flashes;
    json["fullscreen"] = fullscreen;
    return json;
}

void DisplaySave::FromJson(const Json& object)
{
    JsonCodec::Read(object, "damageNumbers", damageNumbers);
    JsonCodec::Read(object, "screenShake", screenShake);
    JsonCodec::Read(object, "flashes", flashes);
    JsonCodec::Read(object, "fullscreen", fullscreen);
}

// Looks the record up by name on each call, creating it if absent. The result is also null while
// the manager's database is not ready, so callers must check it; the record stays owned by its
// cell.
DisplaySave* DisplaySave::Current()
{
    ISaveManager* saves = GameController::SaveManager();
    return saves != nullptr ? saves->GetSave<DisplaySave>(SAVE_NAME) : nullptr;
}

} // namespace Fernhollow::Save
