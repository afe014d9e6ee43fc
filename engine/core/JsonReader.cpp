/*
 * Turns JSON text into checked C++ values, raising a LoadError with the origin and entry path when
 * a check fails. Text passes through Parse, which applies the size and depth limits, and the
 * document is then read by the static helpers or through a reader instance. Typed instance reads
 * go through Required and Find, then a value check. Copies of a reader share one State, and nested
 * readers hang theirs under the parent's, so CheckAllRead on the outermost reader covers the tree.
 * Call it after the last read, and keep the document alive as long as its readers, which hold
 * plain pointers into it.
 */
#include "engine/core/JsonReader.h"

#include "engine/core/LoadError.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace Engine::Core {

using Json = nlohmann::json;

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + s + "\"".
std::string Quoted(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back('"');
    out.append(s);
    out.push_back('"');
    return out;
}

// Stream formatting keeps messages short: 0.5 gives "0.5", where std::to_string would give
// "0.500000". Six significant digits are kept, so 1234567 shows as 1.23457e+06.
std::string Describe(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// Null means the key is absent. A key written with an explicit null still gives a pointer, so the
// optional reads refuse it as the wrong type and do not use their fallback. The pointer aims into
// the document and lives no longer than it does.
const Json* Member(const Json& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// A template because nlohmann's sorted and ordered documents are different types that need the
// same limits and the same error translation.
template <class Document>
Document Parse(std::string_view text, const std::string& origin, std::size_t maxBytes)
{
    if (text.size() > maxBytes) {
        throw LoadError(origin, "", TooLarge(maxBytes));
    }
    // The parser callback sees the depth of every value; stopping at the
    // first value too deep keeps a hostile file from exhausting the stack
    // of whatever walks the document later.
    struct TooDeep {};
    const typename Document::parser_callback_t limit = [](int depth, typename Document::parse_event_t, Document&) {
        // The root is at depth 0 and its members at depth 1, so a value inside 32 nested
        // containers still passes and one inside 33 is refused.
        if (depth > JsonReader::MAX_DEPTH) {
            throw TooDeep{};
        }
        // Returning false would make the parser silently drop the value.
        return true;
    };
    Document result;
    try {
        result = Document::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        throw LoadError(origin, "", "nested deeper than " + std::to_string(JsonReader::MAX_DEPTH) + " levels");
    } catch (const typename Document::exception& e) {
        // Not only syntax: a number beyond a double (1e400) is an out_of_range.
        throw LoadError(origin, "", std::string("not valid JSON: ") + e.what());
    }
    return result;
}

// Answers false for a non-number, so callers can use it as a type check too. The limit is compared
// as a double, before narrowing: 1e39 is finite as a double but beyond float's range of about
// 3.4e38, so it is refused.
template <class Document>
bool Fits(const Document& value)
{
    if (!value.is_number()) {
        return false;
    }
    const double number = value.template get<double>();
    return std::isfinite(number) && std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The type is tested first so that a wrong one is reported with file and field, not as the
// library's own type_error. The other value helpers here do the same.
double FiniteValue(const Json& value, const std::string& origin, const std::string& entry)
{
    if (!value.is_number()) {
        throw LoadError(origin, entry, "must be a number");
    }
    const double d = value.get<double>();
    if (!std::isfinite(d)) {
        throw LoadError(origin, entry, "is out of range");
    }
    return d;
}

std::int64_t IntegerValue(const Json& value, std::int64_t min, std::int64_t max, const std::string& origin,
                          const std::string& entry)
{
    // True for signed and unsigned storage but not for floating point, so 5 passes and 5.0 is
    // refused.
    if (!value.is_number_integer()) {
        throw LoadError(origin, entry, "must be a whole number");
    }
    // An unsigned value beyond int64 would read as negative.
    const bool aboveAll = value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // The clamped value is a placeholder, as aboveAll alone already forces the refusal below.
    // Without that flag, 9223372036854775808 would convert to the lowest int64 and pass when min
    // is that low.
    const std::int64_t n = aboveAll ? std::numeric_limits<std::int64_t>::max() : value.get<std::int64_t>();
    if (aboveAll || n < min || n > max) {
        throw LoadError(origin, entry, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    return n;
}

int IntValue(const Json& value, const std::string& origin, const std::string& entry)
{
    if (!value.is_number_integer()) {
        throw LoadError(origin, entry, "must be a whole number");
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so the
    // comparison follows the storage. 2147483648 fails in the first branch and -2147483648 passes
    // in the second. Comparing before the final get<int> matters, since that conversion does not
    // check the range.
    const bool fits = value.is_number_unsigned()
        ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
        : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        throw LoadError(origin, entry, "is out of range");
    }
    return value.get<int>();
}

bool BoolValue(const Json& value, const std::string& origin, const std::string& entry)
{
    if (!value.is_boolean()) {
        throw LoadError(origin, entry, "must be true or false");
    }
    return value.get<bool>();
}

std::string StringValue(const Json& value, const std::string& origin, const std::string& entry)
{
    if (!value.is_string()) {
        throw LoadError(origin, entry, "must be text");
    }
    return value.get<std::string>();
}

} // namespace

// Whole documents

std::string JsonReader::ReadText(const std::filesystem::path& path, std::size_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw LoadError(path.string(), "", "cannot be opened");
    }
    std::string text;
    char buffer[8192];
    // The last read usually comes up short and sets the fail state, yet gcount still tells how
    // many bytes arrived, so that tail is appended too. The next round reads nothing and ends the
    // loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each block, so an oversized file is given up at most one buffer past the
        // limit instead of being loaded whole.
        if (text.size() > maxBytes) {
            throw LoadError(path.string(), "", TooLarge(maxBytes));
        }
    }
    return text;
}

Json JsonReader::ParseFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    return ParseText(ReadText(path, maxBytes), path.string(), maxBytes);
}

Json JsonReader::ParseText(std::string_view text, const std::string& origin, std::size_t maxBytes)
{
    return Parse<Json>(text, origin, maxBytes);
}

nlohmann::ordered_json JsonReader::ParseOrderedText(std::string_view text, const std::string& origin,
                                                    std::size_t maxBytes)
{
    return Parse<nlohmann::ordered_json>(text, origin, maxBytes);
}

// An empty entry stands for the root object, whose fields get no leading dot: "waves" at the root,
// "stage.waves" inside "stage".
std::string JsonReader::Field(const std::string& entry, std::string_view key)
{
    return entry.empty() ? std::string(key) : entry + "." + std::string(key);
}

std::string JsonReader::Index(const std::string& entry, std::size_t index)
{
    return entry + "[" + std::to_string(index) + "]";
}

std::string JsonReader::Named(const std::string& entry, std::string_view name)
{
    return entry + "[" + Quoted(name) + "]";
}

bool JsonReader::FitsFloat(const Json& value) { return Fits(value); }

bool JsonReader::FitsFloat(const nlohmann::ordered_json& value) { return Fits(value); }

// Values walked by the caller

void JsonReader::ExpectObject(const Json& value, const std::string& origin, const std::string& entry,
                              std::initializer_list<std::string_view> known)
{
    if (!value.is_object()) {
        throw LoadError(origin, entry.empty() ? "(root)" : entry, "must be an object");
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        // An empty `known` list therefore accepts nothing but an empty object.
        if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
            throw LoadError(origin, Field(entry, it.key()), "unknown field");
        }
    }
}

float JsonReader::NumberValue(const Json& value, const std::string& origin, const std::string& entry)
{
    if (!value.is_number()) {
        throw LoadError(origin, entry, "must be a number");
    }
    // Runs after the type test because FitsFloat is false for non-numbers as well, which would
    // otherwise be reported as out of range.
    if (!FitsFloat(value)) {
        throw LoadError(origin, entry, "is out of range");
    }
    return static_cast<float>(value.get<double>());
}

double JsonReader::NumberIn(const Json& value, double min, double max, const std::string& origin,
                            const std::string& entry)
{
    if (!value.is_number()) {
        throw LoadError(origin, entry, "must be a number");
    }
    const double d = value.get<double>();
    // Both bounds are included. NaN compares false with either bound, so the finiteness test is
    // what stops it.
    if (!std::isfinite(d) || d < min || d > max) {
        throw LoadError(origin, entry,
                        "must be between " + Describe(min) + " and " + Describe(max) + ", not " + Describe(d));
    }
    return d;
}

float JsonReader::OptionalFloat(const Json& object, std::string_view key, float fallback, const std::string& origin,
                                const std::string& entry)
{
    const Json* v = Member(object, key);
    return v == nullptr ? fallback : NumberValue(*v, origin, Field(entry, key));
}

float JsonReader::RequiredFloat(const Json& object, std::string_view key, const std::string& origin,
                                const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        throw LoadError(origin, Field(entry, key), "is missing");
    }
    return NumberValue(*v, origin, Field(entry, key));
}

int JsonReader::OptionalInt(const Json& object, std::string_view key, int fallback, const std::string& origin,
                            const std::string& entry)
{
    const Json* v = Member(object, key);
    return v == nullptr ? fallback : IntValue(*v, origin, Field(entry, key));
}

bool JsonReader::OptionalBool(const Json& object, std::string_view key, bool fallback, const std::string& origin,
                              const std::string& entry)
{
    const Json* v = Member(object, key);
    return v == nullptr ? fallback : BoolValue(*v, origin, Field(entry, key));
}

std::string JsonReader::OptionalString(const Json& object, std::string_view key, std::string fallback,
                                       const std::string& origin, const std::string& entry)
{
    const Json* v = Member(object, key);
    return v == nullptr ? fallback : StringValue(*v, origin, Field(entry, key));
}

std::string JsonReader::RequiredString(const Json& object, std::string_view key, const std::string& origin,
                                       const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        throw LoadError(origin, Field(entry, key), "is missing");
    }
    return StringValue(*v, origin, Field(entry, key));
}

// One object

JsonReader::JsonReader(const Json& object, std::string origin, std::string entry) : state(std::make_shared<State>())
{
    state->object = &object;
    state->origin = std::move(origin);
    state->entry = std::move(entry);
    state->tracked = true;
    if (!object.is_object()) {
        throw LoadError(state->origin, state->entry.empty() ? "(root)" : state->entry, "must be an object");
    }
}

// `tracked` stays false, as the keys are settled here and need no later check. Readers made from
// this one through Object or Objects are still tracked, so their unknown keys show up when
// CheckAllRead is called.
JsonReader::JsonReader(const Json& object, std::string origin, std::string entry,
                       std::initializer_list<std::string_view> known)
    : state(std::make_shared<State>())
{
    state->object = &object;
    state->origin = std::move(origin);
    state->entry = std::move(entry);
    ExpectObject(object, state->origin, state->entry, known);
}

void JsonReader::Fail(const std::string& problem) const { throw LoadError(state->origin, state->entry, problem); }

void JsonReader::Fail(std::string_view key, const std::string& problem) const
{
    throw LoadError(state->origin, Name(key), problem);
}

// Does not count as reading the key. A field that is tested here but never fetched is still
// refused by CheckAllRead in a tracked reader.
bool JsonReader::Has(std::string_view key) const { return state->object->contains(key); }

// The one place where keys are noted as read, so typed reads must come through here to satisfy
// CheckAllRead. The note covers this key alone: keys inside a raw object returned from here are
// not checked by anyone but the caller. The method can be const because the notes live in the
// shared State, not in the reader itself.
const Json* JsonReader::Find(std::string_view key) const
{
    const Json* value = Member(*state->object, key);
    if (value != nullptr && state->tracked &&
        std::find(state->read.begin(), state->read.end(), key) == state->read.end()) {
        state->read.emplace_back(key);
    }
    return value;
}

const Json& JsonReader::Required(std::string_view key) const
{
    const Json* value = Find(key);
    if (value == nullptr) {
        Fail(key, "is missing");
    }
    return *value;
}

float JsonReader::Float(std::string_view key) const { return NumberValue(Required(key), Origin(), Name(key)); }

// The fallback serves an absent key alone; a present value of the wrong type or range still
// throws. The other optional reads follow the same pattern.
float JsonReader::Float(std::string_view key, float fallback) const { return Has(key) ? Float(key) : fallback; }

double JsonReader::Double(std::string_view key) const { return FiniteValue(Required(key), Origin(), Name(key)); }

double JsonReader::Double(std::string_view key, double fallback) const { return Has(key) ? Double(key) : fallback; }

double JsonReader::Number(std::string_view key, double min, double max) const
{
    return NumberIn(Required(key), min, max, Origin(), Name(key));
}

// The fallback is returned as given, without a check against min and max. The same holds for the
// optional Integer.
double JsonReader::Number(std::string_view key, double fallback, double min, double max) const
{
    return Has(key) ? Number(key, min, max) : fallback;
}

int JsonReader::Int(std::string_view key) const { return IntValue(Required(key), Origin(), Name(key)); }

int JsonReader::Int(std::string_view key, int fallback) const { return Has(key) ? Int(key) : fallback; }

std::int64_t JsonReader::Integer(std::string_view key, std::int64_t min, std::int64_t max) const
{
    return IntegerValue(Required(key), min, max, Origin(), Name(key));
}

std::int64_t JsonReader::Integer(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) const
{
    return Has(key) ? Integer(key, min, max) : fallback;
}

bool JsonReader::Bool(std::string_view key) const { return BoolValue(Required(key), Origin(), Name(key)); }

bool JsonReader::Bool(std::string_view key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }

std::string JsonReader::String(std::string_view key) const { return StringValue(Required(key), Origin(), Name(key)); }

std::string JsonReader::String(std::string_view key, std::string fallback) const
{
    return Has(key) ? String(key) : fallback;
}

std::string JsonReader::NonEmptyString(std::string_view key) const
{
    std::string text = String(key);
    if (text.empty()) {
        Fail(key, "must not be empty");
    }
    return text;
}

Core::Vector2 JsonReader::Vector2(std::string_view key) const
{
    const Json& value = Required(key);
    // The size test comes before the indexing, so value[1] is never reached on a shorter list.
    if (value.is_array() && value.size() == 2 && FitsFloat(value[0]) && FitsFloat(value[1])) {
        return {static_cast<float>(value[0].get<double>()), static_cast<float>(value[1].get<double>())};
    }
    // Exactly two members are required because this raw object is not tracked: {"x": 1, "y": 2,
    // "z": 3} fails here, where CheckAllRead would miss the extra key. The contains tests must
    // precede the indexing, since operator[] on a const object requires the key to exist.
    if (value.is_object() && value.size() == 2 && value.contains("x") && value.contains("y") && FitsFloat(value["x"]) &&
        FitsFloat(value["y"])) {
        return {static_cast<float>(value["x"].get<double>()), static_cast<float>(value["y"].get<double>())};
    }
    Fail(key, "must be [x, y] or {\"x\": .., \"y\": ..} with numbers in a float's range");
}

Core::Vector2 JsonReader::Vector2(std::string_view key, Core::Vector2 fallback) const
{
    return Has(key) ? Vector2(key) : fallback;
}

Core::Color JsonReader::Colour(std::string_view key) const
{
    const Json& v = Required(key);
    if (!v.is_array() || v.size() != 4 ||
        !std::all_of(v.begin(), v.end(), [](const Json& c) { return c.is_number(); })) {
        Fail(key, "must be a colour [r, g, b, a]");
    }
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const double d = v[i].get<double>();
        if (!std::isfinite(d) || d < 0.0 || d > 1.0) {
            // Channels count from 0, so [1, 0.5, 2, 1] reports channel 2.
            Fail(key, "channel " + std::to_string(i) + " is " + Describe(d) + ", outside 0 .. 1");
        }
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

// A list of exactly maxSize entries passes. Entries come back raw, so unknown keys in them are for
// the caller to refuse, for instance with ExpectObject.
const Json& JsonReader::Array(std::string_view key, std::size_t maxSize) const
{
    const Json& v = Required(key);
    if (!v.is_array()) {
        Fail(key, "must be a list");
    }
    if (v.size() > maxSize) {
        Fail(key, "has more than " + std::to_string(maxSize) + " entries");
    }
    return v;
}

// The caller must have checked that `value` is an object, because CheckState asks for its keys.
JsonReader JsonReader::Child(const Json& value, std::string entry) const
{
    auto child = std::make_shared<State>();
    child->object = &value;
    child->origin = state->origin;
    child->entry = std::move(entry);
    child->tracked = true;
    // The parent keeps the child's state alive, so it is still checked after the returned reader
    // is gone. Opening the same object twice makes two states with separate notes, and each must
    // then have read all the keys.
    state->children.push_back(child);
    return JsonReader(child);
}

JsonReader JsonReader::Object(std::string_view key) const
{
    const Json& value = Required(key);
    if (!value.is_object()) {
        Fail(key, "must be an object");
    }
    return Child(value, Name(key));
}

std::vector<JsonReader> JsonReader::Objects(std::string_view key) const
{
    const Json& value = Required(key);
    if (!value.is_array()) {
        Fail(key, "must be a list");
    }
    std::vector<JsonReader> result;
    result.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Inside "stage", the third item of "waves" gets the entry "stage.waves[2]", and errors in
        // its fields extend that path.
        const std::string entry = Index(Name(key), i);
        if (!value[i].is_object()) {
            throw LoadError(state->origin, entry, "must be an object");
        }
        result.push_back(Child(value[i], entry));
    }
    return result;
}

// Parents are checked before their children, and the first unread key throws. An untracked state
// skips its own keys but still passes the check on to its children.
void JsonReader::CheckState(const State& s)
{
    if (s.tracked) {
        for (auto it = s.object->begin(); it != s.object->end(); ++it) {
            if (std::find(s.read.begin(), s.read.end(), it.key()) == s.read.end()) {
                throw LoadError(s.origin, Field(s.entry, it.key()), "unknown field");
            }
        }
    }
    for (const auto& child : s.children) {
        CheckState(*child);
    }
}

void JsonReader::CheckAllRead() const { CheckState(*state); }

} // namespace Engine::Core
