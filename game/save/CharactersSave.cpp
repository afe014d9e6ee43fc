/*
 * Keeps the bought character ids twice: a persisted list that is encoded and decoded, and a
 * working list that the game reads and changes. The first access copies the persisted list into
 * the working one and Flush copies it back, so FromJson belongs before the first access and Flush
 * before ToJson. The selected id has no working copy; its setter writes the persisted member
 * directly.
 */
#include "game/save/CharactersSave.h"

namespace Fernhollow {

using Engine::Serialization::JsonCodec;

void CharactersSave::Init()
{
    // Only a list that was never stored gets character 0; a stored empty list has a value and
    // stays empty.
    if (!boughtCharacterIds) {
        boughtCharacterIds = std::vector<std::int32_t>{0};
        selectedCharacterId = 0;
    }
    workingIds = *boughtCharacterIds;
}

void CharactersSave::EnsureInit()
{
    if (!workingIds)
        Init();
}

const std::vector<std::int32_t>& CharactersSave::BoughtCharacterIds()
{
    EnsureInit();
    return *workingIds;
}

void CharactersSave::SetBoughtCharacterIds(std::vector<std::int32_t> ids)
{
    EnsureInit();
    workingIds = std::move(ids);
}

std::int32_t CharactersSave::SelectedCharacterId()
{
    EnsureInit();
    return selectedCharacterId;
}

bool CharactersSave::HasCharacterBeenBought(std::int32_t id)
{
    EnsureInit();
    for (const std::int32_t owned : *workingIds)
        if (owned == id)
            return true;
    return false;
}

void CharactersSave::AddBoughtCharacter(std::int32_t id)
{
    EnsureInit();
    workingIds->push_back(id);
}

void CharactersSave::SetSelectedCharacterId(std::int32_t id)
{
    EnsureInit();
    selectedCharacterId = id;
    // Raised after the id is stored, so listeners read the new one; selecting the same id again
    // raises it too.
    onSelectedCharacterChanged.Invoke();
}

void CharactersSave::Flush()
{
    EnsureInit();
    boughtCharacterIds = *workingIds;
}

CharactersSave::Json CharactersSave::ToJson() const
{
    Json json = Json::object();
    json["boughtCharacterIds"] = boughtCharacterIds.value_or(std::vector<std::int32_t>{});
    json["selectedCharacterId"] = selectedCharacterId;
    return json;
}

void CharactersSave::FromJson(const Json& object)
{
    auto ids = object.find("boughtCharacterIds");
    if (ids != object.end() && ids->is_array()) {
        std::vector<std::int32_t> values;
        for (const Json& value : *ids)
            if (const auto id = JsonCodec::ToInt32(value))
                values.push_back(*id);
        boughtCharacterIds = std::move(values);
    }
    JsonCodec::Read(object, "selectedCharacterId", selectedCharacterId);
}

} // namespace Fernhollow
