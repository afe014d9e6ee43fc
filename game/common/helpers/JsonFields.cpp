/*
 * Turns a JSON file into checked values. ParseFile reads the bytes and hands them to Parse, which
 * checks size, then nesting, then syntax. A JsonFields built on a parsed object rejects unknown
 * keys at once, while its getters find each value through Required and check it only when asked.
 * The reader keeps a reference to the object, so the parsed Json must outlive the reader and any
 * reference it returns.
 */
#include "game/common/helpers/JsonFields.h"

#include "game/common/helpers/ContentError.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Fernhollow::Extensions {

namespace {

// nlohmann's parser recurses; a hostile file must not be able to blow the stack.
void CheckDepth(std::string_view text, const std::string& origin)
{
    // Brackets inside strings are not nesting, so quotes and backslash escapes are tracked:
    // ["a\"["] reaches depth 1, not 2, because the escaped quote does not end the string.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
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
            if (++depth > JsonFields::MAX_DEPTH) {
                throw ContentError(origin, "", "nested deeper than " + std::to_string(JsonFields::MAX_DEPTH) +
                                                   " levels");
            }
        } else if (c == ']' || c == '}') {
            // Pairs are not matched here, and a stray closer can take the count below zero; the
            // parser rejects such text at that point.
            --depth;
        }
    }
}

// Stream formatting keeps messages short: 0.01 prints as "0.01", where std::to_string would give
// "0.010000".
std::string Describe(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

JsonFields::Json JsonFields::ParseFile(const std::filesystem::path& file)
{
    const std::string origin = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(origin, "", "cannot be opened");
    }
    std::string text;
    char buffer[8192];
    // The last read usually comes up short and fails the stream, yet its bytes still count: a
    // 10000-byte file arrives as 8192 and then 1808. The next read gets nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each chunk, so an oversized file is dropped at most one buffer past the
        // limit instead of being read whole.
        if (text.size() > MAX_FILE_BYTES) {
            throw ContentError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
        }
    }
    return Parse(text, origin);
}

JsonFields::Json JsonFields::Parse(std::string_view text, const std::string& origin)
{
    // Repeated for callers that pass text directly without going through ParseFile.
    if (text.size() > MAX_FILE_BYTES) {
        throw ContentError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    CheckDepth(text, origin);
    // With exceptions turned off, the parser returns a discarded value on bad syntax, which is
    // turned into a ContentError below.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        throw ContentError(origin, "", "is not valid JSON");
    }
    return json;
}

JsonFields::JsonFields(const Json& object_, const std::string& origin_, std::string path_,
                       std::initializer_list<std::string_view> known)
    : object(object_), origin(origin_), path(std::move(path_))
{
    if (!object.is_object()) {
        throw ContentError(origin, path.empty() ? std::string("(root)") : path, "must be an object");
    }
    // Only surplus keys are caught here; a known key that is absent fails later, when a getter
    // asks for it.
    for (const auto& item : object.items()) {
        if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
            Fail(item.key(), "unknown field");
        }
    }
}

// Builds the dotted path used in messages: path "a" and key "b" give "a.b", and at the root the
// key stands alone.
std::string JsonFields::Name(std::string_view key) const
{
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

void JsonFields::Fail(std::string_view key, const std::string& problem) const
{
    throw ContentError(origin, Name(key), problem);
}

const JsonFields::Json& JsonFields::Required(std::string_view key) const
{
    // A key holding null counts as present; the getter's type check then refuses it.
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(key, "missing");
    }
    return *it;
}

std::string JsonFields::Text(std::string_view key) const
{
    const Json& v = Required(key);
    if (!v.is_string()) {
        Fail(key, "must be text");
    }
    return v.get<std::string>();
}

std::string JsonFields::NonEmptyText(std::string_view key) const
{
    std::string text = Text(key);
    if (text.empty()) {
        Fail(key, "must not be empty");
    }
    return text;
}

bool JsonFields::Bool(std::string_view key) const
{
    const Json& v = Required(key);
    if (!v.is_boolean()) {
        Fail(key, "must be true or false");
    }
    return v.get<bool>();
}

float JsonFields::Number(std::string_view key, double min, double max) const
{
    const Json& v = Required(key);
    if (!v.is_number()) {
        Fail(key, "must be a number");
    }
    const double d = v.get<double>();
    // The range is tested on the double, before narrowing to float can round a value onto a limit.
    // Both ends are allowed.
    if (!std::isfinite(d) || d < min || d > max) {
        Fail(key, Describe(d) + " is outside " + Describe(min) + " .. " + Describe(max));
    }
    return static_cast<float>(d);
}

std::int32_t JsonFields::Integer(std::string_view key, std::int64_t min, std::int64_t max) const
{
    const Json& v = Required(key);
    if (!v.is_number_integer()) {
        Fail(key, "must be a whole number");
    }
    // A large unsigned value would wrap to a negative when read as signed. It becomes max + 1
    // instead, so with max 10 the value 18446744073709551615 turns into 11 and fails the range
    // check. This needs max below the largest int64.
    const std::int64_t i = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                               ? max + 1
                               : v.get<std::int64_t>();
    if (i < min || i > max) {
        Fail(key, "outside " + std::to_string(min) + " .. " + std::to_string(max));
    }
    // The caller's limits must fit in 32 bits for this cast to keep the value.
    return static_cast<std::int32_t>(i);
}

Engine::Core::Color JsonFields::Colour(std::string_view key) const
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
            // For [1, 0.5, 0, 2] the message names channel 3, counting from zero.
            Fail(key, "channel " + std::to_string(i) + " is " + Describe(d) + ", outside 0 .. 1");
        }
        c[i] = static_cast<float>(d);
    }
    return {c[0], c[1], c[2], c[3]};
}

const JsonFields::Json& JsonFields::Array(std::string_view key, std::size_t maxSize) const
{
    const Json& v = Required(key);
    if (!v.is_array()) {
        Fail(key, "must be a list");
    }
    // An empty list passes; a caller that needs entries must check for that itself.
    if (v.size() > maxSize) {
        Fail(key, "has more than " + std::to_string(maxSize) + " entries");
    }
    return v;
}

const JsonFields::Json& JsonFields::Object(std::string_view key) const
{
    const Json& v = Required(key);
    if (!v.is_object()) {
        Fail(key, "must be an object");
    }
    return v;
}

} // namespace Fernhollow::Extensions
