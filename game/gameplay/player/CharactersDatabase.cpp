/*
 * Turns the characters file into records and refuses it at the first problem, naming the file and
 * the field's path. Load reads a bounded amount of text and passes it to Parse, which checks size
 * and nesting, parses the JSON and walks it through Fields, the reader that rejects missing and
 * unknown keys. Each record receives an object template whose closure builds the character later.
 * CheckContent is a separate second step, because it needs the sprites to be loaded; it uses the
 * origin and content folder that Parse stored in the database.
 */
#include "game/gameplay/player/CharactersDatabase.h"

#include "engine/anim/AnimLoadError.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/render/SpriteLibrary.h"
#include "game/gameplay/player/CharacterTemplates.h"
#include "game/gameplay/player/CharactersDatabaseError.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>

namespace Fernhollow::Gameplay {

namespace {

using Json = nlohmann::json;
using Engine::Core::Color;
using Engine::Core::Vector2;

// Limits nesting in one pass over the raw text, before the parser builds anything from it.
// Brackets are only counted, not matched by kind; malformed text is left for the parser to refuse.
void CheckDepth(std::string_view text, const std::string& origin)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        // Brackets inside strings are plain text: a name such as "a[b" must not add a level.
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string, while in
            // \\" the pair is used up and the quote does end it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Depth is raised before the test, so exactly MAX_JSON_DEPTH levels still pass.
            if (++depth > CharactersDatabase::MAX_JSON_DEPTH) {
                throw CharactersDatabaseError(origin, "",
                                              "nested deeper than " +
                                                  std::to_string(CharactersDatabase::MAX_JSON_DEPTH) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// One JSON object read field by field: every field is required, every key known.
class Fields {
public:
    // Keeps references to the JSON object and the origin, so both must outlive the reader. The
    // known list is needed only during construction. Every key has to be listed there, even an
    // optional one, or its presence is an error.
    Fields(const Json& object, std::string path, const std::string& origin, std::initializer_list<const char*> known)
        : object(object), path(std::move(path)), origin(origin)
    {
        if (!object.is_object()) {
            // The parameter of the same name has been moved from by now, so the message must use
            // the member.
            throw CharactersDatabaseError(origin, this->path, "must be an object");
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool found = false;
            for (const char* k : known) {
                found = found || it.key() == k;
            }
            if (!found) {
                throw CharactersDatabaseError(origin, Field(it.key()), "unknown field");
            }
        }
    }

    // Gives the full path for messages: "cost" under "characters[2]" becomes "characters[2].cost",
    // and a key at the top level gets no leading dot.
    std::string Field(std::string_view key) const { return path.empty() ? std::string(key) : path + "." + std::string(key); }

    // Never returns, which lets the readers below carry on after a check without an else branch.
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const
    {
        throw CharactersDatabaseError(origin, Field(key), problem);
    }

    // A key holding null counts as present. Readers of a fixed type then refuse it, while callers
    // that accept null test the returned value first.
    const Json& Required(const char* key) const
    {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(key, "is missing");
        }
        return *it;
    }

    std::string String(const char* key, bool allowEmpty = false) const
    {
        const Json& v = Required(key);
        if (!v.is_string()) {
            Fail(key, "must be a string");
        }
        std::string s = v.get<std::string>();
        if (!allowEmpty && s.empty()) {
            Fail(key, "must not be empty");
        }
        return s;
    }

    bool Bool(const char* key) const
    {
        const Json& v = Required(key);
        if (!v.is_boolean()) {
            Fail(key, "must be true or false");
        }
        return v.get<bool>();
    }

    // The bounds must themselves fit 32 bits, as the final cast relies on them. A value written as
    // 5.0 is refused, because the parser stores it as floating point.
    std::int32_t Int(const char* key, std::int64_t min, std::int64_t max) const
    {
        const Json& v = Required(key);
        if (!v.is_number_integer()) {
            Fail(key, "must be a whole number");
        }
        const std::int64_t n = v.get<std::int64_t>();
        if (n < min || n > max) {
            Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        }
        return static_cast<std::int32_t>(n);
    }

    float Number(const char* key, double min, double max) const { return NumberOf(Required(key), key, min, max); }

    // Takes the value apart from its key so that list elements can be read too; the key serves
    // only the message, as in "hitColor[3]". Whole numbers are accepted, and the range is tested
    // in double before narrowing to float.
    float NumberOf(const Json& v, std::string_view key, double min, double max) const
    {
        if (!v.is_number()) {
            Fail(key, "must be a number");
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            std::ostringstream range;
            range << "must be between " << min << " and " << max;
            Fail(key, range.str());
        }
        return static_cast<float>(d);
    }

    std::vector<float> Numbers(const Json& v, const char* key, std::size_t count, double min, double max) const
    {
        // The exact length is settled here, so callers can index the result without checking it.
        if (!v.is_array() || v.size() != count) {
            Fail(key, "must be a list of " + std::to_string(count) + " numbers");
        }
        std::vector<float> out;
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(NumberOf(v[i], std::string(key) + "[" + std::to_string(i) + "]", min, max));
        }
        return out;
    }

    Vector2 Vector(const char* key, double min, double max) const
    {
        const auto n = Numbers(Required(key), key, 2, min, max);
        return {n[0], n[1]};
    }

    const Json& object;
    std::string path;
    const std::string& origin;
};

// Reads the nested visual object with its own Fields, whose path continues the parent's, for
// example "characters[0].visual.size". All seven keys must be there, including center.
CharacterVisualData ReadVisual(const Fields& parent, const std::string& origin)
{
    const Fields f(parent.Required("visual"), parent.Field("visual"), origin,
                   {"sprite", "size", "animator", "hitColor", "center", "shadow", "shadowSize"});
    CharacterVisualData visual;
    visual.sprite = f.String("sprite");
    visual.size = f.Vector("size", 0.05, 20.0);
    visual.animator = f.String("animator");
    const auto c = f.Numbers(f.Required("hitColor"), "hitColor", 4, 0.0, 1.0);
    visual.hitColor = Color(c[0], c[1], c[2], c[3]);
    // An explicit null leaves the optional empty, and the template then builds no aim point.
    // Anything else must be a pair of numbers.
    if (const Json& center = f.Required("center"); !center.is_null()) {
        visual.center = f.Vector("center", -20.0, 20.0);
    }
    visual.shadowSprite = f.String("shadow");
    visual.shadowSize = f.Vector("shadowSize", 0.05, 20.0);
    return visual;
}

} // namespace

// Either returns a complete database or throws; no partial list gets out. It touches neither
// sprites nor animator files, so wrong names in those fields only show up in CheckContent.
CharactersDatabase CharactersDatabase::Parse(std::string_view text, const std::string& origin,
                                             const std::filesystem::path& contentRoot)
{
    if (text.size() > MAX_FILE_BYTES) {
        throw CharactersDatabaseError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    CheckDepth(text, origin);
    // With exceptions turned off, a syntax error gives a discarded value, which is reported below
    // as a CharactersDatabaseError like the other problems.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        throw CharactersDatabaseError(origin, "", "is not valid JSON");
    }
    const Fields top(root, "", origin, {"characters"});
    const Json& list = top.Required("characters");
    // An empty list is refused too, so a parsed database has at least one character.
    if (!list.is_array() || list.empty() || list.size() > MAX_CHARACTERS) {
        top.Fail("characters", "must be a list of 1 to " + std::to_string(MAX_CHARACTERS) + " characters");
    }

    std::vector<CharacterData> records;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Fields f(list[i], "characters[" + std::to_string(i) + "]", origin,
                       {"name", "cost", "icon", "template", "hasStartingAbility", "startingAbility", "baseHP",
                        "baseDamage", "visual"});
        std::string name = f.String("name");
        const std::int32_t cost = f.Int("cost", 0, std::numeric_limits<std::int32_t>::max());
        std::string icon = f.String("icon");
        std::string templateName = f.String("template");
        // Only template names have to be unique; two characters may share a display name.
        // Comparing with the records read so far makes the later entry the one reported.
        for (const CharacterData& earlier : records) {
            if (earlier.Template().Name() == templateName) {
                f.Fail("template", "\"" + templateName + "\" is used by an earlier character");
            }
        }
        const bool hasStarting = f.Bool("hasStartingAbility");
        // Without a starting ability the field may be null; with one it must name it.
        Abilities::AbilityType starting = Abilities::AbilityType::WoodenWand;
        // With the flag set, null reaches Int and fails as not being a whole number. With the flag
        // clear, null keeps the default, while a number is still read and stored.
        if (const Json& s = f.Required("startingAbility"); hasStarting || !s.is_null()) {
            starting = static_cast<Abilities::AbilityType>(f.Int("startingAbility", std::numeric_limits<std::int32_t>::min(),
                                                                 std::numeric_limits<std::int32_t>::max()));
        }
        const float baseHP = f.Number("baseHP", 1.0, 1e6);
        const float baseDamage = f.Number("baseDamage", 0.0, 1e6);
        CharacterVisualData visual = ReadVisual(f, origin);

        const std::filesystem::path root = contentRoot;
        // The closure runs long after Parse has returned, so it owns copies of the visual, the
        // folder and the name and refers to no local or argument.
        Pool::ObjectTemplate objectTemplate(templateName, [visual, root, templateName](Engine::Core::Transform* parent) {
            return CharacterTemplates::BuildCharacter(parent, templateName, visual, root);
        });
        // The visual can be moved only now that the closure above has taken its copy.
        records.emplace_back(std::move(name), cost, std::move(icon), std::move(objectTemplate), hasStarting, starting,
                             baseHP, baseDamage, std::move(visual));
    }
    CharactersDatabase database(std::move(records));
    // Kept for CheckContent, which names the file in its errors and resolves animator paths
    // against the folder.
    database.origin = origin;
    database.contentRoot = contentRoot;
    return database;
}

CharactersDatabase CharactersDatabase::Load(const std::filesystem::path& file, const std::filesystem::path& contentRoot)
{
    // Binary mode keeps the bytes as they are on disk, so the size limit counts the file's real
    // length.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw CharactersDatabaseError(file.string(), "", "cannot be opened");
    }
    // One byte more than the limit is enough to tell an oversized file: it fills the buffer, and
    // Parse refuses the length without the rest being read.
    std::string text(MAX_FILE_BYTES + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A shorter file ends the read early, and gcount tells how much arrived. An empty file gives
    // empty text, which Parse reports as invalid JSON.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return Parse(text, file.string(), contentRoot);
}

// Checks what the records refer to: three sprites and one animator file per character. Call it
// once the sprites are loaded; the first miss throws, so later entries stay unchecked until it is
// fixed.
void CharactersDatabase::CheckContent(const Engine::Render::SpriteLibrary& sprites) const
{
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const CharacterData& c = characters[i];
        const std::string entry = "characters[" + std::to_string(i) + "]";
        auto need = [&](const std::string& sprite, const std::string& field) {
            if (sprites.Find(sprite) == nullptr) {
                throw CharactersDatabaseError(origin, entry + "." + field, "sprite \"" + sprite + "\" is not loaded");
            }
        };
        need(c.IconName(), "icon");
        need(c.Visual().sprite, "visual.sprite");
        need(c.Visual().shadowSprite, "visual.shadow");
        try {
            const auto controller =
                Engine::Anim::AnimatorController::LoadFile((contentRoot / c.Visual().animator).string(), sprites);
            using Engine::Anim::AnimatorParameterType;
            // These are the parameters CharacterBehavior sets by hash, with the types its calls
            // need. A new one used there belongs in this list as well.
            const std::pair<const char*, AnimatorParameterType> wanted[] = {
                {"Defeat", AnimatorParameterType::Trigger},
                {"Revive", AnimatorParameterType::Trigger},
                {"Speed", AnimatorParameterType::Float}};
            for (const auto& [parameter, type] : wanted) {
                const int index = controller->FindParameter(Engine::Anim::AnimatorHash::Of(parameter));
                // The negative index is tested first, since it would otherwise be used as a huge
                // position. A parameter with the right name but another type fails the same way.
                if (index < 0 || controller->Parameters()[static_cast<std::size_t>(index)].type != type) {
                    throw CharactersDatabaseError(origin, entry + ".visual.animator",
                                                  "the animator needs the " +
                                                      std::string(type == AnimatorParameterType::Float ? "float" : "trigger") +
                                                      " parameter \"" + parameter + "\"");
                }
            }
        } catch (const Engine::Anim::AnimLoadError& e) {
            // Loader errors are rethrown with the character's entry, so the message leads back to
            // the record that names the file.
            throw CharactersDatabaseError(origin, entry + ".visual.animator", e.what());
        }
    }
}

} // namespace Fernhollow::Gameplay
