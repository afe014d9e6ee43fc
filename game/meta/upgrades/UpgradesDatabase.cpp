/*
 * Builds the read-only list of permanent upgrades from a JSON file that names one further file per
 * upgrade, and answers lookups by position or by type. Load reads the list, loads every entry in
 * order and hands the result to the constructor, which refuses duplicate types. CheckContent is a
 * separate step because it needs the sprite library, which loading does not. The lookups return
 * pointers into the database's own vector, so they must not outlive the database.
 */
#include "game/meta/upgrades/UpgradesDatabase.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteLibrary.h"

namespace Fernhollow::Upgrades {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

UpgradesDatabase::UpgradesDatabase(std::vector<UpgradeData> list, const std::string& origin) : upgrades(std::move(list))
{
    // Each entry is compared with those before it, so the error names the later one: for types A,
    // B, A the check fails at upgrades[2], not upgrades[0].
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (upgrades[j].UpgradeType() == upgrades[i].UpgradeType()) {
                throw Engine::Core::LoadError(origin, "upgrades[" + std::to_string(i) + "]",
                                              std::string(UpgradeData::TypeName(upgrades[i].UpgradeType())) +
                                                  " is listed twice");
            }
        }
    }
}

std::shared_ptr<const UpgradesDatabase> UpgradesDatabase::Load(const std::filesystem::path& file)
{
    const std::string origin = file.string();
    const JsonReader::Json root = JsonReader::ParseFile(file);
    const JsonReader fields(root, origin, "", {"upgrades"});
    const JsonReader::Json& list = fields.Array("upgrades", MAX_UPGRADES);
    if (list.empty()) {
        fields.Fail("upgrades", "must list at least one upgrade");
    }
    std::vector<UpgradeData> upgrades;
    upgrades.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string field = "upgrades[" + std::to_string(i) + "]";
        // The type test comes first, so the string is read only from an entry that is one.
        if (!list[i].is_string() || list[i].get<std::string>().empty()) {
            fields.Fail(field, "must be the path of an upgrade file");
        }
        const std::filesystem::path path = file.parent_path() / list[i].get<std::string>();
        upgrades.push_back(UpgradeData::Load(path));
    }
    return std::make_shared<const UpgradesDatabase>(std::move(upgrades), origin);
}

const UpgradeData* UpgradesDatabase::GetUpgrade(int index) const
{
    // With three entries, 0 to 2 are valid and 3 gives none. Negative values must be turned away
    // before the cast to an unsigned type.
    if (index < 0 || index >= UpgradesCount()) {
        return nullptr;
    }
    return &upgrades[static_cast<std::size_t>(index)];
}

const UpgradeData* UpgradesDatabase::GetUpgrade(UpgradeType upgradeType) const
{
    for (const UpgradeData& upgrade : upgrades) {
        if (upgrade.UpgradeType() == upgradeType) {
            return &upgrade;
        }
    }
    return nullptr;
}

void UpgradesDatabase::CheckContent(const Engine::Render::SpriteLibrary& sprites, const std::string& origin) const
{
    // Stops at the first missing icon; for the third upgrade the reported field is
    // upgrades[2].icon.
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        if (sprites.Find(upgrades[i].IconName()) == nullptr) {
            throw Engine::Core::LoadError(origin, "upgrades[" + std::to_string(i) + "].icon",
                                          "sprite " + upgrades[i].IconName() + " is not loaded");
        }
    }
}

} // namespace Fernhollow::Upgrades
