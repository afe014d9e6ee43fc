/*
 * Converts JSON values into colours and two-component vectors for the other particle loaders. A
 * value of the wrong shape throws a Core::LoadError with the caller's origin and entry, so no
 * half-read result is returned.
 */
#include "engine/particles/ParticleJson.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"

#include <cstdint>

namespace Engine::Particles {

using Json = nlohmann::json;

// Each accepted form returns from its own branch; whatever is left over, bad digits included,
// falls through to the one throw at the end.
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
                const int digit = (c >= '0' && c <= '9') ? c - '0'
                    : (c >= 'a' && c <= 'f')             ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')             ? c - 'A' + 10
                                                         : -1;
                ok = ok && digit >= 0;
                // Each digit moves the earlier ones up four bits, so "#ff8000" becomes 0xff8000
                // and eight digits exactly fill the 32 bits. A bad digit is stored as 0 and
                // remembered in ok.
                hex = (hex << 4) | static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
            }
            if (ok) {
                return Core::Color::FromHex(hex, !shortForm);
            }
        }
    } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starts at 1 so that a three-number colour comes out opaque.
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ok = ok && Core::JsonReader::FitsFloat(v[i]);
            c[i] = ok ? static_cast<float>(v[i].get<double>()) : 0.0f;
        }
        if (ok) {
            return {c[0], c[1], c[2], c[3]};
        }
    }
    throw Core::LoadError(origin, entry, "a colour is \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1");
}

Core::Vector2 ParticleJson::Vector(const Json& v, const std::string& origin, const std::string& entry)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw Core::LoadError(origin, entry, "must be [x, y]");
    }
    using Core::JsonReader;
    // Each component passes its own index as the entry, so a bad number is reported at its place
    // in the pair.
    return {JsonReader::NumberValue(v[0], origin, JsonReader::Index(entry, 0)),
            JsonReader::NumberValue(v[1], origin, JsonReader::Index(entry, 1))};
}

} // namespace Engine::Particles
