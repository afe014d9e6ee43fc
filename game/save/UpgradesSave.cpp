/*
 * Upgrade levels live in two forms: a stored list that goes to and from JSON, and a map that the
 * getters and setters work on. FromJson fills the list, Init builds the map from it, Flush copies
 * the map back over the list, and ToJson writes the list. An edit therefore reaches the JSON only
 * if Flush runs between the two.
 */
#include "game/save/UpgradesSave.h"

#include <algorithm>

namespace Fernhollow::Upgrades {

using Engine::Serialization::JsonCodec;

const std::vector<UpgradeSave> UpgradesSave::EMPTY;

void UpgradesSave::Init()
{
    upgradesLevels.clear();
    if (!savedUpgrades)
        savedUpgrades.emplace();
    for (const UpgradeSave& entry : *savedUpgrades) {
        // emplace leaves an existing key untouched, so a repeated type is settled by max: stored
        // levels 2 and 5 give 5 in either order.
        auto [it, added] = upgradesLevels.emplace(entry.UpgradeType(), entry.Level());
        if (!added)
            it->second = std::max(it->second, entry.Level());
    }
    initialised = true;
}

std::int32_t UpgradesSave::GetUpgradeLevel(UpgradeType type) const
{
    auto it = upgradesLevels.find(type);
    return it == upgradesLevels.end() ? -1 : it->second;
}

void UpgradesSave::SetUpgradeLevel(UpgradeType type, std::int32_t level) { upgradesLevels[type] = level; }

void UpgradesSave::RemoveUpgrade(UpgradeType type) { upgradesLevels.erase(type); }

void UpgradesSave::Clear() { upgradesLevels.clear(); }

void UpgradesSave::Flush()
{
    if (!initialised)
        return;
    std::vector<UpgradeSave> entries;
    entries.reserve(upgradesLevels.size());
    // The map holds one entry per type in key order, so duplicates in the old list are gone after
    // a flush.
    for (const auto& [type, level] : upgradesLevels)
        entries.emplace_back(type, level);
    savedUpgrades = std::move(entries);
}

UpgradesSave::Json UpgradesSave::ToJson() const
{
    Json entries = Json::array();
    for (const UpgradeSave& entry : SavedUpgrades()) {
        Json item = Json::object();
        item["upgradeType"] = static_cast<std::int32_t>(entry.UpgradeType());
        item["level"] = entry.Level();
        entries.push_back(std::move(item));
    }
    Json json = Json::object();
    json["savedUpgrades"] = std::move(entries);
    return json;
}

void UpgradesSave::FromJson(const Json& object)
{
    auto entries = object.find("savedUpgrades");
    if (entries == object.end() || !entries->is_array())
        return;
    std::vector<UpgradeSave> values;
    for (const Json& item : *entries) {
        if (!item.is_object())
            continue;
        std::int32_t type = 0;
        std::int32_t level = 0;
        JsonCodec::Read(item, "upgradeType", type);
        JsonCodec::Read(item, "level", level);
        values.emplace_back(static_cast<UpgradeType>(type), level);
    }
    // Replaces the stored list only; the map keeps its old levels until Init runs again.
    savedUpgrades = std::move(values);
}

} // namespace Fernhollow::Upgrades
