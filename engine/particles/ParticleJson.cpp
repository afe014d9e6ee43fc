#include "engine/particles/ParticleJson.h"

#include "engine/particles/ParticleLoadError.h"

#include <fstream>

namespace Engine::Particles {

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
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

} // namespace

Json ParticleJson::ParseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ParticleLoadError(path, "", "cannot be opened");
    }
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    if (size < 0 || static_cast<std::size_t>(size) > MAX_FILE_BYTES) {
        throw ParticleLoadError(path, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    return ParseText(text, path);
}

Json ParticleJson::ParseText(std::string_view text, const std::string& origin)
{
    if (text.size() > MAX_FILE_BYTES) {
        throw ParticleLoadError(origin, "", "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes");
    }
    bool tooDeep = false;
    // The parser callback sees the depth of every value; refusing deep input
    // keeps a hostile file from exhausting the stack later.
    const Json::parser_callback_t limit = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_DEPTH) {
            tooDeep = true;
        }
        return !tooDeep;
    };
    Json result;
    try {
        result = Json::parse(text.begin(), text.end(), limit);
    } catch (const Json::exception& e) {
        throw ParticleLoadError(origin, "", std::string("not valid JSON: ") + e.what());
    }
    if (tooDeep) {
        throw ParticleLoadError(origin, "", "nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    return result;
}

void ParticleJson::ExpectObject(const Json& value, const std::string& origin, const std::string& entry,
                            std::initializer_list<std::string_view> known)
{
    if (!value.is_object()) {
        throw ParticleLoadError(origin, entry.empty() ? "(root)" : entry, "must be an object");
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        bool ok = false;
        for (const std::string_view k : known) {
            if (it.key() == k) {
                ok = true;
                break;
            }
        }
        if (!ok) {
            throw ParticleLoadError(origin, Field(entry, it.key()), "unknown field");
        }
    }
}

float ParticleJson::Float(const Json& object, std::string_view key, float fallback, const std::string& origin,
                      const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        throw ParticleLoadError(origin, Field(entry, key), "must be a number");
    }
    return v->get<float>();
}

float ParticleJson::RequiredFloat(const Json& object, std::string_view key, const std::string& origin,
                              const std::string& entry)
{
    if (Member(object, key) == nullptr) {
        throw ParticleLoadError(origin, Field(entry, key), "is missing");
    }
    return Float(object, key, 0.0f, origin, entry);
}

int ParticleJson::Int(const Json& object, std::string_view key, int fallback, const std::string& origin,
                  const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number_integer()) {
        throw ParticleLoadError(origin, Field(entry, key), "must be a whole number");
    }
    return v->get<int>();
}

bool ParticleJson::Bool(const Json& object, std::string_view key, bool fallback, const std::string& origin,
                    const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        throw ParticleLoadError(origin, Field(entry, key), "must be true or false");
    }
    return v->get<bool>();
}

std::string ParticleJson::String(const Json& object, std::string_view key, std::string fallback,
                             const std::string& origin, const std::string& entry)
{
    const Json* v = Member(object, key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        throw ParticleLoadError(origin, Field(entry, key), "must be text");
    }
    return v->get<std::string>();
}

std::string ParticleJson::RequiredString(const Json& object, std::string_view key, const std::string& origin,
                                     const std::string& entry)
{
    if (Member(object, key) == nullptr) {
        throw ParticleLoadError(origin, Field(entry, key), "is missing");
    }
    return String(object, key, {}, origin, entry);
}

Core::Color ParticleJson::Color(const Json& v, const std::string& origin, const std::string& entry)
{
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        const bool shortForm = text.size() == 7;
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
            std::uint32_t hex = 0;
            bool ok = true;
            for (std::size_t i = 1; i < text.size(); ++i) {
                const char c = text[i];
                const int digit = (c >= '0' && c <= '9')   ? c - '0'
                                  : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                                  : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                           : -1;
                ok = ok && digit >= 0;
                hex = (hex << 4) | static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
            }
            if (ok) {
                return Core::Color::FromHex(hex, !shortForm);
            }
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ok = ok && v[i].is_number();
            c[i] = ok ? v[i].get<float>() : 0.0f;
        }
        if (ok) {
            return {c[0], c[1], c[2], c[3]};
        }
    }
    throw ParticleLoadError(origin, entry, "a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1");
}

Core::Vector2 ParticleJson::Vector(const Json& v, const std::string& origin, const std::string& entry)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw ParticleLoadError(origin, entry, "must be [x, y]");
    }
    return {v[0].get<float>(), v[1].get<float>()};
}

std::string ParticleJson::Field(const std::string& entry, std::string_view key)
{
    return entry.empty() ? std::string(key) : entry + "." + std::string(key);
}

std::string ParticleJson::Index(const std::string& entry, std::size_t index)
{
    return entry + "[" + std::to_string(index) + "]";
}

std::string ParticleJson::Named(const std::string& entry, std::string_view name) { return entry + "[" + Quoted(name) + "]"; }

} // namespace Engine::Particles
