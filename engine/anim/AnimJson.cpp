/*
 * Turns JSON text into a parsed tree and reads typed values out of it, throwing AnimLoadError as
 * soon as something does not fit. A loader parses first, then checks an object's keys with
 * ExpectObject, then reads its fields one at a time. Optional reads return the fallback only when
 * the key is absent; a present value of the wrong type, null included, is an error. The `origin`
 * and `entry` strings serve only the error messages, and the path helpers at the end extend
 * `entry` as a loader goes deeper. No state is kept between calls.
 */
#include "engine/anim/AnimJson.h"

#include "engine/anim/AnimLoadError.h"

#include <fstream>

namespace Engine::Anim {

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

// Returns null when the key is absent, and also when `object` is not a JSON object, since find()
// then yields end(). The pointer leads into `object`, so it is good only while that value lives
// unchanged.
const Json* Member(const Json& object, std::string_view key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

Json AnimJson::ParseFile(const std::string& path)
{
    // Binary mode keeps the byte count from the seek below equal to what read() delivers, with no
    // newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw AnimLoadError(path, "", "cannot be opened");
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    // The size is checked before the buffer is allocated. tellg() gives -1 on failure, which ends
    // in this same error.
    if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
        throw AnimLoadError(path, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return ParseText(text, path);
}

Json AnimJson::ParseText(std::string_view text, const std::string& origin)
{
    // Repeated here because text can arrive without going through ParseFile.
    if (text.size() > MAX_FILE_BYTES) {
        throw AnimLoadError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    bool tooDeep = false;
    // The parser callback sees the depth of every value; refusing deep input
    // keeps a hostile file from exhausting the stack later.
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_DEPTH) {
            tooDeep = true;
        }
        // Returning false makes the parser drop the value but read on, so one value that is too
        // deep causes everything after it to be dropped as well. The flag is what tells this apart
        // from a normal result once parsing ends.
        return !tooDeep;
    };
    Json result;
    try {
        result = Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::exception& e) {
        throw AnimLoadError(origin, "", std::string("not valid JSON: ") + e.what());
    }
    if (tooDeep) {
        throw AnimLoadError(origin, "", "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    return result;
}

void AnimJson::ExpectObject(const Json& value, const std::string& origin, const std::string& entry,
                            std::initializer_list<std::string_view> known)
{
    if (!value.is_object()) {
        throw AnimLoadError(origin, entry.empty() ? "(root)" : entry, "must be an object");
    }
    // Refusing unknown keys catches a misspelt optional field, which would otherwise quietly take
    // its fallback.
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool ok = false;
        for (const std::string_view k : known) {
            if (it.key() == k) {
                ok = true;
                break;
            }
        }
        if (!ok) {
            throw AnimLoadError(origin, Field(entry, it.key()), "unknown field");
        }
    }
}

float AnimJson::Float(const Json& object, std::string_view key, float fallback, const std::string& origin,
                      const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    // Whole numbers pass too, so 1 reads as 1.0f.
    if (!v->is_number()) {
        throw AnimLoadError(origin, Field(entry, key), "must be a number");
    }
    return v->get<float>();
}

float AnimJson::RequiredFloat(const Json& object, std::string_view key, const std::string& origin,
                              const std::string& entry)
{
    if (Member(object, key) == nullptr) {
        throw AnimLoadError(origin, Field(entry, key), "is missing");
    }
    // The key is known to exist by now, so the 0.0f is never returned; the call is there for its
    // type check.
    return Float(object, key, 0.0f, origin, entry);
}

int AnimJson::Int(const Json& object, std::string_view key, int fallback, const std::string& origin,
                  const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    // Goes by how the number is written: 3 passes, 3.0 is refused.
    if (!v->is_number_integer()) {
        throw AnimLoadError(origin, Field(entry, key), "must be a whole number");
    }
    return v->get<int>();
}

bool AnimJson::Bool(const Json& object, std::string_view key, bool fallback, const std::string& origin,
                    const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        throw AnimLoadError(origin, Field(entry, key), "must be true or false");
    }
    return v->get<bool>();
}

std::string AnimJson::String(const Json& object, std::string_view key, std::string fallback,
                             const std::string& origin, const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        throw AnimLoadError(origin, Field(entry, key), "must be text");
    }
    return v->get<std::string>();
}

std::string AnimJson::RequiredString(const Json& object, std::string_view key, const std::string& origin,
                                     const std::string& entry)
{
    if (Member(object, key) == nullptr) {
        throw AnimLoadError(origin, Field(entry, key), "is missing");
    }
    return String(object, key, {}, origin, entry);
}

std::string AnimJson::Field(const std::string& entry, std::string_view key)
{
    // Entry "events[2]" with key "time" gives "events[2].time"; at the root the key stands alone.
    return entry.empty() ? std::string(key) : entry + "." + std::string(key);
}

std::string AnimJson::Index(const std::string& entry, std::size_t index)
{
    return entry + "[" + std::to_string(index) + "]";
}

// For map entries, where a name says more than a position: curves["position.x"].
std::string AnimJson::Named(const std::string& entry, std::string_view name) { return entry + "[" + Quoted(name) + "]"; }

} // namespace Engine::Anim
