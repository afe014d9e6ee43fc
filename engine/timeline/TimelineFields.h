#pragma once

#include "engine/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Timeline {

// Checked reads of one authored JSON object (a track's or a clip's fields).
// Every problem is a TimelineLoadError naming the file, the entry and the
// field. Keys that nothing read are an error too (a misspelt field must not
// silently fall back to its default); the loader checks that once the kind's
// reader is done.
class TimelineFields {
public:
    TimelineFields(const nlohmann::json& object, std::string origin, std::string entry,
                   std::initializer_list<std::string_view> reserved = {});

    const std::string& Origin() const { return state->origin; }
    const std::string& Entry() const { return state->entry; }
    bool Has(std::string_view key) const;

    // Required (throw when missing) and optional (fallback when missing) reads.
    float Float(std::string_view key) const;
    float Float(std::string_view key, float fallback) const;
    double Double(std::string_view key) const;
    double Double(std::string_view key, double fallback) const;
    int Int(std::string_view key) const;
    int Int(std::string_view key, int fallback) const;
    bool Bool(std::string_view key) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    // [x, y] or {"x": .., "y": ..}.
    Core::Vector2 Vector2(std::string_view key) const;
    Core::Vector2 Vector2(std::string_view key, Core::Vector2 fallback) const;
    // A name from the given table.
    template <class E>
    E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names) const;
    template <class E>
    E Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names, E fallback) const;

    // Nested objects, checked for unknown keys along with this one.
    TimelineFields Object(std::string_view key) const;
    std::vector<TimelineFields> Objects(std::string_view key) const;
    // The raw value, for shapes the reads above do not cover.
    const nlohmann::json& Raw(std::string_view key) const;

    // Throws a TimelineLoadError about this entry (or one of its fields).
    [[noreturn]] void Fail(const std::string& problem) const;
    [[noreturn]] void FailField(std::string_view key, const std::string& problem) const;

    // Throws if a key was never read (nested objects included).
    void CheckAllRead() const;

private:
    struct State {
        const nlohmann::json* object = nullptr;
        std::string origin;
        std::string entry;
        std::vector<std::string> read;
        std::vector<std::shared_ptr<State>> children;
    };
    explicit TimelineFields(std::shared_ptr<State> s) : state(std::move(s)) {}

    const nlohmann::json& Require(std::string_view key) const;
    const nlohmann::json* Find(std::string_view key) const;
    double Number(std::string_view key, const nlohmann::json& value) const;
    int Integer(std::string_view key, const nlohmann::json& value) const;
    bool Boolean(std::string_view key, const nlohmann::json& value) const;
    std::string Text(std::string_view key, const nlohmann::json& value) const;
    Core::Vector2 Vec(std::string_view key, const nlohmann::json& value) const;
    TimelineFields Child(const nlohmann::json& value, std::string entry) const;
    static void CheckState(const State& s);

    std::shared_ptr<State> state;
};

template <class E>
E TimelineFields::Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names) const
{
    const std::string text = String(key);
    std::string known;
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    FailField(key, "unknown value \"" + text + "\" (known: " + known + ")");
}

template <class E>
E TimelineFields::Enum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names,
                       E fallback) const
{
    return Has(key) ? Enum(key, names) : fallback;
}

} // namespace Engine::Timeline
