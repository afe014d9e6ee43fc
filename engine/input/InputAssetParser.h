/*
 * Declares the parser that turns one JSON document into an InputActionAsset, handed to the caller
 * as a unique_ptr. Parse is the entry point; the private methods split the work by kind of object
 * and take an `entry` string beside the JSON, which Fail also takes to report a problem. Parse is
 * the one method that is not const, so the helpers can read `file` and `bindingGroups` but cannot
 * change them.
 */
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Input {

// Declared but not defined here, which is enough for the signatures below. Code that calls Parse
// needs the full InputActionAsset, because the returned unique_ptr deletes it.
class InputAction;
class InputActionAsset;
struct InputBinding;
struct InputControlScheme;
class InputProcessor;

// Reads the JSON action asset (format in InputActionAsset.h) and checks it
// entry by entry; the first problem is thrown as a Core::LoadError.
class InputAssetParser {
public:
    explicit InputAssetParser(std::string file);

    std::unique_ptr<InputActionAsset> Parse(std::string_view text);

private:
    // Ordered: composite parts keep the order they are written in.
    using Json = nlohmann::ordered_json;

    // Must not return: the compiler relies on that, so callers need no return statement after it.
    [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const;
    void CheckFields(const Json& object, std::initializer_list<std::string_view> allowed,
                     const std::string& entry) const;
    std::string RequireString(const Json& object, std::string_view key, const std::string& entry) const;
    std::string OptionalString(const Json& object, std::string_view key, const std::string& entry,
                               std::string fallback) const;
    bool OptionalBool(const Json& object, std::string_view key, const std::string& entry, bool fallback) const;
    const Json* OptionalArray(const Json& object, std::string_view key, const std::string& entry) const;

    InputControlScheme ParseScheme(const Json& json, const std::string& entry) const;
    std::unique_ptr<InputAction> ParseAction(const Json& json, const std::string& entry) const;
    std::vector<InputProcessor> ParseProcessors(const Json* array, const std::string& entry) const;
    std::vector<std::string> ParseGroups(const Json& object, const std::string& entry) const;
    void ParseBinding(const Json& json, const std::string& entry, InputAction& action) const;
    InputBinding ParseControlBinding(const Json& json, const std::string& entry, bool part) const;
    void CheckControls(const InputBinding& binding, const std::string& entry, bool part,
                       const InputAction& action) const;

    std::string file;
    std::vector<std::string> bindingGroups;
};

} // namespace Engine::Input
