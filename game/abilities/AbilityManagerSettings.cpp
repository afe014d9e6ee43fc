/*
 * Turns a JSON object into the two chest chances. Load reads the object from disk and Parse takes
 * text already in memory, with the caller naming its origin. Both pass the parsed root to Read, so
 * the same 0 to 1 range applies whichever way it came.
 */
#include "game/abilities/AbilityManagerSettings.h"

#include "engine/core/JsonReader.h"

namespace Fernhollow::Abilities {

using Engine::Core::JsonReader;

namespace {

AbilityManagerSettings Read(const JsonReader::Json& root, const std::string& origin)
{
    const JsonReader f(root, origin, "", {"chestChanceTier5", "chestChanceTier3"});
    AbilityManagerSettings settings;
    settings.chestChanceTier5 = f.Number("chestChanceTier5", 0.0, 1.0);
    settings.chestChanceTier3 = f.Number("chestChanceTier3", 0.0, 1.0);
    return settings;
}

} // namespace

AbilityManagerSettings AbilityManagerSettings::Load(const std::filesystem::path& file)
{
    return Read(JsonReader::ParseFile(file), file.string());
}

AbilityManagerSettings AbilityManagerSettings::Parse(std::string_view jsonText, const std::string& origin)
{
    return Read(JsonReader::ParseText(jsonText, origin), origin);
}

} // namespace Fernhollow::Abilities
