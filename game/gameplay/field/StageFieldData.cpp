/*
 * Turns JSON field records into StageFieldData and rejects malformed ones with an error that names
 * the field. Load and Parse differ only in where the text comes from; both hand over to FromJson,
 * which reads ground, border pieces and props in turn. CheckTemplates is a separate pass over
 * finished data, needed because parsing looks at the form of a template name and not at whether
 * the engine knows it.
 */
#include "game/gameplay/field/StageFieldData.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/core/Templates.h"

namespace Fernhollow::Field {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

// Paired by index with the `pieces` arrays in FromJson and CheckTemplates. All three must keep the
// same order and length, or a template ends up under another piece's name.
constexpr std::string_view OPTIONAL_TEMPLATES[] = {"topBorder",         "bottomBorder",    "leftBorder",
                                                   "rightBorder",       "topRightCorner",  "topLeftCorner",
                                                   "bottomRightCorner", "bottomLeftCorner"};

// A template name, or null for a piece the stage does not use.
Pool::ObjectTemplate OptionalTemplate(const JsonReader& fields, std::string_view key)
{
    const JsonReader::Json& value = fields.Required(key);
    if (value.is_null()) {
        return {};
    }
    // Null is the one way to say that a piece is unused; an empty string is refused. Fail has to
    // throw here, since the return below reads the value as a string.
    if (!value.is_string() || value.get<std::string>().empty()) {
        fields.Fail(key, "must be a template name or null");
    }
    return Pool::ObjectTemplate(value.get<std::string>());
}

// "propChances" and "0" give "propChances.0"; an empty path adds no leading dot.
std::string Joined(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

} // namespace

std::vector<Pool::ObjectTemplate> StageFieldData::EffectiveBackgrounds() const
{
    if (!backgrounds.empty()) {
        return backgrounds;
    }
    // The list is never empty, so a random pick always has an element. For default-built data that
    // element is an empty template, which the caller has to test for.
    return {legacyBackground};
}

StageFieldData StageFieldData::Load(const std::filesystem::path& file)
{
    // The empty path marks a top-level record, so its field names get no prefix.
    return FromJson(JsonReader::ParseFile(file), file.string(), "");
}

StageFieldData StageFieldData::Parse(std::string_view jsonText, const std::string& origin)
{
    return FromJson(JsonReader::ParseText(jsonText, origin), origin, "");
}

StageFieldData StageFieldData::FromJson(const nlohmann::json& json, const std::string& origin, const std::string& path)
{
    JsonReader fields(json, origin, path,
                      {"legacyBackground", "backgrounds", "topBorder", "bottomBorder", "leftBorder", "rightBorder",
                       "topRightCorner", "topLeftCorner", "bottomRightCorner", "bottomLeftCorner", "propChances"});
    StageFieldData data;
    data.legacyBackground = OptionalTemplate(fields, "legacyBackground");

    const JsonReader::Json& backgrounds = fields.Array("backgrounds", MAX_BACKGROUNDS);
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        // Unlike the border pieces, an entry of this list may not be null. A bad third entry is
        // reported as "backgrounds[2]".
        if (!backgrounds[i].is_string() || backgrounds[i].get<std::string>().empty()) {
            throw Engine::Core::LoadError(origin, fields.Name("backgrounds") + "[" + std::to_string(i) + "]",
                                          "must be a template name");
        }
        data.backgrounds.emplace_back(backgrounds[i].get<std::string>());
    }
    // Either source of ground is enough: the legacy template may be null as long as the list has
    // an entry, and the other way round.
    if (data.backgrounds.empty() && data.legacyBackground.IsEmpty()) {
        fields.Fail("backgrounds", "is empty and there is no legacyBackground: the field would have no ground");
    }

    Pool::ObjectTemplate* pieces[] = {&data.topBorder,         &data.bottomBorder,    &data.leftBorder,
                                      &data.rightBorder,       &data.topRightCorner,  &data.topLeftCorner,
                                      &data.bottomRightCorner, &data.bottomLeftCorner};
    for (std::size_t i = 0; i < std::size(OPTIONAL_TEMPLATES); ++i) {
        *pieces[i] = OptionalTemplate(fields, OPTIONAL_TEMPLATES[i]);
    }

    const JsonReader::Json& props = fields.Array("propChances", MAX_PROPS);
    for (std::size_t i = 0; i < props.size(); ++i) {
        // Each entry gets a reader with its own path, so an error points at the entry and not just
        // at the list.
        JsonReader prop(props[i], origin, Joined(fields.Name("propChances"), std::to_string(i)),
                        {"prop", "maxAmount", "chance"});
        StagePropData entry;
        entry.objectTemplate = Pool::ObjectTemplate(prop.NonEmptyString("prop"));
        entry.maxAmount = prop.Integer("maxAmount", 1, MAX_PROP_AMOUNT);
        entry.chance = prop.Number("chance", 0.0, 100.0);
        data.propChances.push_back(std::move(entry));
    }
    return data;
}

void StageFieldData::CheckTemplates(const std::string& origin) const
{
    auto check = [&origin](const Pool::ObjectTemplate& t, const std::string& field) {
        // An empty name stands for an unused piece and passes.
        if (!t.Name().empty() && !Engine::Core::Templates::Exists(t.Name())) {
            throw Engine::Core::LoadError(origin, field, "template \"" + t.Name() + "\" is not registered");
        }
    };
    check(legacyBackground, "legacyBackground");
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        check(backgrounds[i], "backgrounds[" + std::to_string(i) + "]");
    }
    const Pool::ObjectTemplate* pieces[] = {&topBorder,      &bottomBorder,  &leftBorder,        &rightBorder,
                                            &topRightCorner, &topLeftCorner, &bottomRightCorner, &bottomLeftCorner};
    for (std::size_t i = 0; i < std::size(OPTIONAL_TEMPLATES); ++i) {
        check(*pieces[i], std::string(OPTIONAL_TEMPLATES[i]));
    }
    for (std::size_t i = 0; i < propChances.size(); ++i) {
        // Uses the same dotted form as the paths in FromJson, so both kinds of error name a prop
        // entry alike.
        check(propChances[i].objectTemplate, "propChances." + std::to_string(i) + ".prop");
    }
}

} // namespace Fernhollow::Field
