/*
 * Checks how action assets are read from JSON: which text is refused, and what the error says
 * about the file, the entry and the problem. Most cases pass text straight to FromJson and search
 * the message of the resulting LoadError, so the loader's wording is part of what is tested.
 * Others load fixtures from disk, including one asset whose bindings are counted, and one test
 * runs processors through a live system to check their order. The last test damages the good
 * fixture at random and accepts only a successful load or a LoadError.
 */
#include "InputTestSupport.h"

#include "engine/core/LoadError.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace Engine::Input::Testing {
namespace {

// The message of the load error, or "" if the text loaded.
std::string LoadError(const std::string& text, const std::string& file = "test.json")
{
    // Only LoadError is caught, so an exception of another type escapes and fails the calling
    // test. The qualified name is needed in the handler because plain LoadError means this
    // function here.
    try {
        InputActionAsset::FromJson(text, file);
    } catch (const Engine::Core::LoadError& e) {
        // A non-fatal check, since GoogleTest's fatal ones need a function that returns void.
        EXPECT_EQ(e.Origin(), file);
        return e.what();
    }
    return "";
}

TEST(InputAssetLoad, UnknownControlPathNamesFileEntryAndControl)
{
    const std::string file = FixturePath("unknown_control.json");
    try {
        InputActionAsset::LoadFromFile(file);
        // Reached only if nothing was thrown; without it, an asset that loaded would skip the
        // checks in the handler and pass.
        FAIL() << "loaded";
    } catch (const Engine::Core::LoadError& e) {
        const std::string message = e.what();
        EXPECT_EQ(e.Origin(), file);
        // The entry leads from the map down to the composite part, so one bad key can be found in
        // a large asset. Bindings count from 0.
        EXPECT_EQ(e.Entry(), "map 'Gameplay' / action 'Movement' / binding 0 / part 'down'");
        EXPECT_NE(message.find(file), std::string::npos) << message;
        EXPECT_NE(message.find("'<Keyboard>/wz'"), std::string::npos) << message;
        EXPECT_NE(message.find("layout 'Keyboard' has no such control"), std::string::npos) << message;
    }
}

TEST(InputAssetLoad, MalformedJsonIsAClearError)
{
    const std::string file = FixturePath("malformed.json");
    try {
        InputActionAsset::LoadFromFile(file);
        FAIL() << "loaded";
    } catch (const Engine::Core::LoadError& e) {
        const std::string message = e.what();
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with the file name and this text.
        EXPECT_EQ(message.rfind(file + ": not valid JSON: ", 0), 0u) << message;
        EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    }
}

// A file that cannot be opened is reported with the same type as bad content, so callers need one
// handler for both.
TEST(InputAssetLoad, MissingFileIsALoadError)
{
    EXPECT_THROW(InputActionAsset::LoadFromFile(FixturePath("no_such_asset.json")), Engine::Core::LoadError);
}

// The depth limit has to act during parsing: 100000 levels could exhaust the stack of a parser
// that recurses once per bracket.
TEST(InputAssetLoad, DeepNestingIsRefusedNotRecursedInto)
{
    std::string deep = "{\"maps\": [], \"name\": ";
    // The brackets are never closed, so the message about depth also shows that the limit is met
    // before the parser reaches the unfinished end of the text.
    deep += std::string(100000, '[');
    const std::string message = LoadError(deep);
    EXPECT_NE(message.find("nested deeper than"), std::string::npos) << message;
}

struct BadAsset {
    const char* name;
    // A whole document, either written out or built by the MAP macro around a list of actions.
    const char* json;
    const char* expected; // part of the message, entry included
    friend void PrintTo(const BadAsset& c, std::ostream* os) { *os << c.name; }
};

class BadAssets : public ::testing::TestWithParam<BadAsset> {};

// If the asset loads after all, the helper returns an empty string, the expected text is not found
// in it and the case fails; no separate check for that is needed.
TEST_P(BadAssets, AreRefusedWithTheEntryAndTheProblem)
{
    const std::string message = LoadError(GetParam().json);
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << "message: " << message;
    // The file name has to come first, and test.json is the helper's default.
    EXPECT_EQ(message.rfind("test.json: ", 0), 0u) << message;
}

// Wraps actions in a document with a single map M, so a case shows only the part that is wrong. It
// relies on the compiler joining adjacent string literals, so the argument must itself be a
// literal: MAP(R"({"name": "Jump"})") becomes {"maps": [{"name": "M", "actions": [{"name":
// "Jump"}]}]}.
#define MAP(actions) R"({"maps": [{"name": "M", "actions": [)" actions "]}]}"

// A few cases fix rules that are easy to miss. UI and ui clash because map names ignore case. A
// map without a name is reported by its index, as there is no name to quote. In a list of controls
// for one part, [2] is the third item, so the first two must have been accepted. The factor 1e300
// is a valid double but far above the float maximum of about 3.4e38, so it is refused rather than
// turned into infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAssets,
    ::testing::Values(
        BadAsset{"NotAnObject", "[1, 2]", "the document must be an object"},
        BadAsset{"NoMaps", R"({"name": "x"})", "missing field 'maps'"},
        BadAsset{"WrongVersion", R"({"version": 2, "maps": []})", "field 'version' must be 1"},
        BadAsset{"UnknownRootField", R"({"maps": [], "mapz": []})", "unknown field 'mapz'"},
        BadAsset{"MapWithoutName", R"({"maps": [{"actions": []}]})", "maps[0]: missing field 'name'"},
        // "Map/Action" could never find these.
        BadAsset{
            "MapNameWithSlash",
            R"({"name": "A", "maps": [{"name": "Game/play", "actions": [{"name": "Fire", "type": "button", "bindings": ["<Keyboard>/space"]}]}]})",
            "map 'Game/play': name 'Game/play' must not contain '/'"},
        BadAsset{"ActionNameWithSlash", MAP(R"({"name": "Fire/Alt", "type": "button"})"),
                 "map 'M' / action 'Fire/Alt': name 'Fire/Alt' must not contain '/'"},
        BadAsset{"DuplicateMap", R"({"maps": [{"name": "UI"}, {"name": "ui"}]})",
                 "map 'ui': a map of this name already exists"},
        BadAsset{"UnknownActionType", MAP(R"({"name": "Jump", "type": "toggle"})"),
                 "map 'M' / action 'Jump': unknown action type 'toggle'"},
        BadAsset{"MissingActionType", MAP(R"({"name": "Jump"})"), "action 'Jump': missing field 'type'"},
        BadAsset{"TypeNotAString", MAP(R"({"name": "Jump", "type": 3})"), "field 'type' must be a string, not number"},
        BadAsset{"MisspelledField", MAP(R"({"name": "Jump", "type": "button", "intialStateCheck": true})"),
                 "action 'Jump': unknown field 'intialStateCheck'"},
        BadAsset{"UnknownControlType", MAP(R"({"name": "Jump", "type": "button", "controlType": "Stick"})"),
                 "unknown control type 'Stick'"},
        BadAsset{"DuplicateAction", MAP(R"({"name": "A", "type": "button"}, {"name": "A", "type": "value"})"),
                 "action 'A': an action of this name already exists"},
        BadAsset{"UnknownLayout", MAP(R"({"name": "A", "type": "button", "bindings": ["<Keybord>/w"]})"),
                 "action 'A' / binding 0: unknown control path '<Keybord>/w': no device layout 'Keybord'"},
        BadAsset{"UnknownUsage", MAP(R"({"name": "A", "type": "button", "bindings": ["*/{Sumbit}"]})"),
                 "binding 0: unknown control path '*/{Sumbit}': no control has that usage"},
        BadAsset{"BadPathSyntax", MAP(R"({"name": "A", "type": "button", "bindings": ["Keyboard/w"]})"),
                 "binding 0: control path 'Keyboard/w' must start with"},
        BadAsset{"TypeMismatch",
                 MAP(R"({"name": "Move", "type": "value", "controlType": "Vector2", "bindings": ["<Keyboard>/w"]})"),
                 "binding 0: control '<Keyboard>/w' gives Button but action 'Move' expects Vector2"},
        BadAsset{"StickAsCompositePart", MAP(R"({"name": "Move", "type": "value", "bindings": [
            {"composite": "2DVector", "parts": {"up": "<Gamepad>/leftStick"}}]})"),
                 "part 'up': control '<Gamepad>/leftStick' gives Vector2 but a composite part needs a button or axis"},
        BadAsset{"UnknownComposite",
                 MAP(R"({"name": "Move", "type": "value", "bindings": [{"composite": "3DVector", "parts": {}}]})"),
                 "binding 0: unknown composite '3DVector'"},
        BadAsset{"UnknownPart", MAP(R"({"name": "Move", "type": "value", "bindings": [
            {"composite": "2DVector", "parts": {"upp": "<Keyboard>/w"}}]})"),
                 "binding 0 / part 'upp': composite '2DVector' has no such part"},
        BadAsset{"EmptyParts",
                 MAP(R"({"name": "Move", "type": "value", "bindings": [{"composite": "2DVector", "parts": {}}]})"),
                 "a composite needs an object 'parts'"},
        BadAsset{"BadMode", MAP(R"({"name": "Move", "type": "value", "bindings": [
            {"composite": "2DVector", "mode": "smooth", "parts": {"up": "<Keyboard>/w"}}]})"),
                 "unknown composite mode 'smooth'"},
        BadAsset{"PartListItem", MAP(R"({"name": "Move", "type": "value", "bindings": [
            {"composite": "2DVector", "parts": {"up": ["<Keyboard>/w", "<Keyboard>/x", "<Keyboard>/upp"]}}]})"),
                 "part 'up' [2]: unknown control path '<Keyboard>/upp'"},
        BadAsset{"UnknownProcessor", MAP(R"({"name": "Move", "type": "value", "processors": ["smooth"]})"),
                 "action 'Move' / processors[0]: unknown processor 'smooth'"},
        BadAsset{"UnknownProcessorParameter",
                 MAP(R"({"name": "Move", "type": "value", "processors": [{"name": "scale", "factr": 2}]})"),
                 "processor 'scale' has no parameter 'factr'"},
        BadAsset{"ProcessorParameterBeyondFloat",
                 MAP(R"({"name": "Move", "type": "value", "processors": [{"name": "scale", "factor": 1e300}]})"),
                 "parameter 'factor' is out of range"},
        BadAsset{
            "UndeclaredGroup",
            MAP(R"({"name": "A", "type": "button", "bindings": [{"path": "<Keyboard>/w", "groups": ["Keyboard"]}]})"),
            "binding 0: binding group 'Keyboard' is not the group of any control scheme"},
        BadAsset{"SchemeWithBadDevice",
                 R"({"controlSchemes": [{"name": "K", "devices": [{"path": "<Keyboard>/w"}]}], "maps": []})",
                 "control scheme 'K' / devices[0]: device path '<Keyboard>/w'"},
        BadAsset{"SchemeWithUnknownDevice",
                 R"({"controlSchemes": [{"name": "K", "devices": [{"path": "<Wheel>"}]}], "maps": []})",
                 "unknown device layout 'Wheel'"},
        BadAsset{"DuplicateScheme", R"({"controlSchemes": [{"name": "K"}, {"name": "K"}], "maps": []})",
                 "control scheme 'K': a control scheme of this name already exists"}),
    [](const auto& info) { return std::string(info.param.name); });

#undef MAP

// The binding's processors run first, in the order listed, and the action's own run on their
// result. The order shows in the numbers: scaling (1, 1) by (2, 3) before normalising would give
// about (0.555, 0.832) instead of 1.414 and 2.121 in size.
TEST(InputAssetLoad, ProcessorsApplyInOrder)
{
    auto backend = std::make_unique<ScriptedInputBackend>();
    // Fetched before the move, because afterwards the system owns the backend.
    ScriptedInputBackend* script = backend.get();
    InputSystem system(std::move(backend));
    // Digital mode hands (1, 1) to the processors, so the normalising seen in the result is the
    // processor's work and not the composite's.
    auto asset = InputActionAsset::FromJson(R"({"maps": [{"name": "M", "actions": [
        {"name": "Move", "type": "value", "controlType": "Vector2",
         "processors": [{"name": "scaleVector2", "x": 2, "y": 3}],
         "bindings": [{"composite": "2DVector", "mode": "digital", "processors": ["normalizeVector2", {"name": "invertVector2", "invertY": false}],
                       "parts": {"up": "<Keyboard>/w", "right": "<Keyboard>/d"}}]},
        {"name": "Throttle", "type": "value", "controlType": "Axis",
         "bindings": [{"path": "<Keyboard>/space", "processors": [{"name": "scale", "factor": 0.25}, "invert"]}]}
        ]}]})",
                                            "processors.json");
    asset->Enable();
    script->PressKey(Key::W);
    script->PressKey(Key::D);
    script->PressKey(Key::Space);
    system.Update();
    // (1,1) → normalised (0.707, 0.707) → x inverted → scaled by (2, 3).
    const auto move = asset->FindAction("Move")->ReadValue<Core::Vector2>();
    EXPECT_NEAR(move.x, -2.0f * 0.70710678f, 1e-5f);
    // Stays positive because invertY is switched off for this binding.
    EXPECT_NEAR(move.y, 3.0f * 0.70710678f, 1e-5f);
    // The pressed key reads 1, is scaled to 0.25 and then inverted.
    EXPECT_FLOAT_EQ(asset->FindAction("Throttle")->ReadValue<float>(), -0.25f);
}

TEST(InputAssetLoad, TheGameShapedFixtureLoadsEveryEntry)
{
    auto asset = InputActionAsset::LoadFromFile(FixturePath("small_asset.json"));
    const InputAction& navigate = *asset->FindAction("UI/Navigate");
    // One composite followed by its 16 parts, in the order written.
    ASSERT_EQ(navigate.Bindings().size(), 17u);
    // The composite itself takes index 0 and its parts follow as bindings of their own, so the
    // last part is at 16.
    EXPECT_TRUE(navigate.Bindings()[0].isComposite);
    EXPECT_EQ(navigate.Bindings()[0].name, "Keyboard + Gamepad");
    EXPECT_EQ(navigate.Bindings()[1].name, "up");
    EXPECT_EQ(navigate.Bindings()[1].path, "<Gamepad>/dpad/up");
    EXPECT_EQ(navigate.Bindings()[16].name, "right");
    EXPECT_EQ(asset->FindAction("GamepadDetection/Detection")->Bindings().size(), 25u);
    // The asset's list is the flat sum over its actions, 69 in all, with composites and parts
    // counted one by one; 17 and 25 are the two actions checked above.
    EXPECT_EQ(asset->Bindings().size(), 12u + 17u + 1u + 1u + 3u + 4u + 1u + 1u + 2u + 2u + 25u);
}

} // namespace
} // namespace Engine::Input::Testing

namespace Engine::Input::Testing {
namespace {

// Broken copies of a good asset either load or fail with a load error; nothing
// else escapes and nothing crashes (the sanitizer build watches memory).
TEST(InputAssetLoad, DamagedAssetsFailOnlyWithLoadErrors)
{
    std::string good;
    {
        // Read in binary so that the text is the file's exact bytes on each platform and the edits
        // fall on the same positions.
        std::ifstream in(FixturePath("small_asset.json"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        good = text.str();
    }
    // An unreadable fixture would leave the text empty, and the remainder by text.size() below
    // would then divide by zero.
    ASSERT_FALSE(good.empty());
    // A fixed seed makes a failure repeatable. The raw generator output is reduced with % because
    // the standard fixes the output of mt19937 but not that of its distributions.
    std::mt19937 random(20240611u);
    // Mostly JSON punctuation, digits and characters found in control paths, so that many edits
    // produce nearly valid text that gets past the first stages of the loader.
    const std::string alphabet = "{}[]\":,01-.eatrnul/<>*\\ ";
    int refused = 0;
    for (int i = 0; i < 800; ++i) {
        std::string text = good;
        // One to four edits, applied on top of each other.
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
            case 0:
                text[at] = alphabet[random() % alphabet.size()];
                break;
            case 1:
                // Removes up to eight characters; erase stops at the end of the string if fewer
                // remain.
                text.erase(at, 1 + random() % 8);
                break;
            default:
                // Cuts the text off at this point, as with a half-written file; a position of 0
                // leaves nothing.
                text.resize(at);
                break;
            }
            if (text.empty()) {
                // Keeps the text non-empty, so the next edit has a valid position to choose.
                text.push_back('{');
            }
        }
        try {
            InputActionAsset::FromJson(text, "damaged.json");
        } catch (const Engine::Core::LoadError& e) {
            ++refused;
            // Damaged text must still give an error that begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("damaged.json: ", 0), 0u) << e.what();
        } catch (const std::exception& e) {
            // Prints the damaged text so that the failing input can be turned into a case of its
            // own, then stops at the first such error.
            ADD_FAILURE() << "not a load error: " << e.what() << "\n" << text;
            return;
        }
    }
    // Keeps the test from passing emptily: a loader that accepted nearly anything would throw
    // nothing wrong. Some edits are harmless, such as a changed letter inside a name, so not all
    // 800 can be expected to fail.
    EXPECT_GT(refused, 500);
}

} // namespace
} // namespace Engine::Input::Testing
