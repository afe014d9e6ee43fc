/*
 * Turns the JSON text of an input asset into an InputActionAsset, stopping at the first problem
 * with a Core::LoadError that names the file and the entry. Parse drives the work: it reads the
 * control schemes first and collects their binding groups, then reads maps, actions and bindings,
 * whose groups are checked against that collection. ParseAction hands each binding to
 * ParseBinding, which adds one binding for a plain control path, or a composite followed by its
 * parts. The entry string handed down the calls grows with the nesting and is used only in error
 * messages.
 */
#include "engine/input/InputAssetParser.h"

#include "engine/core/JsonReader.h"
#include "engine/core/LoadError.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace Engine::Input {

namespace {

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// An empty entry stands for the document itself and adds no separator. "map 'Gameplay'" and
// "action 'Jump'" join to "map 'Gameplay' / action 'Jump'".
std::string Join(const std::string& entry, const std::string& next)
{
    return entry.empty() ? next : entry + " / " + next;
}

std::string JsonTypeName(const nlohmann::ordered_json& j) { return std::string(j.type_name()); }

// Actions are found by "Map/Action"; a slash inside either name would split the path in the wrong place.
void RejectSlash(const std::string& name, const std::string& file, const std::string& entry)
{
    if (name.find('/') != std::string::npos) {
        throw Core::LoadError(file, entry,
                              "name " + Quoted(name) + " must not contain '/' (actions are found by \"Map/Action\")");
    }
}

} // namespace

InputAssetParser::InputAssetParser(std::string file_) : file(std::move(file_)) {}

// Must not return: callers dereference the iterator or optional they have just tested right after
// calling it.
void InputAssetParser::Fail(const std::string& entry, const std::string& problem) const
{
    throw Core::LoadError(file, entry, problem);
}

// Field names are compared exactly, case included. Without this check a misspelt optional field
// would be ignored and its default used without notice. The caller must have made sure that the
// value is an object.
void InputAssetParser::CheckFields(const Json& object, std::initializer_list<std::string_view> allowed,
                                   const std::string& entry) const
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            Fail(entry, "unknown field " + Quoted(it.key()));
        }
    }
}

std::string InputAssetParser::RequireString(const Json& object, std::string_view key, const std::string& entry) const
{
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(entry, "missing field " + Quoted(key));
    }
    if (!it->is_string()) {
        Fail(entry, "field " + Quoted(key) + " must be a string, not " + JsonTypeName(*it));
    }
    std::string s = it->get<std::string>();
    if (s.empty()) {
        Fail(entry, "field " + Quoted(key) + " is empty");
    }
    return s;
}

// The fallback covers only an absent field. A null or a number fails, and an empty string counts
// as present and is returned as it is, unlike in RequireString.
std::string InputAssetParser::OptionalString(const Json& object, std::string_view key, const std::string& entry,
                                             std::string fallback) const
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_string()) {
        Fail(entry, "field " + Quoted(key) + " must be a string, not " + JsonTypeName(*it));
    }
    return it->get<std::string>();
}

bool InputAssetParser::OptionalBool(const Json& object, std::string_view key, const std::string& entry,
                                    bool fallback) const
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return fallback;
    }
    if (!it->is_boolean()) {
        Fail(entry, "field " + Quoted(key) + " must be true or false, not " + JsonTypeName(*it));
    }
    return it->get<bool>();
}

const nlohmann::ordered_json* InputAssetParser::OptionalArray(const Json& object, std::string_view key,
                                                              const std::string& entry) const
{
    const auto it = object.find(key);
    if (it == object.end()) {
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(entry, "field " + Quoted(key) + " must be an array, not " + JsonTypeName(*it));
    }
    // Points into the parsed document, so it is valid only as long as that document lives. Null
    // means the field is absent; an empty array gives a pointer that is not null.
    return &*it;
}

std::unique_ptr<InputActionAsset> InputAssetParser::Parse(std::string_view text)
{
    // The ordered form keeps object fields as the document lists them, which decides the order in
    // which composite parts become bindings. The root must stay alive to the end of Parse, because
    // the array pointers used below point into it.
    const Json root = Core::JsonReader::ParseOrderedText(text, file);
    if (!root.is_object()) {
        Fail("", "the document must be an object, not " + JsonTypeName(root));
    }
    CheckFields(root, {"name", "version", "maps", "controlSchemes"}, "");
    if (const auto v = root.find("version"); v != root.end()) {
        // The type is tested before the value is read. A missing version is accepted, but 1.0 is
        // not, because it is stored as a floating-point number.
        if (!v->is_number_integer() || v->get<long long>() != 1) {
            Fail("", "field 'version' must be 1");
        }
    }
    auto asset = std::make_unique<InputActionAsset>(OptionalString(root, "name", "", ""));

    // Schemes are read before maps wherever they stand in the document, since ParseGroups accepts
    // only groups already in bindingGroups.
    if (const Json* schemes = OptionalArray(root, "controlSchemes", "")) {
        for (std::size_t i = 0; i < schemes->size(); ++i) {
            const Json& s = (*schemes)[i];
            std::string entry = "controlSchemes[" + std::to_string(i) + "]";
            // The name is only peeked at here to give a better label for errors, so its type is
            // tested first; ParseScheme does the real check. A scheme without a usable name stays
            // "controlSchemes[0]".
            if (s.is_object() && s.contains("name") && s["name"].is_string()) {
                entry = "control scheme " + Quoted(s["name"].get<std::string>());
            }
            InputControlScheme scheme = ParseScheme(s, entry);
            // The lookup ignores case, so "keyboard" after "Keyboard" is a duplicate.
            if (asset->FindControlSchemeIndex(scheme.name) >= 0) {
                Fail(entry, "a control scheme of this name already exists");
            }
            // The list only grows, so groups from one text would also be accepted in the next one.
            // FromJson makes a new parser for each text.
            bindingGroups.push_back(scheme.bindingGroup);
            asset->AddControlScheme(std::move(scheme));
        }
    }

    // The field is required, but an empty array passes and gives an asset without maps.
    const Json* maps = OptionalArray(root, "maps", "");
    if (maps == nullptr) {
        Fail("", "missing field 'maps'");
    }
    for (std::size_t i = 0; i < maps->size(); ++i) {
        const Json& m = (*maps)[i];
        std::string entry = "maps[" + std::to_string(i) + "]";
        if (!m.is_object()) {
            Fail(entry, "must be an object, not " + JsonTypeName(m));
        }
        CheckFields(m, {"name", "actions"}, entry);
        const std::string mapName = RequireString(m, "name", entry);
        // From here on errors name the map instead of its index, as in "map 'Gameplay'" for
        // "maps[0]".
        entry = "map " + Quoted(mapName);
        RejectSlash(mapName, file, entry);
        // Names that differ only in case count as equal, because FindActionMap could never reach
        // the second of them.
        if (asset->FindActionMap(mapName) != nullptr) {
            Fail(entry, "a map of this name already exists");
        }
        auto map = std::make_unique<InputActionMap>(mapName);
        if (const Json* actions = OptionalArray(m, "actions", entry)) {
            for (std::size_t a = 0; a < actions->size(); ++a) {
                const Json& aj = (*actions)[a];
                std::string actionEntry = Join(entry, "actions[" + std::to_string(a) + "]");
                if (aj.is_object() && aj.contains("name") && aj["name"].is_string()) {
                    actionEntry = Join(entry, "action " + Quoted(aj["name"].get<std::string>()));
                }
                auto action = ParseAction(aj, actionEntry);
                // Names have to be unique within one map only. Two maps may both have an action
                // "Submit"; "Map/Action" tells them apart, while a bare name finds the one in the
                // earlier map.
                if (map->FindAction(action->Name()) != nullptr) {
                    Fail(actionEntry, "an action of this name already exists in the map");
                }
                map->AddAction(std::move(action));
            }
        }
        // The map joins the asset once all its actions are parsed. If one of them fails, the
        // exception unwinds and the unique_ptrs free the unfinished map and asset.
        asset->AddActionMap(std::move(map));
    }
    return asset;
}

InputControlScheme InputAssetParser::ParseScheme(const Json& s, const std::string& entry) const
{
    if (!s.is_object()) {
        Fail(entry, "must be an object, not " + JsonTypeName(s));
    }
    CheckFields(s, {"name", "bindingGroup", "devices"}, entry);
    InputControlScheme scheme;
    scheme.name = RequireString(s, "name", entry);
    // A scheme without a bindingGroup uses its own name, so bindings can list "Keyboard" in their
    // groups when only the scheme "Keyboard" is declared.
    scheme.bindingGroup = OptionalString(s, "bindingGroup", entry, scheme.name);
    if (const Json* devices = OptionalArray(s, "devices", entry)) {
        for (std::size_t i = 0; i < devices->size(); ++i) {
            const Json& d = (*devices)[i];
            const std::string dEntry = Join(entry, "devices[" + std::to_string(i) + "]");
            if (!d.is_object()) {
                Fail(dEntry, "must be an object, not " + JsonTypeName(d));
            }
            CheckFields(d, {"path", "optional", "or"}, dEntry);
            std::string error;
            const std::string path = RequireString(d, "path", dEntry);
            auto parsed = ControlPath::ParseDevice(path, error);
            if (!parsed) {
                Fail(dEntry, error);
            }
            // A path that accepts any device names no layout, so there is nothing to look up for
            // it.
            if (!parsed->AnyDevice() && InputLayout::Find(parsed->LayoutName()) == nullptr) {
                Fail(dEntry, "unknown device layout " + Quoted(parsed->LayoutName()) + " in " + Quoted(path));
            }
            InputControlScheme::DeviceRequirement r{*parsed, OptionalBool(d, "optional", dEntry, false),
                                                    OptionalBool(d, "or", dEntry, false)};
            // "or" ties a device to the one listed before it, so the first entry of the list
            // cannot carry it.
            if (r.isOr && scheme.deviceRequirements.empty()) {
                Fail(dEntry, "'or' needs a device before it");
            }
            scheme.deviceRequirements.push_back(std::move(r));
        }
    }
    return scheme;
}

// Accepts a bare name or an object whose other fields are parameters: "normalizeVector2" gives no
// parameters, and { "name": "scale", "factor": 2 } gives factor = 2.0. A null array, meaning an
// absent field, gives an empty list. The result keeps the order of the document.
std::vector<InputProcessor> InputAssetParser::ParseProcessors(const Json* array, const std::string& entry) const
{
    std::vector<InputProcessor> out;
    if (array == nullptr) {
        return out;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        const Json& p = (*array)[i];
        const std::string pEntry = Join(entry, "processors[" + std::to_string(i) + "]");
        std::string procName;
        std::map<std::string, float> params;
        if (p.is_string()) {
            procName = p.get<std::string>();
        } else if (p.is_object()) {
            procName = RequireString(p, "name", pEntry);
            for (auto it = p.begin(); it != p.end(); ++it) {
                if (it.key() == "name") {
                    continue;
                }
                if (it->is_boolean()) {
                    // Parameters are all floats, so true is passed as 1 and false as 0.
                    params[it.key()] = it->get<bool>() ? 1.0f : 0.0f;
                } else if (Core::JsonReader::FitsFloat(*it)) {
                    params[it.key()] = static_cast<float>(it->get<double>());
                } else if (it->is_number()) {
                    // Only numbers that FitsFloat has refused get here, so the message can tell a
                    // value out of range from one of the wrong type.
                    Fail(pEntry, "parameter " + Quoted(it.key()) + " is out of range");
                } else {
                    Fail(pEntry,
                         "parameter " + Quoted(it.key()) + " must be a number or true/false, not " + JsonTypeName(*it));
                }
            }
        } else {
            Fail(pEntry, "must be a processor name or object, not " + JsonTypeName(p));
        }
        std::string error;
        // Make decides whether the name and parameters are acceptable and explains a refusal
        // through error, which is then reported with this entry.
        auto made = InputProcessor::Make(procName, params, error);
        if (!made) {
            Fail(pEntry, error);
        }
        out.push_back(*made);
    }
    return out;
}

// Checks names against the binding groups of the schemes, not the scheme names: a scheme "Pad"
// with the bindingGroup "Gamepad" is referred to as "Gamepad". Case is ignored in the comparison,
// but the group is stored as the binding spells it. An absent field gives an empty list, which for
// a composite part means taking the composite's groups.
std::vector<std::string> InputAssetParser::ParseGroups(const Json& object, const std::string& entry) const
{
    std::vector<std::string> groups;
    const Json* array = OptionalArray(object, "groups", entry);
    if (array == nullptr) {
        return groups;
    }
    for (const Json& g : *array) {
        if (!g.is_string()) {
            Fail(entry, "field 'groups' must hold strings, not " + JsonTypeName(g));
        }
        const std::string group = g.get<std::string>();
        bool known = false;
        for (const auto& bg : bindingGroups) {
            known = known || ControlPath::EqualsIgnoreCase(bg, group);
        }
        if (!known) {
            Fail(entry, "binding group " + Quoted(group) + " is not the group of any control scheme");
        }
        groups.push_back(group);
    }
    return groups;
}

std::unique_ptr<InputAction> InputAssetParser::ParseAction(const Json& a, const std::string& entry) const
{
    if (!a.is_object()) {
        Fail(entry, "must be an object, not " + JsonTypeName(a));
    }
    CheckFields(a, {"name", "type", "controlType", "initialStateCheck", "processors", "bindings"}, entry);
    const std::string actionName = RequireString(a, "name", entry);
    RejectSlash(actionName, file, entry);
    const std::string typeName = RequireString(a, "type", entry);
    const auto type = ParseInputActionType(typeName);
    if (!type) {
        Fail(entry, "unknown action type " + Quoted(typeName) + " (button, value or passThrough)");
    }
    const std::string controlTypeName = OptionalString(a, "controlType", entry, "Any");
    const auto controlType = ParseControlType(controlTypeName);
    if (!controlType) {
        Fail(entry, "unknown control type " + Quoted(controlTypeName));
    }
    // The default depends on the type, so the type has to be parsed first: a value action gets
    // true, button and passThrough get false.
    const bool initial = OptionalBool(a, "initialStateCheck", entry, *type == InputActionType::Value);
    auto owned = std::make_unique<InputAction>(actionName, *type, *controlType, initial);
    InputAction& action = *owned;
    for (auto& p : ParseProcessors(OptionalArray(a, "processors", entry), entry)) {
        action.AddProcessor(std::move(p));
    }
    if (const Json* bindings = OptionalArray(a, "bindings", entry)) {
        for (std::size_t i = 0; i < bindings->size(); ++i) {
            // The number counts JSON entries, not the bindings held by the action. A composite
            // with five part bindings adds six bindings, yet the next entry is still "binding 1"
            // if the composite was "binding 0".
            ParseBinding((*bindings)[i], Join(entry, "binding " + std::to_string(i)), action);
        }
    }
    return owned;
}

// Reads one control path, given as a bare string or as an object with options. It checks the
// syntax of the path only; whether such a control exists and fits is left to CheckControls.
InputBinding InputAssetParser::ParseControlBinding(const Json& b, const std::string& entry, bool part) const
{
    InputBinding binding;
    if (b.is_string()) {
        binding.path = b.get<std::string>();
    } else if (b.is_object()) {
        // A part may not have a "name" field, because ParseBinding names it after its key in
        // "parts".
        if (part) {
            CheckFields(b, {"path", "groups", "processors"}, entry);
        } else {
            CheckFields(b, {"path", "name", "groups", "processors"}, entry);
            binding.name = OptionalString(b, "name", entry, "");
        }
        binding.path = RequireString(b, "path", entry);
        binding.groups = ParseGroups(b, entry);
        binding.processors = ParseProcessors(OptionalArray(b, "processors", entry), entry);
    } else {
        Fail(entry, "must be a control path or an object, not " + JsonTypeName(b));
    }
    std::string error;
    // The control is set on every binding returned from here, and CheckControls relies on that
    // when it dereferences it.
    binding.control = ControlPath::Parse(binding.path, error);
    if (!binding.control) {
        Fail(entry, error);
    }
    return binding;
}

// Checks that the path leads to a control and that the control's type fits. The first layout with
// a match settles it: all its matched controls must fit, and later layouts are not looked at. If
// no layout matches, the errors at the end say whether a usage, any device or a particular layout
// was searched.
void InputAssetParser::CheckControls(const InputBinding& binding, const std::string& entry, bool part,
                                     const InputAction& action) const
{
    const ControlPath& path = *binding.control;
    if (!path.AnyDevice() && InputLayout::Find(path.LayoutName()) == nullptr) {
        Fail(entry, "unknown control path " + Quoted(path.Text()) + ": no device layout " + Quoted(path.LayoutName()));
    }
    std::vector<int> matched;
    for (const InputLayout* layout : InputLayout::All()) {
        if (!path.MatchesLayout(*layout)) {
            continue;
        }
        matched.clear();
        path.MatchControls(*layout, matched);
        for (int c : matched) {
            const ControlType produced = layout->Control(c).type;
            // A part feeds the composite and not the action, so it is measured against Axis even
            // when the action expects a Vector2. ParseBinding compares the composite's own output
            // with the action.
            const ControlType expected = part ? ControlType::Axis : action.ExpectedControlType();
            if (!ControlTypeFits(expected, produced)) {
                Fail(entry,
                     "control " + Quoted(path.Text()) + " gives " + std::string(ControlTypeName(produced)) +
                         (part ? std::string(" but a composite part needs a button or axis")
                               : " but action " + Quoted(action.Name()) + " expects " +
                                  std::string(ControlTypeName(expected))));
            }
        }
        if (!matched.empty()) {
            return;
        }
    }
    if (path.IsUsage()) {
        Fail(entry, "unknown control path " + Quoted(path.Text()) + ": no control has that usage");
    }
    Fail(entry,
         "unknown control path " + Quoted(path.Text()) + ": " +
             (path.AnyDevice() ? std::string("no device has such a control")
                               : "layout " + Quoted(path.LayoutName()) + " has no such control"));
}

void InputAssetParser::ParseBinding(const Json& b, const std::string& entry, InputAction& action) const
{
    // Bare strings and objects without "composite" are plain bindings. An object that misspells
    // the field also takes this path and is reported as having an unknown field.
    if (!b.is_object() || !b.contains("composite")) {
        InputBinding binding = ParseControlBinding(b, entry, false);
        CheckControls(binding, entry, false, action);
        action.AddBinding(std::move(binding));
        return;
    }
    CheckFields(b, {"composite", "name", "mode", "groups", "processors", "parts"}, entry);
    InputBinding composite;
    composite.isComposite = true;
    composite.path = RequireString(b, "composite", entry);
    const auto type = InputComposite::ParseType(composite.path);
    if (!type) {
        Fail(entry, "unknown composite " + Quoted(composite.path) + " (2DVector or 1DAxis)");
    }
    composite.composite.type = *type;
    const std::string mode = OptionalString(b, "mode", entry, "digitalNormalized");
    const auto parsedMode = InputComposite::ParseMode(mode);
    if (!parsedMode) {
        Fail(entry, "unknown composite mode " + Quoted(mode) + " (digitalNormalized, digital or analog)");
    }
    composite.composite.mode = *parsedMode;
    // An unnamed composite is called after its type as written, for example "2DVector".
    composite.name = OptionalString(b, "name", entry, composite.path);
    composite.groups = ParseGroups(b, entry);
    composite.processors = ParseProcessors(OptionalArray(b, "processors", entry), entry);
    // Tests what the composite produces as a whole, since CheckControls looks only at the single
    // controls of its parts.
    if (!ControlTypeFits(action.ExpectedControlType(), composite.composite.Produces())) {
        Fail(entry,
             "composite " + Quoted(composite.path) + " gives " +
                 std::string(ControlTypeName(composite.composite.Produces())) + " but action " + Quoted(action.Name()) +
                 " expects " + std::string(ControlTypeName(action.ExpectedControlType())));
    }
    const auto partsIt = b.find("parts");
    // The order matters: the iterator may be dereferenced only once it is known not to be the end.
    if (partsIt == b.end() || !partsIt->is_object() || partsIt->empty()) {
        Fail(entry, "a composite needs an object 'parts' with at least one part");
    }
    const auto& names = InputComposite::PartNames(*type);
    std::vector<InputBinding> parts;
    for (auto it = partsIt->begin(); it != partsIt->end(); ++it) {
        const std::string partEntry = Join(entry, "part " + Quoted(it.key()));
        bool known = false;
        // Part names are matched without regard to case, unlike the field names that CheckFields
        // compares.
        for (auto n : names) {
            known = known || ControlPath::EqualsIgnoreCase(n, it.key());
        }
        if (!known) {
            Fail(partEntry, "composite " + Quoted(composite.path) + " has no such part");
        }
        // Brings a single control and an array of controls into one form, as pointers into the
        // document. "down": [ "<Keyboard>/s", { "path": "<Keyboard>/downArrow" } ] gives two items
        // and so two bindings, both named "down".
        std::vector<const Json*> items;
        if (it->is_array()) {
            for (const Json& j : *it) {
                items.push_back(&j);
            }
        } else {
            items.push_back(&*it);
        }
        // Only an empty array can get here without items.
        if (items.empty()) {
            Fail(partEntry, "binds no control");
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            // The index is added only when there are several items, as in "part 'down' [1]" for
            // the second.
            const std::string itemEntry = items.size() > 1 ? partEntry + " [" + std::to_string(i) + "]" : partEntry;
            InputBinding part = ParseControlBinding(*items[i], itemEntry, true);
            CheckControls(part, itemEntry, true, action);
            part.name = it.key();
            part.isPartOfComposite = true;
            // Groups are replaced, not merged: a part that lists its own groups takes none from
            // the composite.
            if (part.groups.empty()) {
                part.groups = composite.groups;
            }
            parts.push_back(std::move(part));
        }
    }
    // The composite goes in first so that its parts follow it directly in the action's bindings.
    // The parts were collected beforehand, so nothing is added to the action until every one of
    // them has passed its checks.
    action.AddBinding(std::move(composite));
    for (auto& p : parts) {
        action.AddBinding(std::move(p));
    }
}

} // namespace Engine::Input
