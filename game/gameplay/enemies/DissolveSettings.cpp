/*
 * Turns a small JSON object into validated dissolve settings, reading it either from a disk file
 * or from text in memory. Both public entry points end in one private reader, which rejects bad
 * values by throwing, so a caller never gets half-filled settings.
 */
#include "game/gameplay/enemies/DissolveSettings.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

namespace Fernhollow::Enemy {

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

namespace {

DissolveSettings FromJson(const JsonReader::Json& json, const std::string& origin)
{
    // The list names the keys the object may hold; the empty path marks the root of the document.
    JsonReader fields(json, origin, "", {"duration", "dissolveColor", "dissolveCurve"});
    DissolveSettings settings;
    // The dying flash takes 0.1 s of it, so anything shorter cannot play out.
    settings.duration = fields.Number("duration", 0.1, 10.0);
    settings.dissolveColor = fields.Colour("dissolveColor");
    try {
        settings.dissolveCurve =
            Engine::Anim::AnimationCurve::FromJson(fields.Required("dissolveCurve"), origin, "dissolveCurve");
    } catch (const Engine::Core::LoadError& e) {
        // Its message already starts with the file and the entry.
        std::string problem = e.what();
        // Prefixes are stripped in the order they stand in the message, because each is removed
        // only at its very start: "f.json: dissolveCurve: bad key" becomes "bad key", and the
        // rethrow names both again.
        for (const std::string& prefix : {origin + ": ", std::string("dissolveCurve: ")}) {
            if (problem.rfind(prefix, 0) == 0) {
                problem.erase(0, prefix.size());
            }
        }
        throw Engine::Core::LoadError(origin, "dissolveCurve", problem);
    }
    if (settings.dissolveCurve.Empty()) {
        fields.Fail("dissolveCurve", "needs at least one key");
    }
    return settings;
}

} // namespace

DissolveSettings DissolveSettings::Load(const std::filesystem::path& file)
{
    return FromJson(JsonReader::ParseFile(file), file.string());
}

DissolveSettings DissolveSettings::Parse(std::string_view jsonText, const std::string& origin)
{
    return FromJson(JsonReader::ParseText(jsonText, origin), origin);
}

} // namespace Fernhollow::Enemy
