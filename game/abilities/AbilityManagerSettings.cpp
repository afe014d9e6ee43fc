#include "game/abilities/AbilityManagerSettings.h"

#include "game/common/helpers/JsonFields.h"

namespace Fernhollow::Abilities {

using Extensions::JsonFields;

namespace {

AbilityManagerSettings Read(const JsonFields::Json& root, const std::string& origin)
{
    const JsonFields f(root, origin, "", {"chestChanceTier5", "chestChanceTier3"});
    AbilityManagerSettings settings;
    settings.chestChanceTier5 = f.Number("chestChanceTier5", 0.0, 1.0);
    settings.chestChanceTier3 = f.Number("chestChanceTier3", 0.0, 1.0);
    return settings;
}

} // namespace

AbilityManagerSettings AbilityManagerSettings::Load(const std::filesystem::path& file)
{
    return Read(JsonFields::ParseFile(file), file.string());
}

AbilityManagerSettings AbilityManagerSettings::Parse(std::string_view jsonText, const std::string& origin)
{
    return Read(JsonFields::Parse(jsonText, origin), origin);
}

} // namespace Fernhollow::Abilities
