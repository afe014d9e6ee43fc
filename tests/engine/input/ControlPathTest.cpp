/*
 * Checks how textual control paths are parsed and matched against device layouts. Match carries a
 * path through the whole route: parse the text, find the layout, test whether the path applies to
 * it, then turn the matching control indices into names. An empty list therefore means that the
 * layout or its controls did not match. GlobMatch is also tested directly, and a parameterized
 * suite feeds in malformed paths and looks for the reason in the error text.
 */
#include "engine/input/ControlPath.h"
#include "engine/input/InputLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::Input {
namespace {

std::vector<std::string> Match(const char* text, std::string_view layoutName)
{
    std::string error;
    auto path = ControlPath::Parse(text, error);
    // A fatal assertion needs a function that returns void, so this one only records the failure.
    // The test of path below keeps the code from using a missing value.
    EXPECT_TRUE(path.has_value()) << error;
    std::vector<std::string> out;
    const InputLayout* layout = InputLayout::Find(layoutName);
    if (!path || layout == nullptr || !path->MatchesLayout(*layout)) {
        return out;
    }
    std::vector<int> indices;
    path->MatchControls(*layout, indices);
    for (int i : indices) {
        out.push_back(layout->Control(i).path);
    }
    return out;
}

using Paths = std::vector<std::string>;

TEST(ControlPath, MatchesControlsOfTheNamedLayoutAndItsDescendants)
{
    EXPECT_EQ(Match("<Keyboard>/w", "Keyboard"), (Paths{"w"}));
    // Matching ignores case, but the result carries the spelling of the layout.
    EXPECT_EQ(Match("<keyboard>/UPARROW", "Keyboard"), (Paths{"upArrow"}));
    EXPECT_EQ(Match("<Gamepad>/dpad/up", "Gamepad"), (Paths{"dpad/up"}));
    // Inheritance works one way: a Gamepad path also fits the more specific layout, while a path
    // for the specific layout does not fit a plain Gamepad.
    EXPECT_EQ(Match("<Gamepad>/leftStick", "DualSenseGamepadHID"), (Paths{"leftStick"}));
    EXPECT_EQ(Match("<Gamepad>/leftStick", "Keyboard"), Paths{});
    EXPECT_EQ(Match("<DualSenseGamepadHID>/systemButton", "Gamepad"), Paths{});
    EXPECT_EQ(Match("<DualSenseGamepadHID>/systemButton", "DualSenseGamepadHID"), (Paths{"systemButton"}));
    EXPECT_EQ(Match("<Pointer>/position", "Mouse"), (Paths{"position"}));
    EXPECT_EQ(Match("<Touchscreen>/primaryTouch/press", "Touchscreen"), (Paths{"primaryTouch/press"}));
}

TEST(ControlPath, WildcardsAndUsages)
{
    const Paths touches = Match("<Touchscreen>/touch*/position", "Touchscreen");
    // This must be fatal, because front and back on an empty vector are undefined.
    ASSERT_EQ(touches.size(), 10u);
    EXPECT_EQ(touches.front(), "touch0/position");
    EXPECT_EQ(touches.back(), "touch9/position");
    // Braces select controls by usage instead of name, so one path can give several controls, and
    // the expected order counts in the comparison.
    EXPECT_EQ(Match("*/{Submit}", "Keyboard"), (Paths{"space", "enter", "numpadEnter"}));
    EXPECT_EQ(Match("*/{Submit}", "Gamepad"), (Paths{"buttonSouth"}));
    EXPECT_EQ(Match("*/{Cancel}", "Gamepad"), (Paths{"buttonEast"}));
    EXPECT_EQ(Match("*/{Cancel}", "Keyboard"), (Paths{"escape"}));
    EXPECT_EQ(Match("*/{Submit}", "Mouse"), Paths{});
    EXPECT_EQ(Match("<Gamepad>/*Stick", "Gamepad"), (Paths{"leftStick", "rightStick"}));
}

TEST(ControlPath, GlobMatching)
{
    EXPECT_TRUE(ControlPath::GlobMatch("touch*", "touch10"));
    EXPECT_TRUE(ControlPath::GlobMatch("*", ""));
    // The stars take "XX" and "YY". Without the final c in the next case, the pattern has a
    // character left over and fails.
    EXPECT_TRUE(ControlPath::GlobMatch("a*b*c", "aXXbYYc"));
    EXPECT_FALSE(ControlPath::GlobMatch("a*b*c", "aXXbYY"));
    // The pattern has to cover the whole text; a matching beginning is not enough.
    EXPECT_FALSE(ControlPath::GlobMatch("touch", "touch0"));
    EXPECT_TRUE(ControlPath::GlobMatch("LEFT*", "leftStick"));
}

struct BadPath {
    const char* text;
    const char* message;
    // GoogleTest finds this by argument-dependent lookup and prints the path text for a parameter
    // instead of its raw bytes.
    friend void PrintTo(const BadPath& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class BadControlPath : public ::testing::TestWithParam<BadPath> {};

TEST_P(BadControlPath, IsRefusedWithAReason)
{
    std::string error;
    EXPECT_FALSE(ControlPath::Parse(GetParam().text, error).has_value());
    // Only a part of the message is compared, so the rest of the wording can change without
    // breaking the cases.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Near neighbours have different reasons: "<Keyboard>" names no control, while "<Keyboard>/"
// starts a segment and leaves it empty. A usage followed by a further segment is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Syntax, BadControlPath,
    ::testing::Values(BadPath{"", "empty"}, BadPath{"<Keyboard", "closing '>'"}, BadPath{"<>/w", "no device layout"},
                      BadPath{"Keyboard/w", "must start with"}, BadPath{"<Keyboard>", "names no control"},
                      BadPath{"<Keyboard>/", "empty segment"}, BadPath{"<Keyboard>//w", "empty segment"},
                      BadPath{"*/{Submit}/x", "usage"}, BadPath{"<Keyboard>/w#", "invalid character"}));

} // namespace
} // namespace Engine::Input
