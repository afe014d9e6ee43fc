#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Serialization {

// JSON text of records: members keep their declaration order, output has no whitespace, and
// parsing is bounded so untrusted text cannot nest without limit.
class JsonCodec {
public:
    using Json = nlohmann::ordered_json;

    // The parsed document, or none (with the reason in `error`) for text that is not JSON or is
    // nested deeper than the engine's one JSON depth limit (Core::JsonReader::MAX_DEPTH).
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    // Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
    static std::string Dump(const Json& value);

    // A float as the shortest decimal that reads back as the same float (0.1f → 0.1, not
    // 0.100000001490116). Non-finite values have no JSON form and become null.
    static Json FromFloat(float value);

    // Readers for one member of an object: they assign only when the member is present and holds
    // a value of the right kind and range, and report whether they did.
    static bool Read(const Json& object, const char* key, std::int32_t& target);
    static bool Read(const Json& object, const char* key, float& target);
    static bool Read(const Json& object, const char* key, bool& target);
    static bool Read(const Json& object, const char* key, std::string& target);

    // An int32 held by a JSON value (an integer in range), if it is one.
    static std::optional<std::int32_t> ToInt32(const Json& value);
};

} // namespace Engine::Serialization
