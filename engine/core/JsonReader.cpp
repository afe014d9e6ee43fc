/*
 * Parses JSON under size and depth limits and reads typed fields out of it. Every problem goes to
 * the fail callback with the origin, the path of the field and a short text; the callback must not
 * return. ParseFile loads the bytes and hands them to ParseText, after which callers check an
 * object's keys with ExpectObject and read its fields. An absent optional field gives the
 * fallback, but a present one of the wrong type is an error.
 */
#include "engine/core/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>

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

const Json* Member(const Json& object, std::string_view key)
{
    // On a value that is not an object, find gives end(), so the field reads as missing;
    // ExpectObject is what reports the wrong type. The returned pointer refers into the document
    // and must not outlive it.
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The callback throws; should one ever return, stop rather than read on.
[[noreturn]] void Raise(JsonReaderBase::Fail fail, const std::string& origin, const std::string& entry,
                        const std::string& problem)
{
    fail(origin, entry, problem);
    std::abort();
}

} // namespace

Json JsonReaderBase::ParseFile(const std::string& path, Fail fail)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Raise(fail, path, "", "cannot be opened");
    }
    // The size is measured first, so an oversized file is refused before a buffer is allocated for
    // it.
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
        Raise(fail, path, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return ParseText(text, path, fail);
}

Json JsonReaderBase::ParseText(std::string_view text, const std::string& origin, Fail fail)
{
    // Checked here as well because text can arrive without passing through ParseFile.
    if (text.size() > MAX_FILE_BYTES) {
        Raise(fail, origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    bool tooDeep = false;
    // The parser callback sees the depth of every value; refusing deep input
    // keeps a hostile file from exhausting the stack later.
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        // Returning false makes the parser discard a value, not stop or fail. The flag is what
        // turns the cut-down result into an error after parsing.
        if (depth > MAX_DEPTH) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json result;
    try {
        result = Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::exception& e) {
        Raise(fail, origin, "", std::string("not valid JSON: ") + e.what());
    }
    // Text that is both malformed and too deep is reported as malformed, since the exception comes
    // first.
    if (tooDeep) {
        Raise(fail, origin, "", "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    return result;
}

void JsonReaderBase::ExpectObject(const Json& value, const std::string& origin, const std::string& entry,
                            std::initializer_list<std::string_view> known, Fail fail)
{
    if (!value.is_object()) {
        Raise(fail, origin, entry.empty() ? "(root)" : entry, "must be an object");
    }
    // Refusing unknown keys means a misspelled optional field is reported instead of silently
    // taking its fallback.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool ok = false;
        for (const std::string_view k : known) {
            if (it.key() == k) {
                ok = true;
                break;
            }
        }
        if (!ok) {
            Raise(fail, origin, Field(entry, it.key()), "unknown field");
        }
    }
}

float JsonReaderBase::Float(const Json& object, std::string_view key, float fallback, const std::string& origin,
                      const std::string& entry, Fail fail)
{
    const Json* v = Member(object, key);
    // Only an absent key takes the fallback; an explicit null goes on to Number and fails there.
    if (v == nullptr) {
        return fallback;
    }
    return Number(*v, origin, Field(entry, key), fail);
}

bool JsonReaderBase::FitsFloat(const Json& value)
{
    if (!value.is_number()) {
        return false;
    }
    const double number = value.get<double>();
    // 1e39 is a finite double but exceeds the float maximum of about 3.4e38, so it is refused
    // before the cast. Tiny values pass and may round to 0.
    return std::isfinite(number) && std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
}

float JsonReaderBase::Number(const Json& value, const std::string& origin, const std::string& entry, Fail fail)
{
    // FitsFloat also rejects non-numbers, but testing the type first gives them their own message.
    if (!value.is_number()) {
        Raise(fail, origin, entry, "must be a number");
    }
    if (!FitsFloat(value)) {
        Raise(fail, origin, entry, "is out of range");
    }
    return static_cast<float>(value.get<double>());
}

float JsonReaderBase::RequiredFloat(const Json& object, std::string_view key, const std::string& origin,
                              const std::string& entry, Fail fail)
{
    // The key is known to exist after this, so the 0 passed to Float below is never returned.
    if (Member(object, key) == nullptr) {
        Raise(fail, origin, Field(entry, key), "is missing");
    }
    return Float(object, key, 0.0f, origin, entry, fail);
}

int JsonReaderBase::Int(const Json& object, std::string_view key, int fallback, const std::string& origin,
                  const std::string& entry, Fail fail)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    // The test is on how the number is written: 3 passes, while 3.0 is stored as floating point
    // and is refused.
    if (!v->is_number_integer()) {
        Raise(fail, origin, Field(entry, key), "must be a whole number");
    }
    // Unsigned values are compared as unsigned, because one above the int64 range would turn
    // negative if read as signed. So 3000000000 fails against 2147483647, while -5 takes the
    // signed branch and passes.
    const bool fits = v->is_number_unsigned()
                          ? v->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                          : v->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                v->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Raise(fail, origin, Field(entry, key), "is out of range");
    }
    return v->get<int>();
}

bool JsonReaderBase::Bool(const Json& object, std::string_view key, bool fallback, const std::string& origin,
                    const std::string& entry, Fail fail)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    // Numbers are not converted, so 0 and 1 are refused.
    if (!v->is_boolean()) {
        Raise(fail, origin, Field(entry, key), "must be true or false");
    }
    return v->get<bool>();
}

std::string JsonReaderBase::String(const Json& object, std::string_view key, std::string fallback,
                             const std::string& origin, const std::string& entry, Fail fail)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    // A number is not turned into text; 12 fails where "12" passes.
    if (!v->is_string()) {
        Raise(fail, origin, Field(entry, key), "must be text");
    }
    return v->get<std::string>();
}

std::string JsonReaderBase::RequiredString(const Json& object, std::string_view key, const std::string& origin,
                                     const std::string& entry, Fail fail)
{
    // Only absence is an error here; an empty string counts as present.
    if (Member(object, key) == nullptr) {
        Raise(fail, origin, Field(entry, key), "is missing");
    }
    return String(object, key, {}, origin, entry, fail);
}

std::string JsonReaderBase::Field(const std::string& entry, std::string_view key)
{
    // Entry "items[2]" and key "name" give "items[2].name"; at the root the key stands alone.
    return entry.empty() ? std::string(key) : entry + "." + std::string(key);
}

std::string JsonReaderBase::Index(const std::string& entry, std::size_t index)
{
    // Indexes are shown from zero, so the first element of "items" is "items[0]".
    return entry + "[" + std::to_string(index) + "]";
}

// For entries found by name rather than position: "layers" and "sky" give layers["sky"].
std::string JsonReaderBase::Named(const std::string& entry, std::string_view name) { return entry + "[" + Quoted(name) + "]"; }

} // namespace Engine::Core
