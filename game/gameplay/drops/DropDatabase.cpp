/*
 * Turns the JSON list of pickup kinds into a checked table and answers lookups by kind. Load and
 * Parse differ in where the text comes from; both end in FromJson, which applies the limits and
 * allows one entry per kind. CheckTemplates is a step of its own, because it can pass only once
 * the templates are registered.
 */
#include "game/gameplay/drops/DropDatabase.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"

namespace Fernhollow::Drops {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

DropDatabase FromJson(const JsonReader::Json& json, const std::string& origin)
{
    JsonReader root(json, origin, "", {"gems"});
    const JsonReader::Json& list = root.Array("gems", DropDatabase::MAX_ENTRIES);
    std::vector<DropData> gems;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonReader entry(list[i], origin, "gems[" + std::to_string(i) + "]",
                         {"dropType", "template", "affectedByMagnet", "dropCooldown"});
        const std::string typeName = entry.NonEmptyString("dropType");
        const auto type = ParseDropType(typeName);
        if (!type) {
            // Fail has to leave by exception: the type is empty here and is dereferenced just
            // below.
            entry.Fail("dropType", "\"" + typeName + "\" is not a drop kind");
        }
        // Compares with the entries accepted so far; the cap of 64 entries keeps this nested walk
        // short.
        for (const DropData& earlier : gems) {
            if (earlier.dropType == *type) {
                entry.Fail("dropType", "\"" + typeName + "\" is listed twice");
            }
        }
        DropData data;
        data.dropType = *type;
        data.objectTemplate = Pool::ObjectTemplate(entry.NonEmptyString("template"));
        data.affectedByMagnet = entry.Bool("affectedByMagnet");
        data.dropCooldown = entry.Number("dropCooldown", 0.0, DropDatabase::MAX_COOLDOWN);
        gems.push_back(std::move(data));
    }
    return DropDatabase(std::move(gems));
}

} // namespace

const DropData* DropDatabase::GetGemData(DropType dropType) const
{
    for (const DropData& data : gems) {
        if (data.dropType == dropType) {
            // Points into the vector, so it must not outlive this database.
            return &data;
        }
    }
    return nullptr;
}

DropDatabase DropDatabase::Load(const std::filesystem::path& file)
{
    return FromJson(JsonReader::ParseFile(file), file.string());
}

DropDatabase DropDatabase::Parse(std::string_view jsonText, const std::string& origin)
{
    return FromJson(JsonReader::ParseText(jsonText, origin), origin);
}

void DropDatabase::CheckTemplates(const std::string& origin) const
{
    // Stops at the first unknown name; a bad second entry is reported as gems[1].template.
    for (std::size_t i = 0; i < gems.size(); ++i) {
        const std::string& name = gems[i].objectTemplate.Name();
        if (!Engine::Core::Templates::Exists(name)) {
            throw Engine::Core::LoadError(origin, "gems[" + std::to_string(i) + "].template",
                                          "template \"" + name + "\" is not registered");
        }
    }
}

} // namespace Fernhollow::Drops
