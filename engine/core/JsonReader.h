#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Core {

// The one reader of authored JSON. Documents are parsed within one size and
// one depth limit; every problem is a LoadError(origin, entry, problem) that
// names the file and the field ("stages/forest.json: waves[2].count: is missing").
//
// An instance reads one object. Made with the keys the object may hold, it
// refuses any other key at once; made without, it notes the keys read and
// CheckAllRead refuses the rest (for objects whose fields are read by code
// registered elsewhere, such as timeline clips). Either way a misspelt field
// cannot silently fall back to its default.
class JsonReader {
public:
    using Json = nlohmann::json;

    static constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
    // Authored content nests a handful of levels; a hostile file must not
    // exhaust the stack of the recursive parser and readers.
    static constexpr int MAX_DEPTH = 32;

    // A whole file's text, refused when larger than maxBytes.
    static std::string ReadText(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES);
    // Reads and parses a whole document within the limits.
    static Json ParseFile(const std::filesystem::path& path, std::size_t maxBytes = MAX_FILE_BYTES);
    static Json ParseText(std::string_view text, const std::string& origin, std::size_t maxBytes = MAX_FILE_BYTES);
    // The same, for a document whose object keys keep their written order.
    static nlohmann::ordered_json ParseOrderedText(std::string_view text, const std::string& origin,
                                                   std::size_t maxBytes = MAX_FILE_BYTES);

    // Entry paths: "entry.key", "entry[3]", "entry[\"name\"]".
    static std::string Field(const std::string& entry, std::string_view key);
    static std::string Index(const std::string& entry, std::size_t index);
    static std::string Named(const std::string& entry, std::string_view name);
    // Whether the value is a number a float can hold (a double beyond float's
    // range has no float to become: narrowing it is undefined).
    static bool FitsFloat(const Json& value);
    static bool FitsFloat(const nlohmann::ordered_json& value);

    // Checks of values that are not read through an instance (list items,
    // keys of a curve), for loaders that walk the document themselves.
    // The value must be an object whose keys are all in `known`.
    static void ExpectObject(const Json& value, const std::string& origin, const std::string& entry,
                             std::initializer_list<std::string_view> known);
    // The value itself as a float: a number within float's range.
    static float NumberValue(const Json& value, const std::string& origin, const std::string& entry);
    // The value as a number from min to max.
    static double NumberIn(const Json& value, double min, double max, const std::string& origin,
                           const std::string& entry);
    // One field of an object checked by ExpectObject; the optional forms give
    // the fallback when the field is absent.
    static float OptionalFloat(const Json& object, std::string_view key, float fallback, const std::string& origin,
                               const std::string& entry);
    static float RequiredFloat(const Json& object, std::string_view key, const std::string& origin,
                               const std::string& entry);
    static int OptionalInt(const Json& object, std::string_view key, int fallback, const std::string& origin,
                           const std::string& entry);
    static bool OptionalBool(const Json& object, std::string_view key, bool fallback, const std::string& origin,
                             const std::string& entry);
    static std::string OptionalString(const Json& object, std::string_view key, std::string fallback,
                                      const std::string& origin, const std::string& entry);
    static std::string RequiredString(const Json& object, std::string_view key, const std::string& origin,
                                      const std::string& entry);

    // A reader of `object` that notes what is read (see CheckAllRead).
    JsonReader(const Json& object, std::string origin, std::string entry);
    // A reader of `object` whose keys must all be in `known`.
    JsonReader(const Json& object, std::string origin, std::string entry,
               std::initializer_list<std::string_view> known);

    const std::string& Origin() const { return state->origin; }
    const std::string& Entry() const { return state->entry; }
    // The entry path of one of this object's fields.
    std::string Name(std::string_view key) const { return Field(state->entry, key); }
    bool Has(std::string_view key) const;

    // Throws a LoadError about this object, or about one of its fields.
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

    // The raw value, for shapes the reads below do not cover; null when absent.
    const Json* Find(std::string_view key) const;
    const Json& Required(std::string_view key) const;

    // Required (throw when missing) and optional (fallback when missing) reads.
    float Float(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    double Double(std::string_view key) const;
    double Double(std::string_view key, double fallback) const;
    // A number from min to max.
    double Number(std::string_view key, double min, double max) const;
    double Number(std::string_view key, double fallback, double min, double max) const;
    int Int(std::string_view key) const;
    int Int(std::string_view key, int fallback) const;
    // A whole number from min to max.
    std::int64_t Integer(std::string_view key, std::int64_t min, std::int64_t max) const;
    std::int64_t Integer(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    std::string NonEmptyString(std::string_view key) const;
    // [x, y] or {"x": .., "y": ..}.
    Core::Vector2 Vector2(std::string_view key) const;
    Core::Vector2 Vector2(std::string_view key, Core::Vector2 fallback) const;
    // [r, g, b, a], each 0..1.
    Core::Color Colour(std::string_view key) const;
    // A name from the given table.
    template <class E>
    E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names) const;
    template <class E>
    E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names, E fallback) const;

    // A list of at most maxSize entries.
    const Json& Array(std::string_view key, std::size_t maxSize) const;
    // Nested objects, read the way this one is and checked along with it.
    JsonReader Object(std::string_view key) const;
    std::vector<JsonReader> Objects(std::string_view key) const;

    // Throws if a key of this object or of a nested one was never read.
    void CheckAllRead() const;

private:
    struct State {
        const Json* object = nullptr;
        std::string origin;
        std::string entry;
        bool tracked = false;
        std::vector<std::string> read;
        std::vector<std::shared_ptr<State>> children;
    };
    explicit JsonReader(std::shared_ptr<State> s) : state(std::move(s)) {}

    JsonReader Child(const Json& value, std::string entry) const;
    static void CheckState(const State& s);

    std::shared_ptr<State> state;
};

template <class E>
E JsonReader::Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names) const
{
    const std::string text = String(key);
    std::string known;
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    Fail(key, "unknown value \"" + text + "\" (known: " + known + ")");
}

template <class E>
E JsonReader::Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names, E fallback) const
{
    return Has(key) ? Enum(key, names) : fallback;
}

} // namespace Engine::Core
