#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace Engine::Core {

// The untyped half of JsonReader: limits, checks and entry paths, reporting
// each problem through a callback that throws the module's own error.
class JsonReaderBase {
public:
    static constexpr std::size_t MAX_FILE_BYTES = 4u << 20;
    static constexpr int MAX_DEPTH = 32;

    // Must throw; the reader aborts if it returns.
    using Fail = void (*)(const std::string& origin, const std::string& entry, const std::string& problem);

    // "entry.key" / "entry[3]" / "entry[\"name\"]"
    static std::string Field(const std::string& entry, std::string_view key);
    static std::string Index(const std::string& entry, std::size_t index);
    static std::string Named(const std::string& entry, std::string_view name);
    // Whether the value is a number a float can hold (a double beyond float's
    // range has no float to become: narrowing it is undefined).
    static bool FitsFloat(const nlohmann::json& value);

protected:
    static nlohmann::json ParseFile(const std::string& path, Fail fail);
    static nlohmann::json ParseText(std::string_view text, const std::string& origin, Fail fail);
    static void ExpectObject(const nlohmann::json& value, const std::string& origin, const std::string& entry,
                             std::initializer_list<std::string_view> known, Fail fail);
    static float Float(const nlohmann::json& object, std::string_view key, float fallback, const std::string& origin,
                       const std::string& entry, Fail fail);
    static float Number(const nlohmann::json& value, const std::string& origin, const std::string& entry, Fail fail);
    static float RequiredFloat(const nlohmann::json& object, std::string_view key, const std::string& origin,
                               const std::string& entry, Fail fail);
    static int Int(const nlohmann::json& object, std::string_view key, int fallback, const std::string& origin,
                   const std::string& entry, Fail fail);
    static bool Bool(const nlohmann::json& object, std::string_view key, bool fallback, const std::string& origin,
                     const std::string& entry, Fail fail);
    static std::string String(const nlohmann::json& object, std::string_view key, std::string fallback,
                              const std::string& origin, const std::string& entry, Fail fail);
    static std::string RequiredString(const nlohmann::json& object, std::string_view key, const std::string& origin,
                                      const std::string& entry, Fail fail);
};

// Checked reads of authored JSON: every problem is an Error(origin, entry,
// problem) naming the file and the entry. Error is the loading module's
// exception type.
template <typename Error>
class JsonReader : public JsonReaderBase {
public:
    // Reads and parses a file within the size and depth limits.
    static nlohmann::json ParseFile(const std::string& path) { return JsonReaderBase::ParseFile(path, &Throw); }
    static nlohmann::json ParseText(std::string_view text, const std::string& origin)
    {
        return JsonReaderBase::ParseText(text, origin, &Throw);
    }

    // The value must be an object whose keys are all in `known`.
    static void ExpectObject(const nlohmann::json& value, const std::string& origin, const std::string& entry,
                             std::initializer_list<std::string_view> known)
    {
        JsonReaderBase::ExpectObject(value, origin, entry, known, &Throw);
    }

    static float Float(const nlohmann::json& object, std::string_view key, float fallback, const std::string& origin,
                       const std::string& entry)
    {
        return JsonReaderBase::Float(object, key, fallback, origin, entry, &Throw);
    }
    // The value itself as a float: a number within float's range.
    static float Number(const nlohmann::json& value, const std::string& origin, const std::string& entry)
    {
        return JsonReaderBase::Number(value, origin, entry, &Throw);
    }
    static float RequiredFloat(const nlohmann::json& object, std::string_view key, const std::string& origin,
                               const std::string& entry)
    {
        return JsonReaderBase::RequiredFloat(object, key, origin, entry, &Throw);
    }
    static int Int(const nlohmann::json& object, std::string_view key, int fallback, const std::string& origin,
                   const std::string& entry)
    {
        return JsonReaderBase::Int(object, key, fallback, origin, entry, &Throw);
    }
    static bool Bool(const nlohmann::json& object, std::string_view key, bool fallback, const std::string& origin,
                     const std::string& entry)
    {
        return JsonReaderBase::Bool(object, key, fallback, origin, entry, &Throw);
    }
    static std::string String(const nlohmann::json& object, std::string_view key, std::string fallback,
                              const std::string& origin, const std::string& entry)
    {
        return JsonReaderBase::String(object, key, std::move(fallback), origin, entry, &Throw);
    }
    static std::string RequiredString(const nlohmann::json& object, std::string_view key, const std::string& origin,
                                      const std::string& entry)
    {
        return JsonReaderBase::RequiredString(object, key, origin, entry, &Throw);
    }

protected:
    [[noreturn]] static void Throw(const std::string& origin, const std::string& entry, const std::string& problem)
    {
        throw Error(origin, entry, problem);
    }
};

} // namespace Engine::Core
