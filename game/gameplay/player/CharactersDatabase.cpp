/*
 * Turns the characters JSON into checked CharacterData records and later tests them against loaded
 * content. Load reads the file and hands its text to Parse, which walks the list and gives each
 * record an object template that builds the character's visuals on demand. The helpers read the
 * nested visual block through JsonReader, so a bad value is reported under its field name. Parse
 * itself looks up no sprites or animator files; CheckContent does that once the sprites are
 * loaded, using the origin and content root that Parse stored.
 */
#include "game/gameplay/player/CharactersDatabase.h"

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/render/SpriteLibrary.h"
#include "game/gameplay/player/CharacterTemplates.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Fernhollow::Gameplay {

namespace {

using Json = nlohmann::json;
using Engine::Core::Color;
using Engine::Core::Vector2;

using Engine::Core::JsonReader;
using Engine::Core::LoadError;

// The list must hold exactly count entries, and each is range checked before it is narrowed to
// float. A bad entry is reported with its index, so the second number of size fails as entry 1 of
// that field.
std::vector<float> Numbers(const JsonReader& f, std::string_view key, std::size_t count, double min, double max)
{
    const Json& v = f.Required(key);
    if (!v.is_array() || v.size() != count) {
        f.Fail(key, "must be a list of " + std::to_string(count) + " numbers");
    }
    std::vector<float> out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(
            static_cast<float>(JsonReader::NumberIn(v[i], min, max, f.Origin(), JsonReader::Index(f.Name(key), i))));
    }
    return out;
}

Vector2 Vector(const JsonReader& f, std::string_view key, double min, double max)
{
    const auto n = Numbers(f, key, 2, min, max);
    return {n[0], n[1]};
}

// The key list given to the reader is the whole set the visual block may hold, so a new field has
// to be added there as well as read below.
CharacterVisualData ReadVisual(const JsonReader& parent, const std::string& origin)
{
    const JsonReader f(parent.Required("visual"), origin, parent.Name("visual"),
                       {"sprite", "size", "animator", "hitColor", "center", "shadow", "shadowSize"});
    CharacterVisualData visual;
    visual.sprite = f.NonEmptyString("sprite");
    visual.size = Vector(f, "size", 0.05, 20.0);
    visual.animator = f.NonEmptyString("animator");
    const auto c = Numbers(f, "hitColor", 4, 0.0, 1.0);
    visual.hitColor = Color(c[0], c[1], c[2], c[3]);
    // The key has to be present, but null is a valid value and leaves the optional empty.
    if (const Json& center = f.Required("center"); !center.is_null()) {
        visual.center = Vector(f, "center", -20.0, 20.0);
    }
    visual.shadowSprite = f.NonEmptyString("shadow");
    visual.shadowSize = Vector(f, "shadowSize", 0.05, 20.0);
    return visual;
}

} // namespace

CharactersDatabase CharactersDatabase::Parse(std::string_view text, const std::string& origin,
                                             const std::filesystem::path& contentRoot)
{
    const Json root = JsonReader::ParseText(text, origin, MAX_FILE_BYTES);
    const JsonReader top(root, origin, "", {"characters"});
    const Json& list = top.Required("characters");
    // An empty list is refused too, so a parsed database has at least one character and index 0 is
    // valid.
    if (!list.is_array() || list.empty() || list.size() > MAX_CHARACTERS) {
        top.Fail("characters", "must be a list of 1 to " + std::to_string(MAX_CHARACTERS) + " characters");
    }

    std::vector<CharacterData> records;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonReader f(list[i], origin, "characters[" + std::to_string(i) + "]",
                           {"name", "cost", "icon", "template", "hasStartingAbility", "startingAbility", "baseHP",
                            "baseDamage", "moveSpeed", "visual"});
        std::string name = f.NonEmptyString("name");
        const auto cost = static_cast<std::int32_t>(f.Integer("cost", 0, std::numeric_limits<std::int32_t>::max()));
        std::string icon = f.NonEmptyString("icon");
        std::string templateName = f.NonEmptyString("template");
        // Template names must be unique across the list. The scan over the earlier records is
        // quadratic, but the list is capped at 64 entries.
        for (const CharacterData& earlier : records) {
            if (earlier.Template().Name() == templateName) {
                f.Fail("template", "\"" + templateName + "\" is used by an earlier character");
            }
        }
        const bool hasStarting = f.Bool("hasStartingAbility");
        // Without a starting ability the field may be null; with one it must name it.
        Abilities::AbilityType starting = Abilities::AbilityType::WoodenWand;
        // The value is read when hasStartingAbility is set or when one is given anyway: false with
        // null keeps WoodenWand as a filler, while false with 1000 still stores 1000.
        if (const Json& s = f.Required("startingAbility"); hasStarting || !s.is_null()) {
            starting = static_cast<Abilities::AbilityType>(f.Integer(
                "startingAbility", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        }
        const auto baseHP = static_cast<float>(f.Number("baseHP", 1.0, 1e6));
        const auto baseDamage = static_cast<float>(f.Number("baseDamage", 0.0, 1e6));
        // World units a second; without it the player's own default.
        const auto moveSpeed = static_cast<float>(f.Number("moveSpeed", 0.0, 0.0, 100.0));
        CharacterVisualData visual = ReadVisual(f, origin);

        const std::filesystem::path root = contentRoot;
        // The builder can run after Parse has returned, so it captures copies of the visual, the
        // path and the name. It must be made before visual is moved into the record below.
        Pool::ObjectTemplate objectTemplate(
            templateName, [visual, root, templateName](Engine::Core::Transform* parent) {
                return CharacterTemplates::BuildCharacter(parent, templateName, visual, root);
            });
        records.emplace_back(std::move(name), cost, std::move(icon), std::move(objectTemplate), hasStarting, starting,
                             baseHP, baseDamage, std::move(visual));
        // Zero stands for a record without moveSpeed; PlayerBehavior::Awake then keeps its own
        // speed.
        records.back().SetMoveSpeed(moveSpeed);
    }
    CharactersDatabase database(std::move(records));
    // The constructor takes only the records; CheckContent needs these two for its messages and
    // for finding the animator files.
    database.origin = origin;
    database.contentRoot = contentRoot;
    return database;
}

CharactersDatabase CharactersDatabase::Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot)
{
    return Parse(JsonReader::ReadText(file, MAX_FILE_BYTES), file.string(), contentRoot);
}

// Stops at the first problem by throwing. The controllers loaded here are dropped again, as
// loading them is itself the test.
void CharactersDatabase::CheckContent(const Engine::Render::SpriteLibrary& sprites) const
{
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        const std::string entry = "characters[" + std::to_string(i) + "]";
        auto need = [&](const std::string& sprite, const std::string& field) {
            if (sprites.Find(sprite) == nullptr) {
                throw LoadError(origin, entry + "." + field, "sprite \"" + sprite + "\" is not loaded");
            }
        };
        need(c.IconName(), "icon");
        need(c.Visual().sprite, "visual.sprite");
        need(c.Visual().shadowSprite, "visual.shadow");
        std::shared_ptr<const Engine::Anim::AnimatorController> controller;
        try {
            controller =
                Engine::Anim::AnimatorController::LoadFile((contentRoot / c.Visual().animator).string(), sprites);
        } catch (const LoadError& e) {
            // Rethrown so that the message names the character's field, with the loader's own text
            // kept as the reason.
            throw LoadError(origin, entry + ".visual.animator", e.what());
        }
        using Engine::Anim::AnimatorParameterType;
        const std::pair<const char*, AnimatorParameterType> wanted[] = {{"Defeat", AnimatorParameterType::Trigger},
                                                                        {"Revive", AnimatorParameterType::Trigger},
                                                                        {"Speed", AnimatorParameterType::Float}};
        for (const auto& [parameter, type] : wanted) {
            // A parameter with the right name but another type fails as well: Speed declared as a
            // trigger is refused just like a missing Speed.
            const int index = controller->FindParameter(Engine::Anim::AnimatorHash::Of(parameter));
            if (index < 0 || controller->Parameters()[static_cast<std::size_t>(index)].type != type) {
                throw LoadError(origin, entry + ".visual.animator",
                                "the animator needs the " +
                                    std::string(type == AnimatorParameterType::Float ? "float" : "trigger") +
                                    " parameter \"" + parameter + "\"");
            }
        }
    }
}

} // namespace Fernhollow::Gameplay
